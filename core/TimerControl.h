#pragma once

#include "core/Refusal.h"
#include "core/SerialDate.h"
#include "core/TimerSchedule.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kestrova {

class SettingsStore;

/// The date box's text read at one "now", as the options dialog's Apply reads it: the date it
/// names, and that date within the 68-year rule.
struct TargetReading
{
    /// nullopt when the text names no date.
    std::optional<SerialDate> named;
    /// The named date, limited to 68 years from now.
    SerialDate limited = 0;
    /// InvalidDate or OutOfRange; nullopt when the named date is the target.
    std::optional<Refusal> refusal;
};
TargetReading ReadTargetText(const QString &text, Instant now);

/// A target asked for from outside the options dialog (the command-line tool, the control
/// interface, the notification's snooze), checked as the dialog's Apply checks the date box.
Expected<SerialDate> CheckTargetText(const QString &text, Instant now);
/// Where an accepted text of the date box is a time from now (a duration, "+H:MM"): the moment
/// it ends, which the date alone cannot name inside a repeated hour; nullopt for a date.
std::optional<Instant> MomentOfText(const QString &text, Instant now);
/// The moment `minutes` after `now`, with the 68-year rule.
Expected<SerialDate> CheckSnooze(qint64 minutes, Instant now);

/// The snooze the alarm's notification offers.
inline constexpr qint64 DefaultSnoozeMinutes = 5;

/// Makes `section` the active profile, in one write; false when it could not be written.
bool SaveActiveProfile(SettingsStore &store, const QString &section);

/// What the command-line tool and the running copy's control interface do to the store: the
/// same checks and the same single writes, whoever asks.
class TimerCommands
{
public:
    /// What a command changed.
    struct Change
    {
        /// The stored date text (empty for a selection).
        QString text;
        /// The profile section written.
        QString section;
        /// The target stored (0 for a selection).
        SerialDate date = 0;
        /// The moment stored beside it, where a time from now gave the target.
        std::optional<Instant> moment = std::nullopt;
    };
    using Result = Expected<Change>;

    explicit TimerCommands(SettingsStore &store)
        : m_store(store)
    { }

    /// The section of the timer at `timer` (0 to 9), or the active one for -1; empty for
    /// anything else.
    QString sectionOf(int timer) const;
    /// Sets the target of a timer (-1: the active one) from a text of the date box, and the
    /// parts of its schedule that `schedule` changes, in one write.
    Result setTarget(
        const QString &when, int timer, Instant now, const ScheduleChange &schedule = {});
    /// The active timer rings again `minutes` after now; its target stays.
    Result snooze(qint64 minutes, Instant now);
    /// A timer (-1: the active one) rings again `minutes` after now, in one write of the snooze
    /// beside its target; the target and its repeat stay. The change names the snooze's end
    /// (text, date and moment).
    Result snooze(qint64 minutes, int timer, Instant now);
    /// Makes the timer at `timer` (0 to 9) the active one.
    Result select(int timer);

private:
    Result save(const QString &section, const Expected<SerialDate> &target, Instant now,
        const ScheduleChange &schedule = {}, std::optional<Instant> moment = std::nullopt);

    SettingsStore &m_store;
};

/// A repeat rule and a heads-up given as texts (from the command line or the bus), checked: an
/// empty rule and a heads-up of -1 leave each as stored.
Expected<ScheduleChange> CheckScheduleTexts(const QString &repeat, qint64 headsUpMinutes);

/// What is known of a timer beyond its stored values: its state ("counting", "ringing",
/// "snoozed" or "idle") and its real seconds left, none once reached.
struct TimerStatus
{
    QString state;
    qint64 secondsLeft = 0;
};

/// The ten profiles as one JSON array, one object each: "timer" (0 to 9), "caption",
/// "title", "target", "alarm_text", "interval" (seconds), "active", "repeat" (the rule, or
/// "never"), "heads_up" (minutes, 0 for none), "next" (the target a repeating timer counts
/// to at `now`, else the target), "state" and "seconds_left"; read as the window reads a timer it
/// counts, so that a caption reads as the window shows it. The state comes from `statusOf`
/// where the running program knows it, else from the store alone.
QByteArray ProfileListJson(const SettingsStore &store, Instant now,
    const std::function<TimerStatus(int position)> &statusOf = {});
/// The status of the timer at `position` from the store alone, as a program that is not
/// running sees it: snoozed while a snooze of its target is ahead at `now`, counting while its
/// target is ahead, idle after.
TimerStatus StoredTimerStatus(const SettingsStore &store, int position, Instant now);
/// The same as lines of text: position, "*" for the active one, target, caption and title,
/// separated by tabs; line breaks and tabs in the texts become blanks.
QByteArray ProfileListText(const SettingsStore &store);

} // namespace kestrova
