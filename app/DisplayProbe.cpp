#include "DisplayCheck.h"

#include "platform/WaylandSocket.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <unistd.h>

namespace kestrova {

SystemDisplayProbe::~SystemDisplayProbe()
{
    if (m_heldX)
        xcb_disconnect(m_heldX);
}

bool SystemDisplayProbe::xServerAnswers(const QString &display)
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

bool SystemDisplayProbe::waylandAnswers(const QString &display)
{
    const int fd
        = connectWaylandSocket(waylandSocketPath(display, qEnvironmentVariable("XDG_RUNTIME_DIR")));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace kestrova
