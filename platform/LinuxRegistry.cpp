/*
 * Answers the RegistryApi calls for one key only, HKEY_LOCAL_MACHINE's MsInfoKeyPath, whose PATH
 * value is the first viewer found on PATH. Opening looks the viewer up once and stores its local
 * 8-bit path, with a trailing NUL, under a new handle. Querying copies that stored data, and
 * closing forgets the handle. A viewer installed or removed after the open does not change what an
 * open key reports.
 */
#include "platform/LinuxRegistry.h"

#include <QStandardPaths>

#include <algorithm>

namespace kestrova {

const QStringList LinuxRegistry::Viewers = {
    QStringLiteral("hardinfo"),
    QStringLiteral("hardinfo2"),
    QStringLiteral("kinfocenter"),
    QStringLiteral("cpu-x"),
    QStringLiteral("gnome-system-monitor"),
};

namespace {

// The first viewer installed on PATH, or nothing.
QString findViewer()
{
    for (const QString &name : LinuxRegistry::Viewers) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

qint32 LinuxRegistry::RegOpenKeyExA(
    quint32 root, const QString &subKey, quint32, quint32, quint32 *result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    // Key names compare without regard to case, as the registry's do.
    if (root != HKEY_LOCAL_MACHINE
        || subKey.compare(QStringView(MsInfoKeyPath), Qt::CaseInsensitive) != 0)
        return ERROR_FILE_NOT_FOUND;
    const QString viewer = findViewer();
    if (viewer.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    // Handles count up from 1 in each object and are not reused, so a closed handle stays invalid.
    const quint32 handle = m_nextHandle++;
    m_openKeys.insert(handle, viewer.toLocal8Bit() + '\0');
    *result = handle;
    return ERROR_SUCCESS;
}

qint32 LinuxRegistry::RegQueryValueExA(quint32 key, const QString &valueName, quint32,
    quint32 *type, QByteArray &buffer, quint32 *size)
{
    const auto it = m_openKeys.constFind(key);
    if (it == m_openKeys.constEnd())
        return ERROR_INVALID_HANDLE;
    if (!size)
        return ERROR_INVALID_PARAMETER;
    if (valueName.compare(u"PATH", Qt::CaseInsensitive) != 0)
        return ERROR_FILE_NOT_FOUND;
    const QByteArray &data = *it;
    if (type)
        *type = REG_SZ;
    // Never write past the caller's buffer, whatever size it claims.
    const qsizetype room = std::min<qsizetype>(*size, buffer.size());
    *size = static_cast<quint32>(data.size());
    // *size now holds the data's length with its NUL, so on ERROR_MORE_DATA the caller learns the
    // room it needs: a 21-byte path against a 16-byte buffer fails with *size set to 21.
    if (data.size() > room)
        return ERROR_MORE_DATA;
    std::copy(data.cbegin(), data.cend(), buffer.begin());
    return ERROR_SUCCESS;
}

qint32 LinuxRegistry::RegCloseKey(quint32 key)
{
    return m_openKeys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace kestrova
