#pragma once

#include "core/Profile.h"
#include "core/SerialDate.h"
#include "core/TimerControl.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <optional>

namespace kestrova {

class Clock;
class SettingsStore;

/// What a timer is doing, as the list and the tray's Timers menu say it.
enum class TimerState {
    Idle, ///< no target ahead, nothing showing
    Counting, ///< a target ahead
    Ringing, ///< its alarm was announced and has not been dismissed
    Snoozed, ///< counting to the end of a snooze; the target stays
};
/// "idle", "counting", "ringing", "snoozed".
QString TimerStateName(TimerState state);

/// The ten timers as the running program knows them: their profiles and targets read from the
/// store, which of them is selected, and which target each has announced. One tick a second
/// looks at all of them while any has a target to reach and says which has come due; nothing
/// ticks while none has.
///
/// Every way of changing a timer from outside the options dialog writes through it (the control
/// interface, the notification's actions, the tray's Timers menu), and the dialog's Apply, OK
/// and import are followed by reload(); the window and the desktop integration listen to its
/// signals instead of being told to refresh.
///
/// The selected timer's alarm belongs to the window (the alarm display, Reset); the model only
/// keeps, through announceSelected(), that its notification and sound come once per target.
class CountdownModel : public QObject
{
    Q_OBJECT
public:
    /// One timer of the ten.
    struct Timer
    {
        QString section;
        /// As the window reads the timer it counts, with its defaults.
        Profile profile;
        /// The target counted to: the stored date after the 68-year rule.
        SerialDate target = 0;
        /// Its target is one of the user's: the store holds a date for it. A timer never set
        /// counts to the default date, which nobody waits for: it neither rings nor is listed
        /// unless the window shows it.
        bool set = false;
        /// The instant it is reached: the stored moment of a time from now while it still
        /// names the target, else the instant the target names.
        Instant reachedAt;
        /// The stored Announced key: absent, empty, or the target last announced.
        std::optional<QString> announced;
        /// Whether this target is to ring when it comes: it was ahead when the model saw it,
        /// or it passed while the program was not running after it was set.
        bool armed = false;
        /// Its alarm was announced this run and not dismissed since.
        bool ringing = false;
        /// Where a snooze runs: the moment it rings again. The target stays as it is.
        std::optional<Instant> snoozeUntil;
        /// The minutes of its heads-up, 0 for none.
        int headsUpMinutes = 0;
        /// Whether the heads-up of this target has been given (the stored HeadsUpGiven key
        /// names it), in this run or an earlier one.
        bool headsUpGiven = false;
    };

    CountdownModel(SettingsStore &store, const Clock &clock, QObject *parent = nullptr);

    /// Reads the ten timers and the selection, as at start. A timer other than the selected one
    /// whose target passed while the program was not running, and changed since it last rang,
    /// is reported once by missedAtStart(); one that was past already when first seen stays
    /// silent. Starts the tick when any timer counts.
    void load();
    /// Reads the store again after the options dialog or an import wrote it. A timer whose
    /// stored values differ is reported by timerChanged(); a new target that is already past
    /// is taken as seen, not rung.
    void reload();

    const Timer &timer(int position) const { return m_timers.at(size_t(position)); }
    /// The selected timer's position, or -1 when "Options"/"Timer" names another section.
    int selected() const;
    /// The section "Options"/"Timer" names.
    const QString &selectedSection() const { return m_selectedSection; }

    TimerState state(int position, Instant now) const;
    /// Real seconds to the target, or to a snooze's end while one runs, at `now`; 0 once reached.
    qint64 secondsLeft(int position, Instant now) const;
    /// The positions of the timers with a target ahead or an alarm showing, in order.
    QList<int> liveTimers(Instant now) const;

