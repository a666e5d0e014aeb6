/*
 * Runs kestrova-cli. The first word after the program name is looked up in the static table from
 * ToolCommands(). The command found parses the remaining arguments into a ToolRequest through its
 * ToolOptions and then readWords(). Its execute() either hands a ScriptRequest to the host or
 * passes the host a lambda to apply to a TimerTarget. RunChange applies such a lambda to the
 * running copy when there is one, and to the settings store otherwise or when the copy is gone.
 * ToolOutput holds the two streams and the program name, and turns each outcome into the exit
 * status.
 */
#include "app/ControlTool.h"

#include "core/LocalDates.h"
#include "core/Profile.h"
#include "core/SerialDate.h"
#include "core/TimerControl.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <limits>

namespace kestrova {

// A write or flush that fails is reported by Answered on err, and gives ToolRefused instead of 0.
int ToolOutput::print(const QString &text)
{
    m_out << text;
    return Answered(m_out, m_err, m_program) == 0 ? 0 : ToolRefused;
}

int ToolOutput::print(const QByteArray &bytes)
{
    m_out << bytes;
    return Answered(m_out, m_err, m_program) == 0 ? 0 : ToolRefused;
}

// Unlike fail(), this writes the refusal's own message without the program name in front, and the
// status comes from the refusal itself.
int ToolOutput::refuse(const Refused &refused)
{
    m_err << refused.message << '\n';
    m_err.flush();
    return refused.exitStatus();
}

int ToolOutput::fail(const QString &message)
{
    m_err << m_program << ": " << message << '\n';
    m_err.flush();
    return ToolRefused;
}

int ToolOutput::usageError(const QString &message)
{
    SayUsageError(m_err, m_program, message);
    return ToolUsageError;
}

namespace {

// Accepts only ASCII 0 to 9, not every Unicode digit. An empty text is refused, so neither "" nor
// a lone "-" counts as a number.
bool allAsciiDigits(QStringView text)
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
    // Capping at max/10 - 10 means value * 10 + 9 never overflows qint64. Once value reaches the
    // cap it stays there for every later digit, so a 30-digit count ends at the cap.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 10 - 10;
    for (const QChar c : text)
        value = qMin(largest, value * 10 + (c.unicode() - u'0'));
    return value;
}

std::optional<int> timerOf(const QString &text)
{
    // At most two digits, so "07" gives 7 while "007" is refused before toInt.
    if (!allAsciiDigits(text) || text.size() > 2)
        return std::nullopt;
    const int value = text.toInt();
    return value < ProfileCount ? std::optional(value) : std::nullopt;
}

// Names the first word past the allowed count: with most 1 and words ["3", "4"], the message is
// "Unexpected argument '4'.".
std::optional<QString> unexpected(const QStringList &words, qsizetype most)
{
    if (words.size() <= most)
        return std::nullopt;
    return QCoreApplication::translate("kestrova::CommandLine", "Unexpected argument '%1'.")
        .arg(words.at(most));
}

/// Put before a negative number ("-5"), which is a word of the command that the parser would
/// take for an option. No argument can hold it: the command line ends each at a NUL.
constexpr QChar WordMark = u'\0';

} // namespace

const ToolOption FormOption {
    QCommandLineOption(QStringLiteral("form"),
        QStringLiteral("1 days, hours, minutes and seconds; 2 hours, minutes and seconds; "
                       "3 minutes and seconds; 4 seconds. Without it, the tray's form."),
        QStringLiteral("N")),
    [](const QString &value, ToolRequest &request) { return TakeForm(value, request.script.form); },
};

const ToolOption JsonOption {
    QCommandLineOption(QStringLiteral("json"),
        QStringLiteral("remaining: one object (text, caption, title, target, "
                       "remaining_seconds, texts, alarm_text, alarm_due); watch: one object a "
                       "line (text, tooltip, class); list: an array of ten objects (timer, "
                       "caption, title, target, alarm_text, interval, active, repeat, "
                       "heads_up, next, state, seconds_left).")),
    [](const QString &, ToolRequest &request) -> std::optional<QString> {
        // Sets both flags, so --json reaches list through request.json and remaining or watch
        // through the ScriptRequest.
        request.json = request.script.json = true;
        return std::nullopt;
    },
};

