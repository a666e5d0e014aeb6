#pragma once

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

/// The command line given to main(), decoded as Qt's application object decodes it.
QStringList CommandLineArguments(int argc, char *argv[]);

} // namespace kestrova
