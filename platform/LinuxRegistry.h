#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QStringList>

namespace kestrova {

/// On Linux the only value there is: the path of this system's information
/// viewer under "SOFTWARE\Microsoft\Shared Tools\MSINFO", "PATH", when one is installed.
class LinuxRegistry final : public RegistryApi
{
public:
    qint32 RegOpenKeyExA(quint32 root, const QString &subKey, quint32 options, quint32 samDesired,
        quint32 *result) override;
    qint32 RegQueryValueExA(quint32 key, const QString &valueName, quint32 reserved, quint32 *type,
        QByteArray &buffer, quint32 *size) override;
    qint32 RegCloseKey(quint32 key) override;

    /// The information viewers looked for on PATH, in order of preference.
    static const QStringList Viewers;

private:
    /// The open keys by handle, each with the PATH data it had when opened.
    QHash<quint32, QByteArray> m_openKeys;
    quint32 m_nextHandle = 1;
};

} // namespace kestrova
