#include "platform/WaylandDataControl.h"

#include "platform/WaylandSocket.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <wayland-client.h>

#include <poll.h>

#include <cerrno>

namespace kestrova {

namespace {

// A compositor announces a few dozen globals; an endless stream is not waited for.
constexpr qsizetype maxGlobals = 1000;

struct Globals
{
    QStringList names;
    bool complete = false;
    bool tooMany = false;
};

void addGlobal(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    // What comes after the end of the first answer is no part of it.
    if (globals->complete)
        return;
    if (globals->names.size() >= maxGlobals)
        globals->tooMany = true;
    else
        globals->names.append(QString::fromLatin1(interface));
}

void removeGlobal(void *, wl_registry *, uint32_t) { }

void endGlobals(void *data, wl_callback *, uint32_t)
{
    static_cast<Globals *>(data)->complete = true;
}

const wl_registry_listener registryListener {addGlobal, removeGlobal};
const wl_callback_listener syncListener {endGlobals};

} // namespace

bool offersDataControl(const QStringList &globals)
{
    // The wlroots protocol (wlroots compositors, KWin) and its standardised successor.
    return globals.contains(QStringLiteral("zwlr_data_control_manager_v1"))
        || globals.contains(QStringLiteral("ext_data_control_manager_v1"));
}

std::optional<QStringList> waylandGlobals(const QString &socketPath, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The socket is connected here rather than by wl_display_connect, which would take a
    // WAYLAND_SOCKET handed to the program, and report a missing runtime folder on stderr.
    const int fd = connectWaylandSocket(socketPath);
    if (fd < 0)
        return std::nullopt;
    wl_display *display = wl_display_connect_to_fd(fd); // closes the socket when it fails
    if (!display)
        return std::nullopt;
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &syncListener, &globals);
    const auto disconnect = qScopeGuard([&] {
        wl_callback_destroy(sync);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
    });
    // wl_display_roundtrip, with the wait bounded: a compositor that never answers is left.
    while (!globals.complete && !globals.tooMany) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return std::nullopt;
            continue;
        }
        pollfd waiting {wl_display_get_fd(display), POLLIN, 0};
        int ready = -1;
        if (wl_display_flush(display) >= 0) {
            do
                ready = ::poll(&waiting, 1, int(deadline.remainingTime()));
            while (ready < 0 && errno == EINTR);
        }
        if (ready <= 0) {
            wl_display_cancel_read(display);
            return std::nullopt;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return std::nullopt;
    }
    if (globals.tooMany)
        return std::nullopt;
    return globals.names;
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
