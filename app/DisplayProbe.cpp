#include "DisplayCheck.h"

#include <QByteArray>
#include <QFile>

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrova {

SystemDisplayProbe::~SystemDisplayProbe()
{
    if (m_heldX)
        xcb_disconnect(m_heldX);
}

bool SystemDisplayProbe::XServerAnswers(const QString &display)
{
    // The same library and call Qt's xcb plugin makes, so a refused authorisation or a
    // server that is gone fails here as it would fail there.
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    if (m_heldX)
        xcb_disconnect(m_heldX);
    m_heldX = connection;
    return true;
}

bool SystemDisplayProbe::WaylandAnswers(const QString &display)
{
    // libwayland reads an absolute WAYLAND_DISPLAY as the socket's path, and any other name
    // as a socket in XDG_RUNTIME_DIR.
    QByteArray path = QFile::encodeName(display);
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.contains('\0') || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers
        = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

} // namespace kestrova
