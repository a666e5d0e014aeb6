#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

namespace kestrova {

/// The countdown asked for by a script or a status bar: printed once (--remaining) or every
/// second (--watch), without a window.
struct ScriptRequest
{
    enum class Mode { Remaining, Watch };
    Mode mode = Mode::Remaining;
    /// 1 (days) to 4 (seconds only); 0 for the form the tray tooltip would show.
    int form = 0;
    bool json = false;
    /// The name the program was run by, for its messages.
    QString program = QStringLiteral("kestrova");

    friend bool operator==(const ScriptRequest &, const ScriptRequest &) = default;
};

/// Runs a script request and gives the program's exit code.
using ScriptRunner = std::function<int(const ScriptRequest &)>;

/// Answers --help and --version, hands --remaining and --watch to `runScript`, and rejects what
/// the program does not take, before any window or application object exists and without a
/// display. Returns the exit code when the program should end now, or nullopt when it should
/// start as usual. The first argument is the
/// program's own name. Options that belong to Qt's application object (-platform, -style,
/// -session and the like) are left alone: they neither end the program nor count as arguments.
std::optional<int> HandleCommandLine(const QStringList &arguments, const ScriptRunner &runScript);

/// The same, writing help and version to out and errors to err.
std::optional<int> HandleCommandLine(const QStringList &arguments, QTextStream &out,
    QTextStream &err, const ScriptRunner &runScript);

/// The name the program was run by (the file name of the first argument), for its messages;
/// `fallback` when there is none.
QString ProgramName(const QStringList &arguments, const QString &fallback);

/// Says a usage error on `err` as both programs do, with the line that points at --help.
void SayUsageError(QTextStream &err, const QString &program, const QString &message);

/// Writes what `out` holds; 0, or 1 after saying on `err` that it could not be written.
int Answered(QTextStream &out, QTextStream &err, const QString &program);

/// Reads a value of --form (1 to 4) into `form`; the usage error's message for anything else.
std::optional<QString> TakeForm(const QString &value, int &form);

/// The command line given to main(), decoded as Qt's application object decodes it.
QStringList CommandLineArguments(int argc, char *argv[]);

} // namespace kestrova
