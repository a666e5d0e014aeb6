#include "platform/Timer.h"

#include <limits>

namespace kestrova {

IntervalTimer::IntervalTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::Timer);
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

void IntervalTimer::rearm()
{
    // A QTimer with interval 0 fires on every pass of the event loop, so 0 means off here.
    if (m_enabled && m_interval > 0)
        m_timer.start(static_cast<int>(m_interval));
    else
        m_timer.stop();
}

} // namespace kestrova
