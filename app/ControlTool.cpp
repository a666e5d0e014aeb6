#include "app/ControlTool.h"

#include "core/CountdownReport.h"
#include "core/Profile.h"
#include "core/SerialDate.h"
#include "core/TimerControl.h"

#include <QFileInfo>
#include <QTextStream>

#include <limits>

namespace kestrova {

namespace {

QString programName(const QStringList &arguments)
{
    const QString name
        = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    return name.isEmpty() ? QStringLiteral("kestrova-cli") : name;
}

std::nullopt_t usageError(QTextStream &err, const QString &program, const QString &message)
{
    err << program << ": " << message << '\n'
        << "Try '" << program << " --help' for more information.\n";
    err.flush();
    return std::nullopt;
}

bool allAsciiDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

/// A count of minutes: digits only, as many as given, a huge one kept huge (the 68-year rule
/// refuses it) rather than wrapped.
std::optional<qint64> minutesOf(const QString &text)
{
    if (!allAsciiDigits(text))
        return std::nullopt;
    qint64 value = 0;
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 10 - 10;
    for (const QChar c : text)
        value = qMin(largest, value * 10 + (c.unicode() - u'0'));
    return value;
}

std::optional<int> timerOf(const QString &text)
{
    if (!allAsciiDigits(text) || text.size() > 2)
        return std::nullopt;
    const int value = text.toInt();
    return value < ProfileCount ? std::optional(value) : std::nullopt;
}

/// Options of one command, in the forms "--name value" and "--name=value".
class OptionReader
{
public:
    OptionReader(const QStringList &arguments, qsizetype from)
        : m_arguments(arguments)
        , m_at(from)
    { }

