#include "ui/common/Resources.h"

#include <QIcon>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The registration macro names a function at global scope, so it cannot be used inside the
// program's namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace kestrova {

void RegisterUiResources()
{
    static const bool registered = (initResources(), true);
    Q_UNUSED(registered);
}

QIcon IconFromResources(const QString &baseName)
{
    RegisterUiResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1-32.png").arg(baseName), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/%1-16.png").arg(baseName), QSize(16, 16));
    return icon;
}

QIcon ProgramIcon()
{
    return IconFromResources(QStringLiteral("kestrova"));
}

} // namespace kestrova
