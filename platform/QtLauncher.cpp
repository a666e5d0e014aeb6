#include "platform/QtLauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

namespace kestrova {

bool QtLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    // The program and its arguments go straight to exec, never through a shell.
    return QProcess::startDetached(program, arguments);
}

bool QtLauncher::openDocument(const QString &pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    // A scheme of two or more letters marks a URL; "C:" style or a plain path is a file.
    const QUrl asUrl(pathOrUrl, QUrl::StrictMode);
    const bool isUrl = asUrl.isValid() && asUrl.scheme().size() > 1 && !QDir::isAbsolutePath(pathOrUrl);
    const QUrl url = isUrl ? asUrl : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace kestrova
