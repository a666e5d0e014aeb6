#pragma once

#include <QByteArray>
#include <QString>

namespace kestrova {

inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_DWORD = 4;
inline constexpr qint32 ERROR_SUCCESS = 0;
inline constexpr qint32 ERROR_FILE_NOT_FOUND = 2;
inline constexpr qint32 ERROR_INVALID_HANDLE = 6;
inline constexpr qint32 ERROR_INVALID_PARAMETER = 87;
inline constexpr qint32 ERROR_MORE_DATA = 234;

/// Where the system-information program is looked up, below HKEY_LOCAL_MACHINE.
inline constexpr char16_t MsInfoKeyPath[] = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char16_t MsInfoLocationKeyPath[] = u"SOFTWARE\\Microsoft\\Shared Tools Location";

/// Registry-like lookups: open a key, read a value into a caller's buffer, close.
class RegistryApi
{
public:
    virtual ~RegistryApi() = default;
    /// Opens `subKey` below `root`; 0 and the key's handle on success.
    virtual qint32 RegOpenKeyExA(
        quint32 root, const QString &subKey, quint32 options, quint32 samDesired, quint32 *result)
        = 0;
    /// Reads a value into `buffer` (its size on entry in `*size`); on return
    /// `*type` and `*size` hold the value's type and data length. 0 on success,
    /// ERROR_MORE_DATA when the data does not fit.
    virtual qint32 RegQueryValueExA(quint32 key, const QString &valueName, quint32 reserved,
        quint32 *type, QByteArray &buffer, quint32 *size)
        = 0;
    /// Closes a key that RegOpenKeyExA opened.
    virtual qint32 RegCloseKey(quint32 key) = 0;
};

} // namespace kestrova
