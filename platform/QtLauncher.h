#pragma once

#include "core/Launcher.h"

class QUrl;

namespace kestrova {

/// What openDocument hands to the desktop: a text with a scheme of two or more
/// letters as a URL, anything else as a local file made absolute.
QUrl documentUrl(const QString &pathOrUrl);

/// QProcess::startDetached for programs, QDesktopServices for documents and links.
/// Not final: a test replaces the two ways of starting to see which one
/// editTextFile takes.
class QtLauncher : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openDocument(const QString &pathOrUrl) override;
    /// Notepad where WINDIR names a Windows folder, else the desktop's opener
    /// for the file.
    bool editTextFile(const QString &path) override;
};

} // namespace kestrova
