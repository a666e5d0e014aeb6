#pragma once

#include "app/CommandLine.h"
#include "core/TimerControl.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kestrova {

class Clock;
class SettingsStore;

/// One command of kestrova-cli, as read from its arguments.
struct ControlCommand
{
    enum class Kind { Help, Version, Remaining, Watch, List, Set, Select, Reset, Snooze };
    Kind kind = Kind::Help;
    /// remaining and watch: the form and JSON, as kestrova --remaining and --watch take them.
    ScriptRequest script;
    /// list: JSON rather than lines.
    bool json = false;
    /// set: the target as the date box takes it.
    QString when;
    /// set and select: the timer, 0 to 9; -1 for the active one.
    int timer = -1;
    /// snooze: minutes from now.
    qint64 minutes = DefaultSnoozeMinutes;

    friend bool operator==(const ControlCommand &, const ControlCommand &) = default;
};

/// Exit statuses of kestrova-cli.
inline constexpr int ToolRefused = 1;
inline constexpr int ToolUsageError = 2;

/// Reads the arguments (the first is the program's name). nullopt after a usage error, which
/// has been written to `err` with the "Try ... --help" line.
std::optional<ControlCommand> ParseControlCommand(const QStringList &arguments, QTextStream &err);

/// The help of kestrova-cli.
QString ControlHelpText(const QString &program);

/// Where a command that changes a timer goes: the running copy, or the store itself.
class TimerTarget
{
public:
    struct Answer
    {
        enum class Status {
            Done,
            /// The value was refused, nothing changed; `text` is the program's message.
            Refused,
            /// Anything else went wrong; `text` says what.
            Failed,
            /// There is no running copy to ask.
            Absent,
        };
        Status status = Status::Done;
        /// Done: what to print (the stored date text), possibly empty.
        QString text;
    };

    virtual ~TimerTarget() = default;
    virtual Answer setTarget(const QString &when, int timer) = 0;
    virtual Answer select(int timer) = 0;
    virtual Answer reset() = 0;
    virtual Answer snooze(qint64 minutes) = 0;
};

/// The store itself, written in one write with the checks of the options dialog, at the
/// clock's "now". With no running copy there is no alarm to silence: reset does nothing.
class StoreTarget final : public TimerTarget
{
public:
    StoreTarget(SettingsStore &store, const Clock &clock)
        : m_store(store)
        , m_clock(clock)
    { }
    Answer setTarget(const QString &when, int timer) override;
    Answer select(int timer) override;
    Answer reset() override;
    Answer snooze(qint64 minutes) override;

private:
    SettingsStore &m_store;
    const Clock &m_clock;
};

/// Runs set, select, reset or snooze: on the running copy when `copy` has one, else on
/// `store`. Writes what the command prints to `out` and messages to `err`; gives the exit
/// status.
int RunChange(const ControlCommand &command, TimerTarget *copy, TimerTarget &store,
    QTextStream &out, QTextStream &err);

/// list: the ten timers from the store.
int RunList(const ControlCommand &command, const SettingsStore &store, QTextStream &out);

} // namespace kestrova
