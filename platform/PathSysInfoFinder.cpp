/*
 * Returns the full path of the first name in Viewers that QStandardPaths finds on PATH, in list
 * order, or an empty string when none is found.
 */
#include "platform/PathSysInfoFinder.h"

#include <QStandardPaths>

namespace kestrova {

const QStringList PathSysInfoFinder::Viewers = {
    QStringLiteral("hardinfo"),
    QStringLiteral("hardinfo2"),
    QStringLiteral("kinfocenter"),
    QStringLiteral("cpu-x"),
    QStringLiteral("gnome-system-monitor"),
};

QString PathSysInfoFinder::findViewer() const
{
    for (const QString &name : Viewers) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace kestrova
