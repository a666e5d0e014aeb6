#pragma once

#include "core/Profile.h"
#include "core/SerialDate.h"

#include <QString>

#include <optional>

namespace kestrova {

class SettingsStore;

/// The largest count of seconds to the target: 2^31 - 1.
inline constexpr qint32 MaxSpanSeconds = 2147483647;

/// The active profile as the running program uses it.
struct ActiveSettingsRecord
{
    QString TitlebarText;
    QString TitleText;
    qint32 UpdateTime = 0; ///< milliseconds
    SerialDate TargetDate = 0; ///< after the 68-year rule
    QString AlarmText;
    QString TimerSection;
    SerialDate DateThen = 0; ///< as stored or typed, before the rule
    qint16 Startup = 0;
    /// The moment a time from now ends, where one gave the target; it counts only while it
    /// still names TargetDate (see TargetInstant).
    std::optional<Instant> TargetMoment;
    /// The moment a snooze of this target ends: the window counts to it, the target stays.
    std::optional<Instant> SnoozeUntil;
};

namespace modGlobal {
/// The process-wide active profile; texts empty and numbers 0 until loaded.
extern ActiveSettingsRecord ActiveSettings;
} // namespace modGlobal

/// Fills modGlobal::ActiveSettings from the store, with the start-up defaults
/// and the 68-year rule. Never writes to the store.
/// `clock` gives the present the rule measures from.
void LoadActiveSettings(const SettingsStore &store, const Clock &clock);

/// The instant the active timer's alarm is due: a snooze's end while one runs, else the target's.
Instant ActiveTargetInstant(const ActiveSettingsRecord &settings);

struct LimitedDate
{
    SerialDate date;
    bool limited;
};

/// The 68-year rule: a date whose calendar year is more than 68 years from
/// the present year (by `clock`) becomes now + MaxSpanSeconds.
LimitedDate LimitTargetDate(SerialDate date, const Clock &clock);
/// The same, against `now` already read from the clock.
LimitedDate LimitTargetDate(SerialDate date, Instant now);

} // namespace kestrova
