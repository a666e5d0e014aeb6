#pragma once

#include "app/CommandLine.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

class QTextStream;

namespace kestrova {

class Clock;

/// Where --remaining and --watch write and wait: the process's standard streams, or a test's.
class ScriptStreams
{
public:
    enum class Written { Whole, Closed, Failed };

    virtual ~ScriptStreams() = default;
    /// Writes all the bytes to the output. Closed when the reader went away; Failed, with
    /// writeError() saying why, for any other failure.
    virtual Written write(const QByteArray &bytes) = 0;
    virtual QString writeError() const = 0;
    /// Waits `milliseconds` of steady time; false as soon as the input reaches its end or the
    /// output is closed, which end a watch.
    virtual bool wait(qint64 milliseconds) = 0;
};

/// The settings store file as the script modes read it: with the start-up load, into
/// modGlobal::ActiveSettings, and again only when the file has changed since.
class StoreSource
{
public:
    /// `clock` gives the present of the 68-year rule the load applies.
    StoreSource(QString path, const Clock &clock);

    const QString &path() const { return m_path; }
    /// Why the store cannot be read, or nullopt when it can. An absent store can: it reads
    /// as the defaults, as at start-up.
    std::optional<QString> problem() const;
    enum class Refreshed { Unchanged, Loaded, Unreadable };
    /// Loads the active profile unless the file is the one loaded last. Unreadable, with
    /// `why` saying why, leaves the profile loaded before; the file is looked at again next time.
    Refreshed refresh(QString *why = nullptr);
    /// How many times the profile was loaded.
    int loads() const { return m_loads; }

private:
    struct Stamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0; ///< nanoseconds
        qint64 changed = 0; ///< nanoseconds

        friend bool operator==(const Stamp &, const Stamp &) = default;
    };
    Stamp stamp() const;

    QString m_path;
    const Clock &m_clock;
    std::optional<Stamp> m_loaded;
    int m_loads = 0;
};

/// --remaining: one report of the active profile at the clock's "now".
int RunRemaining(const ScriptRequest &request, StoreSource &store, ScriptStreams &streams,
    QTextStream &err, const Clock &clock);
/// --watch: a report as each second of the clock begins, until the streams end.
int RunWatch(const ScriptRequest &request, StoreSource &store, ScriptStreams &streams,
    QTextStream &err, const Clock &clock);

/// Runs the request on the user's own store and the process's standard streams.
int RunScriptMode(const ScriptRequest &request);

} // namespace kestrova
