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
/// The lines the export writes for `section`'s schedule: only what is set.
QList<SettingsEntry> TimerScheduleExportEntries(const SettingsStore &store, const QString &section);

} // namespace kestrova
