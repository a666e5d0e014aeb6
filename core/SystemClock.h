#pragma once

#include "core/Clock.h"
#include "core/LocalTimeFileProbe.h"

#include <QByteArray>
#include <QMutex>

namespace kestrova {

/// The machine's own clock, read in UTC; its zone generation moves on when the probe of the
/// zone's source (the TZ variable, else the zone file) finds a change.
class SystemClock final : public Clock
{
public:
    explicit SystemClock(QByteArray localTimePath = QByteArrayLiteral("/etc/localtime"));
    QDateTime now() const override;
    /// One look at the zone's source a call (one stat at most).
    quint64 zoneGeneration() const override;

private:
    // The clock is handed out as const and may be read from more than one thread; the probe
    // remembers what it saw, so each look is made under the lock.
    mutable QMutex m_zoneLock;
    mutable LocalTimeFileProbe m_probe;
    mutable quint64 m_generation = 0;
};

} // namespace kestrova