const ToolOption TimerOption {
    QCommandLineOption(QStringLiteral("timer"),
        QStringLiteral("The timer to set, snooze or reset, 0 to 9."), QStringLiteral("N")),
    [](const QString &value, ToolRequest &request) -> std::optional<QString> {
        const auto timer = timerOf(value);
        if (!timer)
            return QCoreApplication::translate(
                "kestrova::CommandLine", "Bad value '%1' for --timer: give 0 to 9.")
                .arg(value);
        request.timer = *timer;
        return std::nullopt;
    },
};

const ToolOption RepeatOption {
    QCommandLineOption(QStringLiteral("repeat"),
        QStringLiteral("set: the target comes back by RULE (see Repeat rules); never takes the "
                       "repeat off."),
        QStringLiteral("RULE")),
    [](const QString &value, ToolRequest &request) -> std::optional<QString> {
        const auto rule = ParseRepeatRule(value);
        if (!rule) {
            return QCoreApplication::translate("kestrova::CommandLine",
                "Bad value '%1' for --repeat: give a rule such as daily, "
                "weekly:fri, monthly, yearly or every:2w.")
                .arg(value);
        }
        // What is stored is the parsed rule formatted again, not the text as typed.
        request.repeat = FormatRepeatRule(*rule);
        return std::nullopt;
    },
};

const ToolOption HeadsUpOption {
    QCommandLineOption(QStringLiteral("heads-up"),
        QStringLiteral("set: a heads-up MINUTES (1 to 1440) before the target; 0 takes it "
                       "off."),
        QStringLiteral("MINUTES")),
    [](const QString &value, ToolRequest &request) -> std::optional<QString> {
        const auto minutes = ParseHeadsUpMinutes(value);
        // Also refuses a value with blanks around it, such as " 5", whatever ParseHeadsUpMinutes
        // makes of it.
        if (!minutes || value.trimmed() != value) {
            return QCoreApplication::translate(
                "kestrova::CommandLine", "Bad value '%1' for --heads-up: give 0 to %2 minutes.")
                .arg(value)
                .arg(MaxHeadsUpMinutes);
        }
        request.headsUp = *minutes;
        return std::nullopt;
    },
};

Command::Command(
    QStringList names, QString words, QString description, QList<const ToolOption *> options)
    : names(std::move(names))
    , words(std::move(words))
    , description(std::move(description))
    , options(std::move(options))
{ }

// Tracing "set --timer 3 in 10 minutes": handed becomes [set, --timer, 3, in, 10, minutes], the
// option gives timer 3, and readWords gets [in, 10, minutes]. "snooze -5" instead passes "-5" with
// the WordMark in front, so the parser sees a word, and readWords then refuses "-5" as a bad
// number of minutes.
std::optional<QString> Command::parse(const QStringList &arguments, ToolRequest &request) const
{
    // What the parser would refuse in its own words is refused here first, in the tool's: an
    // option this command does not take, a value given to an option that takes none, and a
    // value missing at the end.
    QStringList handed {names.constFirst()};
    bool afterDashes = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and every argument after "--" are words, never options.
        if (afterDashes || !argument.startsWith(u'-') || argument.size() == 1) {
            handed << argument;
            continue;
        }
        // Comes before the "--" test, which is harmless because "--" has "-" after its first
        // character and so is not all digits.
        if (allAsciiDigits(QStringView(argument).mid(1))) {
            // "-5" is no option, and refused as a value later.
            handed << QString(WordMark + argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            afterDashes = true;
            handed << argument;
            continue;
        }
        // Only the long form is matched, so any single-dash option such as "-t" finds no candidate
        // and gets the "takes no option" message.
        const bool long_ = argument.startsWith(QLatin1String("--"));
        const qsizetype equals = long_ ? argument.indexOf(u'=') : -1;
        const QString typed = equals > 0 ? argument.left(equals) : argument;
        const ToolOption *option = nullptr;
        for (const ToolOption *candidate : options) {
            if (long_ && candidate->option.names().contains(typed.mid(2)))
                option = candidate;
        }
        const bool takesValue = option && !option->option.valueName().isEmpty();
        // Refuses an unknown option, or a value given with '=' to an option that takes none, such
        // as "--json=1".
        if (!option || (!takesValue && equals > 0)) {
            return QCoreApplication::translate(
                "kestrova::CommandLine", "The command '%1' takes no option '%2'.")
                .arg(names.constFirst(), typed);
        }
        handed << argument;
        if (takesValue && equals < 0) {
            // A valued option left without its value at the end goes to its take() with an empty
            // text, so the message is the option's own, for example "Bad value '' for --timer:
            // give 0 to 9.".
            if (i + 1 == arguments.size())
                return option->take(QString(), request);
            // The next argument is the value, whatever it looks like.
            handed << arguments.at(++i);
        }
    }

    // The parser sees handed, whose first entry is the command name, in the place
    // QCommandLineParser keeps for the program name.
    QCommandLineParser parser;
    for (const ToolOption *option : options)
        parser.addOption(option->option);
    if (!parser.parse(handed))
        return parser.errorText();
    for (const ToolOption *option : options) {
        // An option without a value yields one empty string when it is set and none when it is
        // not, so its take() runs at most once. A valued option runs take() once per occurrence,
        // in order, so "--timer 2 --timer 5" leaves timer 5.
        const QStringList values = option->option.valueName().isEmpty()
            ? QStringList(parser.isSet(option->option) ? 1 : 0, QString())
            : parser.values(option->option);
        for (const QString &value : values) {
            if (const auto problem = option->take(value, request))
                return problem;
        }
    }
    QStringList words = parser.positionalArguments();
    // Strips the WordMark again, so readWords sees the argument exactly as typed.
    for (QString &word : words) {
        if (word.startsWith(WordMark))
            word.remove(0, 1);
    }
    return readWords(words, request);
}

