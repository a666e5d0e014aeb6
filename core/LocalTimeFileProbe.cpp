#include "core/LocalTimeFileProbe.h"

#include <cstdlib>
#include <utility>

#include <sys/stat.h>

namespace kestrova {

LocalTimeFileProbe::LocalTimeFileProbe(QByteArray path)
    : m_path(std::move(path))
{ }

bool LocalTimeFileProbe::changed()
{
    const char *tz = std::getenv("TZ");
    const bool tzSet = tz != nullptr;
    bool differs = !m_seen || tzSet != m_tzSet || (tzSet && m_tz != tz);
    m_seen = true;
    m_tzSet = tzSet;
    m_tz = tzSet ? QByteArray(tz) : QByteArray();
    // Where TZ names the zone, the C library reads its file once and keeps it while TZ stays
    // the same, so only a new TZ counts.
    if (tzSet)
        return differs;

    struct stat info
    {
    };
    std::array<qint64, 5> file {};
    if (::stat(m_path.constData(), &info) == 0) {
        file = {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    }
    differs = differs || file != m_file;
    m_file = file;
    return differs;
}

} // namespace kestrova
