#pragma once

#include <QObject>
#include <QTimer>

#include <optional>

namespace kestrova {

class Clock;

/// A timer with an interval in milliseconds and an on/off switch, where an
/// interval of 0 never fires (a bare QTimer would fire continuously).
/// Negative intervals count as 0; intervals above what QTimer takes are clamped.
///
/// Optionally aligned to the wall clock's seconds: a periodic timer of exactly
/// 1000 ms slowly drifts against the second boundary (and setInterval at every
/// tick adds the handler's latency to each period), so a display fed by it
/// now and then skips a second or shows one twice. With setAlignToSeconds(clock)
/// and an interval that is a whole number of seconds, each tick is placed a few
/// milliseconds after a second boundary instead, re-aimed at every tick.
class IntervalTimer : public QObject
{
    Q_OBJECT
public:
    /// How far after the second boundary an aligned tick lands: enough for the
    /// timer's lateness never to be mistaken for earliness, small enough to be unseen.
    static constexpr qint64 AlignOffsetMs = 10;
    /// A tick arriving at most this long before the wall-clock moment it aimed at
    /// (the wall clock was slewed a little against the timer's monotonic clock)
    /// counts as arriving at that moment, so the next tick is not aimed a second short.
    static constexpr qint64 EarlySlackMs = 100;

    explicit IntervalTimer(QObject *parent = nullptr);

    void setInterval(qint64 milliseconds);
    qint64 interval() const { return m_interval; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// True when the timer will actually fire: enabled with an interval above 0.
    bool isArmed() const { return m_timer.isActive(); }

    /// Places ticks just after the second boundaries of `clock` (not owned) when
    /// the interval is a whole number of seconds; nullptr, the default, does not.
    void setAlignToSeconds(const Clock *clock);
    bool alignsToSeconds() const { return m_clock != nullptr; }
    /// True when the ticks are currently placed on second boundaries (opted in,
    /// armed, and the interval a whole number of seconds).
    bool isAligned() const { return m_timer.isActive() && m_timer.isSingleShot(); }
    /// The delay in milliseconds the armed timer was last started with.
    qint64 armedDelay() const { return m_armedDelay; }
    /// Milliseconds until the armed timer fires; -1 when it is not armed.
    qint64 remainingTime() const { return m_timer.remainingTime(); }

    /// The delay from `nowMs` (wall clock, milliseconds since the epoch) to the
    /// tick that lands AlignOffsetMs after the boundary `intervalMs` after the
    /// second that `nowMs` falls in; the tick then shows the second that follows
    /// by exactly the interval the one shown now. `aimedAtMs`, when the tick being
    /// handled was itself aimed at a moment, stands in for a reading slightly before it.
    static qint64 alignedDelay(
        qint64 nowMs, qint64 intervalMs, std::optional<qint64> aimedAtMs = std::nullopt);

signals:
    /// The timer event.
    void Timer();

private:
    void rearm();
    void onTimeout();

    QTimer m_timer;
    qint64 m_interval = 0;
    qint64 m_armedDelay = 0;
    std::optional<qint64> m_target; // wall-clock moment the aligned tick aims at
    std::optional<qint64> m_aimedAt; // set while the aligned tick is being delivered
    bool m_enabled = false;
    /// The wall clock the ticks are aligned to; none: not aligned.
    const Clock *m_clock = nullptr;
};

} // namespace kestrova