// By default a command takes no words, so any word at all is refused as unexpected.
std::optional<QString> Command::readWords(const QStringList &words, ToolRequest &) const
{
    return unexpected(words, 0);
}

TimerTarget::Answer StoreTarget::setTarget(
    const QString &when, int timer, const QString &repeat, int headsUp)
{
    // The repeat and heads-up texts are checked before the date, so a bad schedule is refused even
    // when the date is good.
    const auto schedule = CheckScheduleTexts(repeat, headsUp);
    if (!schedule)
        return schedule.error();
    const auto result
        = TimerCommands(m_store).setTarget(when, timer, CurrentDateTime(m_clock), *schedule);
    if (!result)
        return result.error();
    return result->text;
}

TimerTarget::Answer StoreTarget::select(int timer)
{
    const auto result = TimerCommands(m_store).select(timer);
    if (!result)
        return result.error();
    return QString();
}

TimerTarget::Answer StoreTarget::reset(int timer)
{
    // The store holds no alarm to silence, so reset only checks that the timer has a section, and
    // otherwise succeeds and changes nothing.
    if (TimerCommands(m_store).sectionOf(timer).isEmpty())
        return Refused(Refusal::BadTimer, QString::number(timer));
    return QString();
}

TimerTarget::Answer StoreTarget::list()
{
    // The JSON is built from the store alone, at the clock's current time.
    return QString::fromUtf8(ProfileListJson(m_store, CurrentDateTime(m_clock)));
}

TimerTarget::Answer StoreTarget::snooze(qint64 minutes, int timer)
{
    const auto result = TimerCommands(m_store).snooze(minutes, timer, CurrentDateTime(m_clock));
    if (!result)
        return result.error();
    // Silent, as the running copy's Snooze is.
    return QString();
}

// copy may be null; the Ask is then put only to the store.
int RunChange(
    const TimerTarget::Ask &ask, TimerTarget *copy, TimerTarget &store, ToolOutput &output)
{
    std::optional<TimerTarget::Answer> answer;
    if (copy)
        answer = ask(*copy);
    // A copy that ended between the look and the call leaves the store to write.
    if (!answer || (!*answer && answer->error().refusal == Refusal::NoCopy))
        answer = ask(store);
    // By this point answer always holds a value, because the store is asked whenever the copy was
    // not or could not be.
    if (!*answer)
        return output.refuse(answer->error());
    // An empty success, such as select or snooze, prints nothing at all; any other answer prints
    // as one line.
    return output.print(answer->value().isEmpty() ? QString() : answer->value() + u'\n');
}

namespace {

class ScriptCommand final : public Command
{
public:
    ScriptCommand(const QString &name, ScriptRequest::Mode mode, const QString &description)
        : Command({name}, {}, description, {&FormOption, &JsonOption})
        , m_mode(mode)
    { }

