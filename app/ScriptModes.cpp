#include "app/ScriptModes.h"

#include "core/CountdownReport.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"
#include "core/modGlobal.h"
#include "platform/QSettingsBacking.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int storeError(
    QTextStream &err, const ScriptRequest &request, const StoreSource &store, const QString &why)
{
    err << request.program << ": cannot read the settings store " << store.path() << ": " << why
        << '\n';
    err.flush();
    return 1;
}

qint64 floorSeconds(qint64 milliseconds)
{
    return milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
}

QByteArray reportLine(const ScriptRequest &request, const CountdownReport &report)
{
    QByteArray line;
    if (!request.json)
        line = ReportText(report, request.form).toUtf8();
    else if (request.mode == ScriptRequest::Mode::Watch)
        line = StatusBarJson(report, request.form);
    else
        line = ReportJson(report, request.form);
    line += '\n';
    return line;
}

qint64 steadyMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The process's standard input and output.
class StandardStreams final : public ScriptStreams
{
public:
    StandardStreams()
    {
        // Input that cannot end early is not watched: a status bar may start the program with
        // /dev/null or a file as its input, which would read as ended at once.
        struct stat in
        {
        };
        m_inputIsTerminal = isatty(STDIN_FILENO) == 1;
        m_watchInput = fstat(STDIN_FILENO, &in) == 0
            && (S_ISFIFO(in.st_mode) || S_ISSOCK(in.st_mode) || m_inputIsTerminal);
    }

    Written write(const QByteArray &bytes) override
    {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(STDOUT_FILENO, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EPIPE)
                    return Written::Closed;
                m_writeError = systemError(errno);
                return Written::Failed;
            }
            data += written;
            left -= written;
        }
        return Written::Whole;
    }

    QString writeError() const override { return m_writeError; }

    bool wait(qint64 milliseconds) override
    {
        const qint64 deadline = steadyMilliseconds() + milliseconds;
        for (;;) {
            const qint64 left = deadline - steadyMilliseconds();
            if (left <= 0)
                return true;
            // The output is polled for nothing but its errors: a pipe whose reader left
            // reports one at once, so the watch ends without waiting for its next line.
            // A terminal is read only while the program runs in its foreground: reading it
            // from the background (kestrova --watch &) would stop the program.
            const bool watchInput
                = m_watchInput && (!m_inputIsTerminal || tcgetpgrp(STDIN_FILENO) == getpgrp());
            pollfd fds[2] = {{STDOUT_FILENO, 0, 0}, {STDIN_FILENO, POLLIN, 0}};
            const int ready = poll(fds, watchInput ? 2 : 1, int(qMin<qint64>(left, 60000)));
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                return false;
            if (watchInput && fds[1].revents != 0 && !drainInput())
                return false;
        }
    }

private:
    // Reads what arrived on the input and drops it (a status bar may send clicks there);
    // false when the input has ended.
    bool drainInput()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0)
            return true;
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return true;
        return false;
    }

    bool m_watchInput = false;
    bool m_inputIsTerminal = false;
    QString m_writeError;
};

} // namespace

StoreSource::StoreSource(QString path, const Clock &clock)
    : m_path(std::move(path))
    , m_clock(clock)
{ }

std::optional<QString> StoreSource::problem() const
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat info
    {
    };
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(systemError(errno));
    // Anything but a file could block the read (a pipe) or read as empty (a folder).
    if (!S_ISREG(info.st_mode))
        return QCoreApplication::translate("kestrova::CommandLine", "it is not a file");
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return systemError(errno);
    ::close(fd);
    return std::nullopt;
}

StoreSource::Stamp StoreSource::stamp() const
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size,
        qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
        qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

StoreSource::Refreshed StoreSource::refresh(QString *why)
{
    // The stamp is taken before the load, so a change made during the load shows as a
    // change at the next look. An unchanged file is not opened at all.
    const Stamp now = stamp();
    if (m_loaded && *m_loaded == now)
        return Refreshed::Unchanged;
    if (const auto trouble = problem()) {
        if (why)
            *why = *trouble;
        return Refreshed::Unreadable;
    }
    QSettingsBacking backing(m_path);
    LoadActiveSettings(SettingsStore(backing), m_clock);
    m_loaded = now;
    ++m_loads;
    return Refreshed::Loaded;
}

int RunRemaining(const ScriptRequest &request, StoreSource &store, ScriptStreams &streams,
    QTextStream &err, const Clock &clock)
{
    QString why;
    if (store.refresh(&why) == StoreSource::Refreshed::Unreadable)
        return storeError(err, request, store, why);
    const CountdownReport report
        = MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(clock));
    switch (streams.write(reportLine(request, report))) {
    case ScriptStreams::Written::Whole:
        return 0;
    case ScriptStreams::Written::Closed:
        err << request.program << ": the output was closed before the time was written\n";
        break;
    case ScriptStreams::Written::Failed:
        err << request.program << ": cannot write the time: " << streams.writeError() << '\n';
        break;
    }
    err.flush();
    return 1;
}

int RunWatch(const ScriptRequest &request, StoreSource &store, ScriptStreams &streams,
    QTextStream &err, const Clock &clock)
{
    QString why;
    if (store.refresh(&why) == StoreSource::Refreshed::Unreadable)
        return storeError(err, request, store, why);

    std::optional<qint64> aimedAt;
    bool toldUnreadable = false;
    for (;;) {
        // A wake-up a little before the second it aimed at shows that second, as the
        // window's aligned tick does.
        qint64 shown = clock.now().toMSecsSinceEpoch();
        if (aimedAt && shown < *aimedAt && *aimedAt - shown <= IntervalTimer::EarlySlackMs)
            shown = *aimedAt;
        const CountdownReport report
            = MakeCountdownReport(modGlobal::ActiveSettings, Instant {floorSeconds(shown)});
        switch (streams.write(reportLine(request, report))) {
        case ScriptStreams::Written::Whole:
            break;
        case ScriptStreams::Written::Closed:
            return 0;
        case ScriptStreams::Written::Failed:
            err << request.program << ": cannot write the time: " << streams.writeError() << '\n';
            err.flush();
            return 1;
        }

        const qint64 now = clock.now().toMSecsSinceEpoch();
        const qint64 delay = IntervalTimer::alignedDelay(now, 1000, aimedAt);
        aimedAt = now + delay;
        if (!streams.wait(delay))
            return 0;

        // A store that turns unreadable while watched keeps the timer shown; the bar would
        // otherwise lose it over a moment's trouble. It is said once.
        switch (store.refresh(&why)) {
        case StoreSource::Refreshed::Unreadable:
            if (!toldUnreadable) {
                err << request.program << ": cannot read the settings store " << store.path()
                    << ": " << why << "; showing the timer read before\n";
                err.flush();
                toldUnreadable = true;
            }
            break;
        case StoreSource::Refreshed::Loaded:
            toldUnreadable = false;
            break;
        case StoreSource::Refreshed::Unchanged:
            break;
        }
    }
}

int RunScriptMode(const ScriptRequest &request)
{
    // A reader that goes away shows as a failed write, not as a signal that ends the
    // program before it can tell.
    std::signal(SIGPIPE, SIG_IGN);
    StandardStreams streams;
    const SystemClock clock;
    StoreSource store(QSettingsBacking::userStorePath(), clock);
    QTextStream err(stderr);
    return request.mode == ScriptRequest::Mode::Watch
        ? RunWatch(request, store, streams, err, clock)
        : RunRemaining(request, store, streams, err, clock);
}

} // namespace kestrova
