#include "platform/WaylandSocket.h"

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace kestrova {

QString waylandSocketPath(const QString &waylandDisplay, const QString &runtimeDir)
{
    if (waylandDisplay.isEmpty())
        return {};
    if (QDir::isAbsolutePath(waylandDisplay))
        return waylandDisplay;
    if (runtimeDir.isEmpty())
        return {};
    return runtimeDir + QLatin1Char('/') + waylandDisplay;
}

int connectWaylandSocket(const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // A NUL would cut the path short, or at its start name an abstract socket instead.
    if (encoded.isEmpty() || encoded.contains('\0')
        || encoded.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // Non-blocking: a compositor too busy to accept is not waited for.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace kestrova
