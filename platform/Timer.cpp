#include "platform/Timer.h"

#include "core/Clock.h"

#include <limits>

namespace kestrova {

IntervalTimer::IntervalTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::onTimeout);
}

void IntervalTimer::setInterval(qint64 milliseconds)
{
    // QTimer takes an int; anything longer is as good as the longest it can wait.
    constexpr qint64 longest = std::numeric_limits<int>::max();
    m_interval = qBound<qint64>(0, milliseconds, longest);
    rearm();
}

void IntervalTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return; // switching on a running timer must not restart its countdown
    m_enabled = enabled;
    rearm();
}

void IntervalTimer::setAlignToSeconds(const Clock *clock)
{
    if (clock == m_clock)
        return;
    m_clock = clock;
    rearm();
}

qint64 IntervalTimer::alignedDelay(qint64 nowMs, qint64 intervalMs, std::optional<qint64> aimedAtMs)
{
    qint64 base = nowMs;
    if (aimedAtMs && nowMs < *aimedAtMs && *aimedAtMs - nowMs <= EarlySlackMs)
        base = *aimedAtMs;
    // Floor division: the second boundary at or before `base`, also before 1970.
    qint64 second = base / 1000 * 1000;
    if (second > base)
        second -= 1000;
    return second + intervalMs + AlignOffsetMs - nowMs;
}

void IntervalTimer::rearm()
{
    // A QTimer with interval 0 fires on every pass of the event loop, so 0 means off here.
    if (!m_enabled || m_interval <= 0) {
        m_timer.stop();
        m_target.reset();
        return;
    }
    constexpr qint64 longest = std::numeric_limits<int>::max();
    if (m_clock && m_interval % 1000 == 0 && m_interval + 1000 + AlignOffsetMs <= longest) {
        const qint64 now = m_clock->now().toMSecsSinceEpoch();
        m_armedDelay = alignedDelay(now, m_interval, m_aimedAt);
        m_target = now + m_armedDelay;
        m_timer.setSingleShot(true);
    } else {
        m_armedDelay = m_interval;
        m_target.reset();
        m_timer.setSingleShot(false);
    }
    m_timer.start(static_cast<int>(m_armedDelay));
}

void IntervalTimer::onTimeout()
{
    if (m_timer.isSingleShot()) {
        // Aim the next tick before delivering this one, so it keeps going when
        // the receiver does not touch the timer; a setInterval from the receiver
        // re-aims at the same boundary because m_aimedAt is still set.
        m_aimedAt = m_target;
        rearm();
        emit Timer();
        m_aimedAt.reset();
    } else {
        emit Timer();
    }
}

} // namespace kestrova
