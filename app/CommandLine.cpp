#include "CommandLine.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace kestrova {

namespace {

// Options that Qt's application object takes from the command line itself. They reach this
// function first, because it runs before that object exists; a session manager restarting the
// program passes -session, and users pass -platform or -style.
const QStringList QtOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("title"),
    QStringLiteral("name"),
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList QtOptionsAlone = {
    QStringLiteral("reverse"),
    QStringLiteral("nograb"),
    QStringLiteral("dograb"),
    QStringLiteral("sync"),
    QStringLiteral("widgetcount"),
};

// Qt accepts its options with one or two dashes and a value either after '=' or as the next
// argument.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i == 0 || !argument.startsWith(u'-') || argument == QLatin1String("--")) {
            kept << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        if (QtOptionsAlone.contains(name))
            continue;
        if (equals > 0 && QtOptionsWithValue.contains(name.left(equals)))
            continue;
        if (equals < 0 && QtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        kept << argument;
    }
    return kept;
}

// Said after the options in --help: what scripts need to know beyond each option's line.
const char ScriptNotes[] = R"(
--remaining and --watch need no display. They read the active timer as the
program does when it starts, and never write the settings. Once the target is
reached they print the timer's alarm text instead of the time, and the exit
status is 0 either way; a script tells the two apart with --json: "alarm_due"
is true (and "remaining_seconds" 0 or less) in the object of --remaining, and
"class" is "alarm" in the lines of --watch. Line breaks in the timer's texts
are printed as blanks, except inside JSON.
--watch writes a line as each second of the clock begins and follows a change
of the active timer within a second. It ends when its output is closed, or when
its input, if that is a pipe, a socket or a terminal, reaches its end.
An unreadable settings store ends either option with one line on standard
error and status 1.
)";

} // namespace

