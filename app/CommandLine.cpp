#include "CommandLine.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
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
QStringList WithoutQtOptions(const QStringList &arguments)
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

QString ProgramName(const QStringList &arguments)
{
    const QString name
        = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    return name.isEmpty() ? QStringLiteral("kestrova") : name;
}

// Help and version are the whole answer, so output that could not be written (a full disk, a
// closed stream) must not end with the status of success.
int Answered(QTextStream &out, QTextStream &err, const QString &program)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return 0;
    err << program << ": could not write the output.\n";
    err.flush();
    return 1;
}

} // namespace

std::optional<int> HandleCommandLine(
    const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Counts down to a date and time in a window and a tray icon.\n"
                       "Without options it starts with the active timer profile."));
    // Added by hand rather than with addHelpOption(), which would also offer --help-all for
    // Qt's own options, and those can only be listed by a call that needs the application
    // object and ends the process.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    const QString program = ProgramName(arguments);
    const QStringList own = WithoutQtOptions(arguments);
    if (own.size() <= 1)
        return std::nullopt;

    if (!parser.parse(own)) {
        err << program << ": " << parser.errorText() << '\n'
            << "Try '" << program << " --help' for more information.\n";
        err.flush();
        return 1;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << program << ": "
            << "Unexpected argument '" << parser.positionalArguments().constFirst() << "'.\n"
            << "Try '" << program << " --help' for more information.\n";
        err.flush();
        return 1;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser does not know the program's name and
        // writes a placeholder into its usage line, so that line is written here.
        const QString text = parser.helpText();
        out << "Usage: " << program << " [options]\n" << text.mid(text.indexOf(u'\n') + 1);
        return Answered(out, err, program);
    }
    if (parser.isSet(version)) {
        out << "Kestrova " << QLatin1String(version::Text) << '\n';
        return Answered(out, err, program);
    }
    return std::nullopt;
}

std::optional<int> HandleCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return HandleCommandLine(arguments, out, err);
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
