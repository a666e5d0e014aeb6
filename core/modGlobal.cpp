/*
 * Holds the process-wide active profile and fills it from the store. LoadActiveSettings reads the
 * section first, because the profile, target moment and snooze are all read from that section. It
 * then derives TargetDate from DateThen by the 68-year rule. ActiveTargetInstant picks the moment
 * the window counts to.
 */
#include "core/modGlobal.h"

#include "core/ProfileFields.h"
#include "core/SettingsStore.h"
#include "core/TargetMoment.h"

#include <cstdlib>

namespace kestrova {

namespace modGlobal {
ActiveSettingsRecord ActiveSettings;
} // namespace modGlobal

void LoadActiveSettings(const SettingsStore &store, const Clock &clock)
{
    auto &active = modGlobal::ActiveSettings;
    active.Startup = ReadStartup(store);
    active.TimerSection = ReadProfileSection(store);
    const Profile profile = ReadProfile(store, active.TimerSection, ReadSite::StartupLoad);
    SetActiveProfile(active, profile);
    active.DateThen = profile.DateThen;
    // Unlimited, the target is the stored date itself.
    active.TargetDate = LimitTargetDate(active.DateThen, clock).date;
    active.TargetMoment = ReadTargetMoment(store, active.TimerSection);
    // The snooze is read against DateThen, the date as stored, not the limited TargetDate.
    active.SnoozeUntil = ReadSnooze(store, active.TimerSection, active.DateThen);
}

Instant ActiveTargetInstant(const ActiveSettingsRecord &settings)
{
    // A running snooze takes precedence; the target's instant counts only once no snooze is
    // stored.
    if (settings.SnoozeUntil)
        return *settings.SnoozeUntil;
    return TargetInstant(settings.TargetDate, settings.TargetMoment);
}

LimitedDate LimitTargetDate(SerialDate date, const Clock &clock)
{
    // The clock is read once here, so the rule measures from a single present.
    return LimitTargetDate(date, CurrentDateTime(clock));
}

LimitedDate LimitTargetDate(SerialDate date, Instant now)
{
    // Only calendar years are compared, in both directions. A date 69 years in the past is also
    // replaced, and it becomes a moment in the future.
    if (std::abs(YearOf(date) - YearOf(SerialFromInstant(now))) > 68)
        return {AddSeconds(now, MaxSpanSeconds), true};
    return {date, false};
}

} // namespace kestrova
