/*
 * Reads the current time in UTC and counts zone changes, raising a generation each time the
 * lock-guarded probe reports one.
 */
#include "core/SystemClock.h"

#include <QMutexLocker>

#include <utility>

namespace kestrova {

SystemClock::SystemClock(QByteArray localTimePath)
    : m_probe(std::move(localTimePath))
{ }

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

quint64 SystemClock::zoneGeneration() const
{
    const QMutexLocker lock(&m_zoneLock);
    if (m_probe.changed())
        ++m_generation;
    return m_generation;
}

} // namespace kestrova
