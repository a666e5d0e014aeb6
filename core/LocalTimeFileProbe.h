#pragma once

#include <QByteArray>

#include <array>

namespace kestrova {

/// Whether the system's time zone may have changed: the TZ variable, and, where TZ is not set,
/// the file that the C library reads the zone from. That file is usually a symbolic link into
/// the zone database, which `timedatectl set-timezone` replaces and others rewrite, so the file
/// it leads to is compared (device, inode, size, modification and change times): one stat a
/// call.
class LocalTimeFileProbe final
{
public:
    explicit LocalTimeFileProbe(QByteArray path = QByteArrayLiteral("/etc/localtime"));
    /// True when the zone's source differs from what the previous call found, and at the first
    /// call.
    bool changed();

private:
    QByteArray m_path;
    QByteArray m_tz;
    bool m_tzSet = false;
    bool m_seen = false;
    /// What stat found: device, inode, size, mtime and ctime in nanoseconds; all 0 when the file
    /// is missing.
    std::array<qint64, 5> m_file {};
};

} // namespace kestrova
