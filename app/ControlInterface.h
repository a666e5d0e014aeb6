#pragma once

#include "core/Refusal.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>

#include <functional>

namespace kestrova {

class RunningControl;

/// The running copy's interface on the session bus, org.kestrova.Kestrova at
/// /org/kestrova/Kestrova: bring the window up, read and change the timers, and hear of
/// changes and alarms. A refused value is an error named after the refusal, carrying the
/// program's own message. Every call is answered at once: none waits for the user.
class ControlInterface : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrova.Kestrova")
public:
    /// `bringUp` answers BringUp; the other methods need a control set with setControl().
    ControlInterface(QObject *parent, QDBusConnection bus, std::function<bool()> bringUp);

    /// The control the methods act through; nullptr (before the window exists) makes them
    /// answer with org.kestrova.Kestrova.Error.NotReady.
    void setControl(RunningControl *control);

public slots:
    /// Brings the window up; false when this copy is ending.
    bool BringUp();
    /// The active timer as `kestrova-cli remaining --json` prints it.
    QString Remaining(const QDBusMessage &message);
    /// The ten timers as `kestrova-cli list --json` prints them, with each one's state
    /// (counting, ringing, snoozed, idle) and seconds left.
    QString List(const QDBusMessage &message);
    /// Sets a timer's target (-1: the active one) from a text of the date box; the stored
    /// date text.
    QString SetTarget(const QString &when, int timer, const QDBusMessage &message);
    /// SetTarget with the timer's repeat rule (empty: left as it is) and heads-up in minutes
    /// (-1: left as it is, 0: none).
    QString SetTargetRepeating(const QString &when, int timer, const QString &repeat, int heads_up,
        const QDBusMessage &message);
    void SelectTimer(int timer, const QDBusMessage &message);
    /// Silences the alarm, as the window's Reset button.
    void Reset(const QDBusMessage &message);
    /// Silences a timer's alarm (-1: the active one, as Reset).
    void ResetTimer(int timer, const QDBusMessage &message);
    /// The active timer rings again `minutes` from now, its target kept; the alarm is cleared.
    void Snooze(uint minutes, const QDBusMessage &message);
    /// A timer (-1: the active one) rings again `minutes` from now, its target kept; its alarm
    /// is over.
    void SnoozeTimer(uint minutes, int timer, const QDBusMessage &message);

signals:
    /// A timer or the choice of the active one changed.
    void Changed();
    /// A timer's target was reached and announced: its number (0 to 9; -1 for a section
    /// outside the ten) and its alarm text.
    void AlarmDue(int timer, const QString &alarm_text);

private:
    /// The control, or nullptr after answering the call with an error.
    RunningControl *control(const QDBusMessage &message);
    void refuse(const QDBusMessage &message, const Refused &refused);

    QDBusConnection m_bus;
    std::function<bool()> m_bringUp;
    RunningControl *m_control = nullptr;
};

} // namespace kestrova