    std::optional<QString> parse(const QStringList &arguments, ToolRequest &request) const override
    {
        // The mode is set before parsing, so remaining and watch share one parse and differ only
        // in the mode they pass on.
        request.script.mode = m_mode;
        return Command::parse(arguments, request);
    }
    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        ScriptRequest script = request.script;
        // The program name is the one the tool was run by, so script messages name kestrova-cli or
        // whatever argv[0] was.
        script.program = output.program();
        return host.runScript(script);
    }

private:
    ScriptRequest::Mode m_mode;
};

class ListCommand final : public Command
{
public:
    ListCommand()
        : Command({QStringLiteral("list")}, {},
            QStringLiteral("Lists the ten timers; the active one is marked *."), {&JsonOption})
    { }

    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        // Without a readable store there is nothing to list, and ToolRefused is returned.
        const SettingsStore *store = host.store(output);
        if (!store)
            return ToolRefused;
        // The running copy knows each timer's state; the store alone only what is ahead.
        if (request.json)
            return host.change([](TimerTarget &target) { return target.list(); }, false, output);
        return output.print(ProfileListText(*store));
    }
};

class SetCommand final : public Command
{
public:
    SetCommand()
        : Command({QStringLiteral("set")}, QStringLiteral("WHEN"),
            QStringLiteral("Sets a timer's target (the active one without --timer) and prints "
                           "the date stored; with --repeat and --heads-up also its repeat and "
                           "heads-up."),
            {&TimerOption, &RepeatOption, &HeadsUpOption})
    { }

    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        return host.change(
            [&request](TimerTarget &target) -> TimerTarget::Answer {
                auto answer = target.setTarget(
                    request.when, request.timer, request.repeat, request.headsUp);
                // The store and the bus keep the written form; a person reads the date printed
                // in the form of their locale.
                if (answer) {
                    // A stored text that does not parse as a date is printed as stored.
                    if (const auto date = ParseDateText(*answer))
                        return UserDateForm().format(*date);
                }
                return answer;
            },
            true, output);
    }

protected:
    std::optional<QString> readWords(const QStringList &words, ToolRequest &request) const override
    {
        // The date may come as one argument or as several words: set in 10 minutes.
        if (words.isEmpty())
            return QCoreApplication::translate("kestrova::CommandLine", "Say when: set WHEN.");
        // Several words become one text: ["in", "10", "minutes"] gives "in 10 minutes".
        request.when = words.join(u' ');
        return std::nullopt;
    }
};

class SelectCommand final : public Command
{
public:
    SelectCommand()
        : Command({QStringLiteral("select")}, QStringLiteral("N"),
            QStringLiteral("Makes timer N (0 to 9) the active one."))
    { }

    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        return host.change(
            [&request](TimerTarget &target) { return target.select(request.timer); }, true, output);
    }

protected:
    std::optional<QString> readWords(const QStringList &words, ToolRequest &request) const override
    {
        if (words.isEmpty())
            return QCoreApplication::translate(
                "kestrova::CommandLine", "Say which timer: select N.");
        // Extra words are refused before the timer is read: "select 3 4" reports '4', and "select
        // 12" reports a bad timer.
        if (const auto problem = unexpected(words, 1))
            return problem;
        const auto timer = timerOf(words.constFirst());
        if (!timer)
            return QCoreApplication::translate(
                "kestrova::CommandLine", "Bad timer '%1': give 0 to 9.")
                .arg(words.constFirst());
        request.timer = *timer;
        return std::nullopt;
    }
};

class ResetCommand final : public Command
{
public:
    ResetCommand()
        : Command({QStringLiteral("reset")}, {},
            QStringLiteral("Silences the running Kestrova's alarm (the active timer's without "
                           "--timer)."),
            {&TimerOption})
    { }

    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        return host.change(
            [&request](TimerTarget &target) { return target.reset(request.timer); }, false, output);
    }
};

class SnoozeCommand final : public Command
{
public:
    SnoozeCommand()
        : Command({QStringLiteral("snooze")}, QStringLiteral("[MINUTES]"),
            QStringLiteral("A timer (the active one without --timer) rings again MINUTES "
                           "(default 5) from now, its target kept; its alarm is cleared."),
            {&TimerOption})
    { }

