#include "platform/QtLauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kestrova {

QUrl documentUrl(const QString &pathOrUrl)
{
    // One-letter schemes are drive letters of Windows paths, not URLs.
    const QUrl asUrl(pathOrUrl, QUrl::StrictMode);
    if (asUrl.isValid() && asUrl.scheme().size() > 1 && !QDir::isAbsolutePath(pathOrUrl))
        return asUrl;
    return QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
}

bool QtLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    // The program and its arguments go straight to exec, never through a shell.
    return QProcess::startDetached(program, arguments);
}

bool QtLauncher::openDocument(const QString &pathOrUrl)
{
    if (pathOrUrl.trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(documentUrl(pathOrUrl));
}

bool QtLauncher::editTextFile(const QString &path)
{
    const QString windir = qEnvironmentVariable("WINDIR");
    if (!windir.isEmpty())
        return startProgram(windir + QStringLiteral("\\notepad.exe"), {path});
    return openDocument(QFileInfo(path).absoluteFilePath());
}

} // namespace kestrova
