#pragma once

#include <QObject>
#include <QTimer>

namespace kestrova {

/// A timer with an interval in milliseconds and an on/off switch, where an
/// interval of 0 never fires (a bare QTimer would fire continuously).
/// Negative intervals count as 0; intervals above what QTimer takes are clamped.
class IntervalTimer : public QObject
{
    Q_OBJECT
public:
    explicit IntervalTimer(QObject *parent = nullptr);

    void setInterval(qint64 milliseconds);
    qint64 interval() const { return m_interval; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// True when the timer will actually fire: enabled with an interval above 0.
    bool isArmed() const { return m_timer.isActive(); }

signals:
    /// The timer event.
    void Timer();

private:
    void rearm();

    QTimer m_timer;
    qint64 m_interval = 0;
    bool m_enabled = false;
};

} // namespace kestrova
