#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

/// Starting programs and opening documents, never through a shell.
class Launcher
{
public:
    virtual ~Launcher() = default;
    /// Starts `program` with `arguments`, detached; false when it could not start.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /// Opens a local file or a URL with the desktop's own opener, detached;
    /// false when nothing could be started.
    virtual bool openDocument(const QString &pathOrUrl) = 0;
    /// Opens the local text file `path` in a text editor, detached; false when
    /// no editor could be started.
    virtual bool editTextFile(const QString &path) = 0;
};

} // namespace kestrova
