#include "platform/WaylandDataControl.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace kestrova {

namespace {

// The objects of the probe's conversation: the display always has id 1; the client picks the
// ids of the registry and of the sync callback that marks the end of the globals.
constexpr quint32 displayId = 1;
constexpr quint32 registryId = 2;
constexpr quint32 callbackId = 3;
constexpr quint32 syncOpcode = 0;
constexpr quint32 getRegistryOpcode = 1;
constexpr quint32 globalOpcode = 0;
constexpr quint32 doneOpcode = 0;
constexpr quint32 errorOpcode = 0;
// libwayland refuses longer messages; a peer that sends them is no compositor.
constexpr quint32 maxMessageSize = 4096;
// A compositor announces a few dozen globals; an endless stream is not waited for.
constexpr qsizetype maxGlobals = 1000;

quint32 wordAt(const QByteArray &bytes, qsizetype offset)
{
    quint32 word = 0;
    std::memcpy(&word, bytes.constData() + offset, sizeof word);
    return word;
}

void appendWord(QByteArray &bytes, quint32 word)
{
    bytes.append(reinterpret_cast<const char *>(&word), sizeof word);
}

// The interface name of a wl_registry.global event's arguments; nothing when malformed.
std::optional<QString> globalInterface(const QByteArray &message)
{
    // name, then the string's length (with its NUL), its bytes padded to words, then version.
    constexpr qsizetype stringAt = 12;
    if (message.size() < stringAt + 4)
        return std::nullopt;
    const quint32 length = wordAt(message, stringAt);
    const qsizetype padded = (qsizetype(length) + 3) / 4 * 4;
    if (length == 0 || stringAt + 4 + padded + 4 > message.size())
        return std::nullopt;
    const char *text = message.constData() + stringAt + 4;
    if (text[length - 1] != '\0')
        return std::nullopt;
    return QString::fromLatin1(text, qsizetype(length) - 1);
}

class Socket
{
public:
    Socket()
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    { }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool connectTo(int fd, const QString &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

bool sendAll(int fd, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n
            = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd waiting {fd, POLLOUT, 0};
        if (::poll(&waiting, 1, int(deadline.remainingTime())) <= 0)
            return false;
    }
    return true;
}

} // namespace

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

bool offersDataControl(const QStringList &globals)
{
    // The wlroots protocol (wlroots compositors, KWin) and its standardised successor.
    return globals.contains(QStringLiteral("zwlr_data_control_manager_v1"))
        || globals.contains(QStringLiteral("ext_data_control_manager_v1"));
}

std::optional<QStringList> waylandGlobals(const QString &socketPath, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    Socket socket;
    if (socket.fd() < 0 || !connectTo(socket.fd(), socketPath))
        return std::nullopt;

    QByteArray request;
    appendWord(request, displayId);
    appendWord(request, 12u << 16 | getRegistryOpcode);
    appendWord(request, registryId);
    appendWord(request, displayId);
    appendWord(request, 12u << 16 | syncOpcode);
    appendWord(request, callbackId);
    if (!sendAll(socket.fd(), request, deadline))
        return std::nullopt;

    QStringList globals;
    QByteArray pending;
    for (;;) {
        // Whole messages first: the callback's "done" comes after every global.
        while (pending.size() >= 8) {
            const quint32 object = wordAt(pending, 0);
            const quint32 size = wordAt(pending, 4) >> 16;
            const quint32 opcode = wordAt(pending, 4) & 0xffff;
            if (size < 8 || size > maxMessageSize || size % 4 != 0)
                return std::nullopt;
            if (pending.size() < qsizetype(size))
                break;
            const QByteArray message = pending.left(size);
            pending.remove(0, size);
            if (object == callbackId && opcode == doneOpcode)
                return globals;
            if (object == displayId && opcode == errorOpcode)
                return std::nullopt;
            if (object == registryId && opcode == globalOpcode) {
                const std::optional<QString> name = globalInterface(message);
                if (!name || globals.size() >= maxGlobals)
                    return std::nullopt;
                globals.append(*name);
            }
        }
        pollfd waiting {socket.fd(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return std::nullopt;
        pending.append(buffer, n);
    }
}

WlCopyDataControl::WlCopyDataControl(QString program, QString socketPath, int timeoutMs)
    : m_program(std::move(program))
    , m_socketPath(std::move(socketPath))
    , m_timeoutMs(timeoutMs)
{ }

std::unique_ptr<DataControl> WlCopyDataControl::fromEnvironment()
{
    return std::make_unique<WlCopyDataControl>(
        QStandardPaths::findExecutable(QStringLiteral("wl-copy")),
        waylandSocketPath(
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

bool WlCopyDataControl::available()
{
    // The compositor does not change while the program runs: it is asked once.
    if (!m_available) {
        m_available = !m_program.isEmpty() && !m_socketPath.isEmpty()
            && offersDataControl(waylandGlobals(m_socketPath, m_timeoutMs).value_or(QStringList()));
    }
    return *m_available;
}

bool WlCopyDataControl::setText(const QByteArray &utf8)
{
    QProcess process;
    // The background copy that serves the text keeps these open: nothing may wait on them.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socketPath);
    process.setProcessEnvironment(environment);
    // The text goes on standard input, never on the command line, where every user of the
    // machine could read it. The type is named, so that wl-copy does not guess it.
    const QStringList arguments = utf8.isEmpty()
        ? QStringList {QStringLiteral("--clear")}
        : QStringList {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")};
    const QDeadlineTimer deadline(m_timeoutMs);
    process.start(m_program, arguments);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return false;
    qsizetype written = 0;
    while (written < utf8.size()) {
        const qint64 n = process.write(utf8.constData() + written, utf8.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    while (process.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!process.waitForBytesWritten(int(deadline.remainingTime())))
            break;
    process.closeWriteChannel();
    // wl-copy returns once the compositor holds the text; one that waits for keyboard focus
    // instead (a compositor without data control) is not waited for.
    if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return written == utf8.size() && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace kestrova
