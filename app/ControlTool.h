#pragma once

#include "app/CommandLine.h"
#include "core/TimerControl.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

namespace kestrova {

class Clock;
class SettingsStore;

/// Exit statuses of kestrova-cli.
inline constexpr int ToolRefused = 1;
inline constexpr int ToolUsageError = 2;

/// Where kestrova-cli writes: what a command prints, and its messages under the name it was
/// run by.
class ToolOutput
{
public:
    ToolOutput(QTextStream &out, QTextStream &err, QString program)
        : m_out(out)
        , m_err(err)
        , m_program(std::move(program))
    { }

    const QString &program() const { return m_program; }
    /// Prints `text`; 0, or ToolRefused after saying the output could not be written.
    int print(const QString &text);
    int print(const QByteArray &bytes);
    /// Says `message` as it is (the program's own words of a refusal); its status.
    int refuse(const Refused &refused);
    /// Says "program: message"; ToolRefused.
    int fail(const QString &message);
    /// Says a usage error with the line that points at --help; ToolUsageError.
    int usageError(const QString &message);

private:
    QTextStream &m_out;
    QTextStream &m_err;
    QString m_program;
};

/// What the arguments of a command asked for.
struct ToolRequest
{
    /// remaining and watch: the form and JSON, as kestrova --remaining and --watch take them.
    ScriptRequest script;
    /// list: JSON rather than lines.
    bool json = false;
    /// set: the target as the date box takes it.
    QString when;
    /// set: the repeat rule in its shortest form; empty to leave it as stored.
    QString repeat;
    /// set: the heads-up in minutes, 0 for none; -1 to leave it as stored.
    int headsUp = -1;
    /// The timer, 0 to 9; -1 for the active one.
    int timer = -1;
    /// snooze: minutes from now.
    qint64 minutes = DefaultSnoozeMinutes;
};

/// An option of the commands, and how its value goes into the request.
struct ToolOption
{
    QCommandLineOption option;
    /// Takes the value (empty for an option without one) into the request; the usage error's
    /// message when it is refused.
    std::function<std::optional<QString>(const QString &value, ToolRequest &request)> take;
};

/// --form N, --json and --timer N.
extern const ToolOption FormOption;
extern const ToolOption JsonOption;
extern const ToolOption TimerOption;
/// --repeat RULE and --heads-up MINUTES.
extern const ToolOption RepeatOption;
extern const ToolOption HeadsUpOption;

/// Where a command that changes a timer goes: the running copy, or the store itself.
class TimerTarget
{
public:
    /// Done: what to print (the stored date text), possibly empty. Refused with NoCopy when
    /// there is no running copy to ask.
    using Answer = Expected<QString>;
    /// One command asked of a target.
    using Ask = std::function<Answer(TimerTarget &)>;

    virtual ~TimerTarget() = default;
    /// `repeat` empty and `headsUp` -1 leave the timer's schedule as stored.
    virtual Answer setTarget(const QString &when, int timer, const QString &repeat, int headsUp)
        = 0;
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
    Answer setTarget(const QString &when, int timer, const QString &repeat, int headsUp) override;
    Answer select(int timer) override;
    Answer reset() override;
    Answer snooze(qint64 minutes) override;

private:
    SettingsStore &m_store;
    const Clock &m_clock;
};

/// Where the commands act: the user's store, the session bus and the script modes, or a test's.
class ToolHost
{
public:
    virtual ~ToolHost() = default;
    /// remaining and watch.
    virtual int runScript(const ScriptRequest &request) = 0;
    /// "Now", for the next targets that list shows.
    virtual const Clock &clock() const = 0;
    /// The store to list, or nullptr after saying why it cannot be read.
    virtual const SettingsStore *store(ToolOutput &output) = 0;
    /// Asks the running copy, or the store when none runs. `writesStore`: the store must be
    /// readable first.
    virtual int change(const TimerTarget::Ask &ask, bool writesStore, ToolOutput &output) = 0;
};

/// Asks `copy` when there is one, else (or when it ended before the call) `store`; prints the
/// answer. Gives the exit status.
int RunChange(
    const TimerTarget::Ask &ask, TimerTarget *copy, TimerTarget &store, ToolOutput &output);

/// One command of kestrova-cli: its name, its options and what it does.
class Command
{
public:
    Command(QStringList names, QString words, QString description,
        QList<const ToolOption *> options = {});
    virtual ~Command() = default;

    /// The first is the one the help shows.
    const QStringList names;
    /// What follows the name in the help: "WHEN", "[MINUTES]".
    const QString words;
    /// Empty for help and --version, which the help does not list as commands.
    const QString description;
    /// The options the command takes: adding one is one line where the command is made.
    const QList<const ToolOption *> options;

    /// Reads the arguments after the command's name into `request`; the usage error's message
    /// otherwise.
    virtual std::optional<QString> parse(const QStringList &arguments, ToolRequest &request) const;
    virtual int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const = 0;

protected:
    /// Reads the words that are no options; the usage error's message otherwise.
    virtual std::optional<QString> readWords(const QStringList &words, ToolRequest &request) const;
};

/// The commands, in the order of the help.
const QList<const Command *> &ToolCommands();

/// A command read from the arguments.
struct ParsedCommand
{
    const Command *command = nullptr;
    ToolRequest request;
};

/// Reads the arguments (the first is the program's name). nullopt after a usage error, which
/// has been written to `err` with the "Try ... --help" line.
std::optional<ParsedCommand> ParseControlCommand(const QStringList &arguments, QTextStream &err);

/// Runs kestrova-cli on `host`; gives the exit status.
int RunControlTool(
    const QStringList &arguments, ToolHost &host, QTextStream &out, QTextStream &err);

/// The help of kestrova-cli.
QString ControlHelpText(const QString &program);

} // namespace kestrova