    bool atEnd() const { return m_at >= m_arguments.size(); }
    /// The next argument; options are split at '=' into name and value.
    QString next(std::optional<QString> &inlineValue)
    {
        QString argument = m_arguments.at(m_at++);
        inlineValue.reset();
        if (argument.startsWith(QLatin1String("--")) && !m_afterDashes) {
            const qsizetype equals = argument.indexOf(u'=');
            if (equals > 0) {
                inlineValue = argument.mid(equals + 1);
                argument.truncate(equals);
            }
        }
        if (argument == QLatin1String("--") && !m_afterDashes) {
            m_afterDashes = true;
            return next(inlineValue);
        }
        return argument;
    }
    bool isOption(const QString &argument) const
    {
        return !m_afterDashes && argument.startsWith(u'-') && argument.size() > 1;
    }
    std::optional<QString> value(std::optional<QString> &inlineValue)
    {
        if (inlineValue)
            return inlineValue;
        if (atEnd())
            return std::nullopt;
        return m_arguments.at(m_at++);
    }

private:
    const QStringList &m_arguments;
    qsizetype m_at;
    bool m_afterDashes = false;
};

const QStringList CommandNames {QStringLiteral("remaining"), QStringLiteral("watch"),
    QStringLiteral("list"), QStringLiteral("set"), QStringLiteral("select"),
    QStringLiteral("reset"), QStringLiteral("snooze")};

struct Allowed
{
    bool form = false;
    bool json = false;
    bool timer = false;
    int fewestWords = 0;
    int mostWords = 0;
};

Allowed allowedFor(ControlCommand::Kind kind)
{
    using Kind = ControlCommand::Kind;
    switch (kind) {
    case Kind::Remaining:
    case Kind::Watch:
        return {true, true, false, 0, 0};
    case Kind::List:
        return {false, true, false, 0, 0};
    case Kind::Set:
        // The date may come as one argument or as several words: set in 10 minutes.
        return {false, false, true, 1, std::numeric_limits<int>::max()};
    case Kind::Select:
        return {false, false, false, 1, 1};
    case Kind::Snooze:
        return {false, false, false, 0, 1};
    case Kind::Reset:
    case Kind::Help:
    case Kind::Version:
        break;
    }
    return {};
}

} // namespace

namespace {

/// The options after the command, into `command`; the other arguments into `words`. False
/// after a usage error.
bool readOptions(const QStringList &arguments, const QString &program, ControlCommand &command,
    QStringList &words, QTextStream &err)
{
    const Allowed allowed = allowedFor(command.kind);
    const QString name = arguments.at(1);
    OptionReader reader(arguments, 2);
    while (!reader.atEnd()) {
        std::optional<QString> inlineValue;
        const QString argument = reader.next(inlineValue);
        if (!reader.isOption(argument) || allAsciiDigits(argument.mid(1))) {
            // A word of the command; "-5" is no option, and refused as a value later.
            words << argument;
            continue;
        }
        if (argument == QLatin1String("--json") && allowed.json && !inlineValue) {
            command.json = command.script.json = true;
        } else if (argument == QLatin1String("--form") && allowed.form) {
            const auto value = reader.value(inlineValue);
            if (!value || value->size() != 1 || value->at(0) < u'1' || value->at(0) > u'4') {
                usageError(err, program,
                    QStringLiteral("Bad value '%1' for --form: give 1, 2, 3 or 4.")
                        .arg(value.value_or(QString())));
                return false;
            }
            command.script.form = value->toInt();
        } else if (argument == QLatin1String("--timer") && allowed.timer) {
            const auto value = reader.value(inlineValue);
            const auto timer = value ? timerOf(*value) : std::nullopt;
            if (!timer) {
                usageError(err, program,
                    QStringLiteral("Bad value '%1' for --timer: give 0 to 9.")
                        .arg(value.value_or(QString())));
                return false;
            }
            command.timer = *timer;
        } else {
            usageError(err, program,
                QStringLiteral("The command '%1' takes no option '%2'.").arg(name, argument));
            return false;
        }
    }
    return true;
}

/// The command's words: the date of set, the timer of select, the minutes of snooze. False
/// after a usage error.
bool readWords(
    const QStringList &words, const QString &program, ControlCommand &command, QTextStream &err)
{
    using Kind = ControlCommand::Kind;
    const Allowed allowed = allowedFor(command.kind);
    if (words.size() < allowed.fewestWords) {
        usageError(err, program,
            command.kind == Kind::Set ? QStringLiteral("Say when: set WHEN.")
                                      : QStringLiteral("Say which timer: select N."));
        return false;
    }
    if (words.size() > allowed.mostWords) {
        usageError(err, program,
            QStringLiteral("Unexpected argument '%1'.").arg(words.at(allowed.mostWords)));
        return false;
    }
    if (command.kind == Kind::Set) {
        command.when = words.join(u' ');
    } else if (command.kind == Kind::Select) {
        const auto timer = timerOf(words.constFirst());
        if (!timer) {
            usageError(err, program,
                QStringLiteral("Bad timer '%1': give 0 to 9.").arg(words.constFirst()));
            return false;
        }
        command.timer = *timer;
    } else if (command.kind == Kind::Snooze && !words.isEmpty()) {
        const auto minutes = minutesOf(words.constFirst());
        if (!minutes) {
            usageError(err, program,
                QStringLiteral("Bad number of minutes '%1'.").arg(words.constFirst()));
            return false;
        }
        command.minutes = *minutes;
    }
    return true;
}

} // namespace

std::optional<ControlCommand> ParseControlCommand(const QStringList &arguments, QTextStream &err)
{
    using Kind = ControlCommand::Kind;
    const QString program = programName(arguments);
    ControlCommand command;
    if (arguments.size() < 2)
        return usageError(err, program, QStringLiteral("Give a command."));
    const QString first = arguments.at(1);
    const bool help = first == QLatin1String("--help") || first == QLatin1String("-h")
        || first == QLatin1String("help");
    if (help || first == QLatin1String("--version")) {
        command.kind = help ? Kind::Help : Kind::Version;
        if (arguments.size() > 2) {
            return usageError(err, program,
                QStringLiteral("%1 takes nothing after it.")
                    .arg(help ? QStringLiteral("--help") : QStringLiteral("--version")));
        }
        return command;
    }
    const qsizetype index = CommandNames.indexOf(first);
    if (index < 0)
        return usageError(err, program, QStringLiteral("Unknown command '%1'.").arg(first));
    command.kind = static_cast<Kind>(int(Kind::Remaining) + index);
    command.script.mode
        = command.kind == Kind::Watch ? ScriptRequest::Mode::Watch : ScriptRequest::Mode::Remaining;
    QStringList words;
    if (!readOptions(arguments, program, command, words, err)
        || !readWords(words, program, command, err))
        return std::nullopt;
    return command;
}

QString ControlHelpText(const QString &program)
{
    return QStringLiteral(
        "Usage: %1 COMMAND [options]\n"
        "Reads and sets Kestrova's timers from scripts and status bars.\n"
        "\n"
        "Commands:\n"
        "  remaining [--form N] [--json]  Prints the active timer's remaining time, as\n"
        "                                 kestrova --remaining does.\n"
        "  watch [--form N] [--json]      Prints it as each second begins, as\n"
        "                                 kestrova --watch does.\n"
        "  list [--json]                  Lists the ten timers; the active one is marked *.\n"
        "  set WHEN [--timer N]           Sets a timer's target (the active one without\n"
        "                                 --timer) and prints the date stored.\n"
        "  select N                       Makes timer N (0 to 9) the active one.\n"
        "  reset                          Silences the running Kestrova's alarm.\n"
        "  snooze [MINUTES]               The active timer's target becomes MINUTES\n"
        "                                 (default 5) from now; the alarm is cleared.\n"
        "\n"
        "Options:\n"
        "  --form N   1 days, hours, minutes and seconds; 2 hours, minutes and seconds;\n"
        "             3 minutes and seconds; 4 seconds. Without it, the tray's form.\n"
        "  --json     remaining: one object (text, caption, title, target,\n"
        "             remaining_seconds, texts, alarm_text, alarm_due); watch: one object a\n"
        "             line (text, tooltip, class); list: an array of ten objects (timer,\n"
        "             caption, title, target, alarm_text, interval, active).\n"
        "  --timer N  The timer to set, 0 to 9.\n"
        "  -h, --help Displays this help.  --version  Displays the version.\n"
        "\n"
        "WHEN is anything the Custom Date box takes: a date as 12/31/2030 6:30 PM or\n"
        "12/31/2030 18:30, or a time from now as 25m, 1h30m, 2h 5m 10s, 3d, 25 min,\n"
        "2 hours, \"in 10 minutes\", +1:30 or +1:30:00.\n"
        "\n"
        "With Kestrova running in the session, set, select, reset and snooze go to it\n"
        "and its window changes at once; otherwise they write the settings store\n"
        "directly, in one write, and reset does nothing.\n"
        "\n"
        "Exit status: 0 success; 1 a refused value (\"Error with custom date, ...\"),\n"
        "an unreadable or unwritable store or a failed call, nothing changed;\n"
        "2 a usage error.\n")
        .arg(program);
}

TimerTarget::Answer StoreTarget::setTarget(const QString &when, int timer)
{
    const auto result = TimerCommands(m_store).setTarget(when, timer, CurrentDateTime(m_clock));
    using Status = TimerCommands::Result::Status;
    switch (result.status) {
    case Status::Done:
        return {Answer::Status::Done, result.text};
    case Status::InvalidDate:
    case Status::OutOfRange:
        return {Answer::Status::Refused, result.text};
    case Status::BadTimer:
    case Status::SaveFailed:
    case Status::DialogOpen:
        break;
    }
    return {Answer::Status::Failed, result.text};
}

TimerTarget::Answer StoreTarget::select(int timer)
{
    const auto result = TimerCommands(m_store).select(timer);
    if (result.done())
        return {Answer::Status::Done, {}};
    return {Answer::Status::Failed, result.text};
}

TimerTarget::Answer StoreTarget::reset()
{
    return {Answer::Status::Done, {}};
}

TimerTarget::Answer StoreTarget::snooze(qint64 minutes)
{
    const auto result = TimerCommands(m_store).snooze(minutes, CurrentDateTime(m_clock));
    using Status = TimerCommands::Result::Status;
    // Silent, as the running copy's Snooze is.
    if (result.done())
        return {Answer::Status::Done, {}};
    if (result.status == Status::OutOfRange || result.status == Status::InvalidDate)
        return {Answer::Status::Refused, result.text};
    return {Answer::Status::Failed, result.text};
}

int RunChange(const ControlCommand &command, TimerTarget *copy, TimerTarget &store,
    QTextStream &out, QTextStream &err)
{
    using Kind = ControlCommand::Kind;
    const auto ask = [&command](TimerTarget &target) -> TimerTarget::Answer {
        switch (command.kind) {
        case Kind::Set:
            return target.setTarget(command.when, command.timer);
        case Kind::Select:
            return target.select(command.timer);
        case Kind::Reset:
            return target.reset();
        case Kind::Snooze:
            return target.snooze(command.minutes);
        default:
            return {TimerTarget::Answer::Status::Failed, QStringLiteral("Not a change.")};
        }
    };
    TimerTarget::Answer answer {TimerTarget::Answer::Status::Absent, {}};
    if (copy)
        answer = ask(*copy);
    // A copy that ended between the look and the call leaves the store to write.
    if (answer.status == TimerTarget::Answer::Status::Absent)
        answer = ask(store);
    switch (answer.status) {
    case TimerTarget::Answer::Status::Done:
        if (!answer.text.isEmpty())
            out << answer.text << '\n';
        out.flush();
        return out.status() == QTextStream::Ok ? 0 : ToolRefused;
    case TimerTarget::Answer::Status::Refused:
    case TimerTarget::Answer::Status::Failed:
    case TimerTarget::Answer::Status::Absent:
        break;
    }
    err << answer.text << '\n';
    err.flush();
    return ToolRefused;
}

int RunList(const ControlCommand &command, const SettingsStore &store, QTextStream &out)
{
    if (command.json)
        out << ProfileListJson(store) << '\n';
    else
        out << ProfileListText(store);
    out.flush();
    return out.status() == QTextStream::Ok ? 0 : ToolRefused;
}

} // namespace kestrova