namespace {

/// A usage error of kestrova, which ends with status 1.
int usageError(QTextStream &err, const QString &program, const QString &message)
{
    SayUsageError(err, program, message);
    return 1;
}

/// The program's own options, each added to the parser once.
struct Options
{
    // Added by hand rather than with addHelpOption(), which would also offer --help-all for
    // Qt's own options, and those can only be listed by a call that needs the application
    // object and ends the process.
    QCommandLineOption help {{QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays this help and exits.")};
    QCommandLineOption remaining {QStringLiteral("remaining"),
        QStringLiteral("Prints the active timer's remaining time as the window shows it, "
                       "and exits.")};
    QCommandLineOption watch {QStringLiteral("watch"),
        QStringLiteral("Prints the remaining time every second, one line each, until "
                       "stopped.")};
    QCommandLineOption form {QStringLiteral("form"),
        QStringLiteral("With --remaining or --watch, the form of the time: 1 days, hours, "
                       "minutes and seconds; 2 hours, minutes and seconds; 3 minutes and "
                       "seconds; 4 seconds. Without it, the form the tray icon's tooltip "
                       "shows."),
        QStringLiteral("1|2|3|4")};
    QCommandLineOption json {QStringLiteral("json"),
        QStringLiteral("With --remaining, one JSON object: text, caption, title, target, "
                       "remaining_seconds, texts, alarm_text, alarm_due. With --watch, one "
                       "object a line in the form of waybar's custom modules: text, tooltip, "
                       "class (\"alarm\" once the target is reached, else \"counting\").")};
    /// Replaced by the parser's own in the constructor, after --help.
    QCommandLineOption version {QStringLiteral("version")};

    explicit Options(QCommandLineParser &parser)
    {
        parser.setApplicationDescription(
            QStringLiteral("Counts down to a date and time in a window and a tray icon.\n"
                           "Without options it starts with the active timer profile."));
        parser.addOption(help);
        version = parser.addVersionOption();
        for (const QCommandLineOption *option : {&remaining, &watch, &form, &json})
            parser.addOption(*option);
    }
};

/// --remaining or --watch with their --form and --json, handed to `runScript`; nullopt when
/// neither is asked for.
std::optional<int> runScriptRequest(const QCommandLineParser &parser, const Options &options,
    QTextStream &err, const QString &program, const ScriptRunner &runScript)
{
    const bool scripted = parser.isSet(options.remaining) || parser.isSet(options.watch);
    if (parser.isSet(options.remaining) && parser.isSet(options.watch))
        return usageError(err, program,
            QCoreApplication::translate(
                "kestrova::CommandLine", "Give --remaining or --watch, not both."));
    for (const QCommandLineOption *modifier : {&options.form, &options.json}) {
        if (parser.isSet(*modifier) && !scripted) {
            return usageError(err, program,
                QCoreApplication::translate(
                    "kestrova::CommandLine", "The option '--%1' goes with --remaining or --watch.")
                    .arg(modifier->names().constFirst()));
        }
    }
    if (!scripted)
        return std::nullopt;

    ScriptRequest request;
    request.program = program;
    request.mode
        = parser.isSet(options.watch) ? ScriptRequest::Mode::Watch : ScriptRequest::Mode::Remaining;
    request.json = parser.isSet(options.json);
    // Each --form counts: a script that adds its own after a default must not have it
    // ignored, nor a bad one hidden behind a good one.
    for (const QString &value : parser.values(options.form)) {
        if (const auto problem = TakeForm(value, request.form))
            return usageError(err, program, *problem);
    }
    return runScript(request);
}

} // namespace

std::optional<int> HandleCommandLine(
    const QStringList &arguments, QTextStream &out, QTextStream &err, const ScriptRunner &runScript)
{
    QCommandLineParser parser;
    const Options options(parser);
    const QString program = ProgramName(arguments, QStringLiteral("kestrova"));
    const QStringList own = withoutQtOptions(arguments);
    if (own.size() <= 1)
        return std::nullopt;

    if (!parser.parse(own))
        return usageError(err, program, parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return usageError(err, program,
            QCoreApplication::translate("kestrova::CommandLine", "Unexpected argument '%1'.")
                .arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(options.help)) {
        // Without an application object the parser does not know the program's name and
        // writes a placeholder into its usage line, so that line is written here.
        const QString text = parser.helpText();
        out << "Usage: " << program << " [options]\n"
            << text.mid(text.indexOf(u'\n') + 1) << QLatin1StringView(ScriptNotes);
        return Answered(out, err, program);
    }
    if (parser.isSet(options.version)) {
        out << "Kestrova " << QLatin1String(version::Text) << '\n';
        return Answered(out, err, program);
    }
    return runScriptRequest(parser, options, err, program, runScript);
}

std::optional<int> HandleCommandLine(const QStringList &arguments, const ScriptRunner &runScript)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return HandleCommandLine(arguments, out, err, runScript);
}

QString ProgramName(const QStringList &arguments, const QString &fallback)
{
    const QString name
        = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    return name.isEmpty() ? fallback : name;
}

void SayUsageError(QTextStream &err, const QString &program, const QString &message)
{
    err << program << ": " << message << '\n'
        << QCoreApplication::translate(
               "kestrova::CommandLine", "Try '%1 --help' for more information.")
               .arg(program)
        << '\n';
    err.flush();
}

// Help, a version or a list is the whole answer, so output that could not be written (a full
// disk, a closed stream) must not end with the status of success.
int Answered(QTextStream &out, QTextStream &err, const QString &program)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return 0;
    err << program << ": "
        << QCoreApplication::translate("kestrova::CommandLine", "could not write the output.")
        << '\n';
    err.flush();
    return 1;
}

std::optional<QString> TakeForm(const QString &value, int &form)
{
    if (value.size() != 1 || value.at(0) < u'1' || value.at(0) > u'4')
        return QCoreApplication::translate(
            "kestrova::CommandLine", "Bad value '%1' for --form: give 1, 2, 3 or 4.")
            .arg(value);
    form = value.toInt();
    return std::nullopt;
}

QStringList CommandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace kestrova