    int execute(const ToolRequest &request, ToolHost &host, ToolOutput &output) const override
    {
        return host.change(
            [&request](
                TimerTarget &target) { return target.snooze(request.minutes, request.timer); },
            true, output);
    }

protected:
    std::optional<QString> readWords(const QStringList &words, ToolRequest &request) const override
    {
        // An extra word is reported before the first one is checked. With no words at all,
        // request.minutes keeps whatever default ToolRequest gives it.
        if (const auto problem = unexpected(words, 1))
            return problem;
        if (words.isEmpty())
            return std::nullopt;
        const auto minutes = minutesOf(words.constFirst());
        if (!minutes)
            return QCoreApplication::translate(
                "kestrova::CommandLine", "Bad number of minutes '%1'.")
                .arg(words.constFirst());
        request.minutes = *minutes;
        return std::nullopt;
    }
};

/// --help and --version: the whole answer, with nothing after them.
class AnswerCommand final : public Command
{
public:
    AnswerCommand(QStringList names, std::function<QString(const QString &program)> answer)
        : Command(std::move(names), {}, {})
        , m_answer(std::move(answer))
    { }

    std::optional<QString> parse(const QStringList &arguments, ToolRequest &) const override
    {
        if (arguments.isEmpty())
            return std::nullopt;
        // The message uses the last name, so "help x" says "--help takes nothing after it.".
        return QCoreApplication::translate("kestrova::CommandLine", "%1 takes nothing after it.")
            .arg(names.constLast());
    }
    int execute(const ToolRequest &, ToolHost &, ToolOutput &output) const override
    {
        return output.print(m_answer(output.program()));
    }

private:
    std::function<QString(const QString &)> m_answer;
};

/// `text` broken into lines of at most `width` characters, each after `indent` blanks but the
/// first, which follows what is already on its line.
QString wrapped(const QString &text, qsizetype indent, qsizetype width)
{
    // column starts at indent, so the first word follows directly on the current line with no
    // leading blank. A word wider than the remaining space moves to a new line, and a word wider
    // than the whole width still stands alone on its own line.
    QString lines;
    qsizetype column = indent;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (column > indent && column + 1 + word.size() > width) {
            lines += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            lines += u' ';
            ++column;
        }
        lines += word;
        column += word.size();
    }
    return lines + u'\n';
}

/// `text` in a column of `width`; one too long for it has the column to itself, and what follows
/// starts on the next line at the column's end.
QString padded(const QString &text, qsizetype width)
{
    // With width 33, "  remaining [--form N] [--json]" (31 characters) is padded to 33. The set
    // command's longer synopsis gets its own line, and its description starts on the next line
    // after 33 blanks.
    return text.size() < width ? text.leftJustified(width) : text + u'\n' + QString(width, u' ');
}

} // namespace

const QList<const Command *> &ToolCommands()
{
    // Function-local statics are built on the first call and live until the program ends, so the
    // pointers in the list stay valid. The list's order is the order of lookup and of the help
    // text.
    static const ScriptCommand remaining(QStringLiteral("remaining"),
        ScriptRequest::Mode::Remaining,
        QStringLiteral("Prints the active timer's remaining time, as kestrova --remaining does."));
    static const ScriptCommand watch(QStringLiteral("watch"), ScriptRequest::Mode::Watch,
        QStringLiteral("Prints it as each second begins, as kestrova --watch does."));
    static const ListCommand list;
    static const SetCommand set;
    static const SelectCommand select;
    static const ResetCommand reset;
    static const SnoozeCommand snooze;
    // The help command answers to "help", "-h" and "--help", so "kestrova-cli --help" is found
    // like any other command.
    static const AnswerCommand help(
        {QStringLiteral("help"), QStringLiteral("-h"), QStringLiteral("--help")}, ControlHelpText);
    static const AnswerCommand version({QStringLiteral("--version")}, [](const QString &) {
        return QStringLiteral("kestrova-cli %1\n").arg(QLatin1String(version::Text));
    });
    static const QList<const Command *> commands {
        &remaining, &watch, &list, &set, &select, &reset, &snooze, &help, &version};
    return commands;
}

