#pragma once

// What a timer does around its target besides counting down to it: whether the
// target comes back (a repeat rule) and how many minutes before it a heads-up
// is given. Both are keys of the timer's section beside the profile's fields.
// They have no box among the options dialog's written fields, and the export
// writes each only when it is set, so a timer without them exports exactly as
// before.

#include "core/RepeatRule.h"
#include "core/SettingsBacking.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace kestrova {

class SettingsStore;

namespace keys {
inline const QString Repeat = QStringLiteral("Repeat");
inline const QString HeadsUp = QStringLiteral("HeadsUp");
/// The target whose heads-up the program last gave, as a date text, so that a restart does
/// not give it again. Kept as Announced is: the settings file neither writes nor reads it.
inline const QString HeadsUpGiven = QStringLiteral("HeadsUpGiven");
} // namespace keys

/// The most minutes ahead a heads-up may come: one day.
inline constexpr int MaxHeadsUpMinutes = 1440;

struct TimerSchedule
{
    RepeatRule repeat;
    /// Minutes before the target, 0 for no heads-up.
    int headsUpMinutes = 0;

    friend bool operator==(const TimerSchedule &, const TimerSchedule &) = default;
};

/// Whole minutes from 0 to MaxHeadsUpMinutes in ASCII digits, blanks around
/// ignored; nullopt for anything else.
std::optional<int> ParseHeadsUpMinutes(QStringView text);

/// True for the keys of a timer's schedule.
bool IsTimerScheduleKey(QStringView key);

/// The schedule stored in `section`; an absent, unknown or damaged value is
/// read as none (Never, no heads-up), and nothing else is touched.
TimerSchedule ReadTimerSchedule(const SettingsStore &store, const QString &section);
/// The store texts of `schedule` under `section`.
QList<SettingsEntry> TimerScheduleEntries(const QString &section, const TimerSchedule &schedule);
/// A change to a timer's schedule asked for from outside the options dialog: each part that
/// is nullopt stays as stored.
struct ScheduleChange
{
    std::optional<RepeatRule> repeat;
    std::optional<int> headsUpMinutes;

    bool isEmpty() const { return !repeat && !headsUpMinutes; }
};
/// The store texts that make `change` in `section`, nothing for the parts that stay.
QList<SettingsEntry> ScheduleChangeEntries(const QString &section, const ScheduleChange &change);

/// The lines the export writes for `section`'s schedule: only what is set.
QList<SettingsEntry> TimerScheduleExportEntries(const SettingsStore &store, const QString &section);

} // namespace kestrova

namespace kestrova {

/// The target a timer moves on to once its alarm is over: for a repeating timer
/// the next occurrence after `now`; nullopt when the timer does not repeat or
/// has no later occurrence, and the target stays.
std::optional<SerialDate> NextTarget(const TimerSchedule &schedule, SerialDate target, Instant now);

/// The target as lists show it: for a repeating timer whose target has passed,
/// the next occurrence at or after `now`; otherwise the target itself.
SerialDate UpcomingTarget(const TimerSchedule &schedule, SerialDate target, Instant now);

/// The instant the heads-up is due, or nullopt for a timer without one.
std::optional<Instant> HeadsUpAt(const TimerSchedule &schedule, SerialDate target);

/// What the heads-up says is left: "1 minute left", "1 hour 30 minutes left", "1 day left";
/// whole minutes, rounded up, so that a heads-up given a few seconds late still names its time.
QString HeadsUpTimeLeft(qint64 secondsLeft);

} // namespace kestrova
