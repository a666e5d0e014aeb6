#pragma once

#include "core/SerialDate.h"
#include "core/TimerControl.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace kestrova {

class Clock;
class SettingsStore;

/// The running copy's side of a change asked for from outside the options dialog (the
/// control interface on the bus, the notification's snooze): the store written as
/// kestrova-cli writes it, then the window shown the change at once, as Apply would.

class RunningControl : public QObject
{
    Q_OBJECT
public:
    /// What the window does for a change; each may be left empty.
    struct Window
    {
        /// Whether the window is loaded and not yet unloaded: before the load the settings
        /// are not read yet, and they are read after any change made then.
        std::function<bool()> ready;
        /// Shows the active timer again at once: the alarm cleared, one tick, the update
        /// timer running; as when the window becomes active.
        std::function<void()> refresh;
        /// What the window's Reset button does while the alarm shows.
        std::function<void()> resetAlarm;
        /// An open options dialog showing the timer at `position` shows `date` in its box.
        std::function<void(int position, SerialDate date)> showTarget;
        /// Tells the user, in a box titled `title`, that a change nobody waits an answer for
        /// (the notification's snooze) was not made.
        std::function<void(const QString &title, const QString &text)> sayNotMade;
        /// Whether the options dialog is open: its slider and OK choose the active timer then.
        std::function<bool()> optionsOpen;
    };

    RunningControl(SettingsStore &store, const Clock &clock, Window window);

    using Result = TimerCommands::Result;
    /// SetTarget: timer -1 is the active one.
    /// SetTargetRepeating: also the repeat (empty: as stored) and heads-up (-1: as stored).
    Result setTarget(
        const QString &when, int timer, const QString &repeat = {}, qint64 headsUp = -1);
    /// Refused while the options dialog is open: the user chooses the timer there.
    Result selectTimer(int timer);
    Result snooze(qint64 minutes);
    /// The alarm notification's "Snooze 5 min". Nobody waits for its answer, so a snooze the
    /// store could not take is told to the user, and the alarm stays as it is.
    void snoozeAlarm();
    void reset();

    /// The --remaining --json object of the timer the window counts down.
    QByteArray remainingJson() const;
    /// The ten timers, as kestrova-cli list --json prints them.
    QByteArray listJson() const;

signals:
    /// A timer or the choice of the active one changed.
    void changed();

private:
    /// After a target was stored: the window and an open dialog show it.
    void shown(const Result &result);
    bool windowReady() const { return !m_window.ready || m_window.ready(); }

    SettingsStore &m_store;
    const Clock &m_clock;
    Window m_window;
};

} // namespace kestrova