std::optional<ParsedCommand> ParseControlCommand(const QStringList &arguments, QTextStream &err)
{
    const QString program = ProgramName(arguments, QStringLiteral("kestrova-cli"));
    const auto usageError = [&](const QString &message) -> std::optional<ParsedCommand> {
        SayUsageError(err, program, message);
        return std::nullopt;
    };
    // With only the program name present, the error is "Give a command.".
    if (arguments.size() < 2)
        return usageError(QCoreApplication::translate("kestrova::CommandLine", "Give a command."));
    const QString name = arguments.at(1);
    // The second argument must equal one of a command's names exactly; an unknown name falls
    // through to "Unknown command".
    for (const Command *command : ToolCommands()) {
        if (!command->names.contains(name))
            continue;
        ParsedCommand parsed {command, {}};
        if (const auto problem = command->parse(arguments.mid(2), parsed.request))
            return usageError(*problem);
        return parsed;
    }
    return usageError(
        QCoreApplication::translate("kestrova::CommandLine", "Unknown command '%1'.").arg(name));
}

int RunControlTool(const QStringList &arguments, ToolHost &host, QTextStream &out, QTextStream &err)
{
    const auto parsed = ParseControlCommand(arguments, err);
    // Every parse failure has already been reported on err and ends with ToolUsageError; nothing
    // is executed.
    if (!parsed)
        return ToolUsageError;
    ToolOutput output(out, err, ProgramName(arguments, QStringLiteral("kestrova-cli")));
    return parsed->command->execute(parsed->request, host, output);
}

QString ControlHelpText(const QString &program)
{
    // The synopsis column is 33 wide and the option column 13 wide, and every wrapped line stays
    // within 82 characters.
    constexpr qsizetype width = 82;
    QString text = QStringLiteral("Usage: %1 COMMAND [options]\n"
                                  "Reads and sets Kestrova's timers from scripts and status bars.\n"
                                  "\n"
                                  "Commands:\n")
                       .arg(program);
    QList<const ToolOption *> options;
    for (const Command *command : ToolCommands()) {
        // The help and version commands have no description, so they are left out here and covered
        // by the fixed line under Options.
        if (command->description.isEmpty())
            continue;
        QString synopsis = QStringLiteral("  ") + command->names.constFirst();
        if (!command->words.isEmpty())
            synopsis += u' ' + command->words;
        for (const ToolOption *option : command->options) {
            const QString value = option->option.valueName();
            synopsis += QStringLiteral(" [--") + option->option.names().constFirst()
                + (value.isEmpty() ? QString() : u' ' + value) + u']';
            // Each option is listed once under Options, in the order it first appears among the
            // commands, even when several commands share it.
            if (!options.contains(option))
                options << option;
        }
        text += padded(synopsis, 33) + wrapped(command->description, 33, width);
    }
    text += QStringLiteral("\nOptions:\n");
    for (const ToolOption *option : options) {
        const QString value = option->option.valueName();
        const QString name = QStringLiteral("  --") + option->option.names().constFirst()
            + (value.isEmpty() ? QString() : u' ' + value);
        text += padded(name, 13) + wrapped(option->option.description(), 13, width);
    }
    text += QStringLiteral(
        "  -h, --help Displays this help.  --version  Displays the version.\n"
        "\n"
        "WHEN is anything the Custom Date box takes: a date as 12/31/2030 6:30 PM or\n"
        "12/31/2030 18:30, or a time from now as 25m, 1h30m, 2h 5m 10s, 3d, 25 min,\n"
        "2 hours, \"in 10 minutes\", +1:30 or +1:30:00.\n"
        "\n"
        "Repeat rules (list --json shows the next occurrence; each keeps the target's\n"
        "wall-clock time of day):\n"
        "  never                    not again (the default)\n"
        "  daily                    every day\n"
        "  weekly                   every week on the target's weekday\n"
        "  weekly:fri, weekly:mon,wed  on the days listed (mon tue wed thu fri sat sun)\n"
        "  monthly                  on the target's day; the 31st on the last day of\n"
        "                           a shorter month\n"
        "  monthly-last             on the last day of every month\n"
        "  yearly, yearly:feb28     every year; Feb 29 falls on Feb 28 in other years\n"
        "  yearly:mar1              every year; Feb 29 falls on Mar 1 in other years\n"
        "  every:3d, every:2w       every N days or N weeks (N 1 to 999)\n"
        "\n"
        "With Kestrova running in the session, set, select, reset and snooze go to it\n"
        "and its window changes at once; otherwise they write the settings store\n"
        "directly, in one write, and reset does nothing.\n"
        "\n"
        "Exit status: 0 success; 1 a refused value (\"Error with custom date, ...\"),\n"
        "an unreadable or unwritable store or a failed call, nothing changed;\n"
        "2 a usage error.\n");
    return text;
}

} // namespace kestrova