    using Result = TimerCommands::Result;
    /// Sets a timer's target (-1: the selected one) from a text of the date box, and the parts
    /// of its schedule that `schedule` changes.
    Result setTarget(const QString &when, int position, const ScheduleChange &schedule = {});
    /// A timer (-1: the selected one) rings again `minutes` from now; its alarm is over, and
    /// its target and repeat stay as they are.
    Result snooze(qint64 minutes, int position);
    /// Makes the timer at `position` the selected one, saved as Apply saves it.
    Result select(int position);
    /// The alarm of a timer (-1: the selected one) is over: it no longer rings, and a snooze it
    /// waits for is off.
    void dismiss(int position);
    /// The alarm of a timer (-1: the selected one) is no longer shown: it no longer rings. A
    /// snooze asked for stays.
    void silence(int position);
    /// The selected timer's alarm was reset (the window's Reset, the notification's, the bus's):
    /// it no longer rings, and a repeating one moves on to its next occurrence.
    void resetSelected();

    /// The selected timer's alarm is up for `target`: true, and remembered in the store, when
    /// its notification and sound are due; false when this target was announced already, in
    /// this run or an earlier one. A snooze that has run out is due once, and is over.
    bool announceSelected(SerialDate target);

    /// One look at every timer: each other than the selected one whose armed target or snooze
    /// has come is announced and reported by timerDue(); each whose heads-up has come, the
    /// selected one too, is reported by headsUpDue().
    void tick();
    /// Whether the tick runs: while a timer other than the selected one waits for its target or
    /// a snooze, or any timer for its heads-up.
    bool isTicking() const { return m_tick.isActive(); }

    /// The ten timers as kestrova-cli list --json prints them, with each one's state and
    /// seconds left.
    QByteArray listJson() const;

signals:
    /// A timer's stored values or state changed.
    void timerChanged(int position);
    /// The timer the window counts down changed through the model (a target set from outside,
    /// a snooze, another timer selected): the active record holds it, and the window shows it.
    void activeChanged();
    /// A timer other than the selected one reached its target or the end of its snooze; it
    /// has been announced.
    void timerDue(int position);
    /// A timer's heads-up is due: `secondsLeft` real seconds before its target. Once per target.
    void headsUpDue(int position, qint64 secondsLeft);
    /// At start: the timers whose targets passed while the program was not running.
    void missedAtStart(const QList<int> &positions);

private:
    Timer read(int position, Instant now) const;
    /// Whether the stored Announced key names `target`.
    static bool names(const std::optional<QString> &announced, SerialDate target);
    /// Writes the Announced key of `position`; false when the store refused.
    bool remember(const QString &section, const QString &value);
    /// After a change of the store: the timer at `position` read again, and a new target
    /// seen as ahead (armed, its Announced key emptied) or past
    /// (silent). Any alarm of the old target is over, and so is a snooze of it.
    void refresh(int position, Instant now);
    int positionOf(int position) const;
    /// A repeating timer whose alarm has been announced moves on to its next occurrence after
    /// `now`, saved as Apply saves it; an alarm it shows stays until dismissed. Nothing for a
    /// timer that does not repeat.
    void moveOn(int position, Instant now);
    /// After a target was stored through the model: the timer read again, and the active
    /// record follows when it is the selected one's.
    void targetChanged(const Result &result, Instant now);
    /// The snooze of the timer at `position` is over: taken from the store (a failed write
    /// leaves it to this run) and from the window's record when it is the selected one.
    void endSnooze(int position);
    /// The instant the timer next rings: its snooze's end while one runs, else its target.
    static Instant dueAt(const Timer &timer);
    /// Whether the heads-up of the timer is waiting to be given.
    bool headsUpPending(int position, Instant now) const;
    void scheduleTick();

    SettingsStore &m_store;
    const Clock &m_clock;
    std::array<Timer, ProfileCount> m_timers;
    QString m_selectedSection;
    /// The one wake-up, a little after each second while any timer waits.
    QTimer m_tick;
};

} // namespace kestrova
