#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

namespace kestrova {

/// Answers --help and --version and rejects what the program does not take, before any window
/// or application object exists and without a display. Returns the exit code when the program
/// should end now, or nullopt when it should start as usual. The first argument is the
/// program's own name. Options that belong to Qt's application object (-platform, -style,
/// -session and the like) are left alone: they neither end the program nor count as arguments.
std::optional<int> HandleCommandLine(const QStringList &arguments);

/// The same, writing help and version to out and errors to err.
std::optional<int> HandleCommandLine(
    const QStringList &arguments, QTextStream &out, QTextStream &err);

/// The command line given to main(), decoded as Qt's application object decodes it.
QStringList CommandLineArguments(int argc, char *argv[]);

} // namespace kestrova
