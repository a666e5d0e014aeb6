#include "core/modGlobal.h"

#include "core/Conversions.h"
#include "core/SettingsStore.h"

#include <cstdlib>

namespace kestrova {

namespace modGlobal {
ActiveSettingsRecord ActiveSettings;
} // namespace modGlobal

// A stored value that does not convert is read as if it were absent: the
// program would otherwise have no usable number or date to start with. The
// defaults themselves always convert.
qint16 ReadStartup(const SettingsStore &store)
{
    if (const auto stored = store.find(keys::Options, keys::Startup)) {
        if (const auto value = ToInt16(*stored))
            return *value;
    }
    return ToInt16(defaults::Startup).value_or(0);
}

qint32 ReadUpdateTime(const SettingsStore &store, const QString &section)
{
    if (const auto stored = store.find(section, keys::UpdateTime)) {
        if (const auto value = FloorToInt32(*stored))
            return *value;
    }
    return FloorToInt32(defaults::UpdateTime).value_or(1000);
}

SerialDate ReadDateThen(const SettingsStore &store, const QString &section)
{
    if (const auto stored = store.find(section, keys::DateThen)) {
        if (const auto value = ParseDateText(*stored))
            return *value;
    }
    return ParseDateText(defaults::DateThen).value_or(SerialFromParts(2038, 1, 1));
}

void LoadActiveSettings(const SettingsStore &store)
{
    auto &active = modGlobal::ActiveSettings;
    active.Startup = ReadStartup(store);
    active.TimerSection = store.read(keys::Options, keys::Timer, defaults::Timer);
    active.TitlebarText
        = store.read(active.TimerSection, keys::TitlebarText, defaults::TitlebarTextLoad);
    active.TitleText = store.read(active.TimerSection, keys::TitleText, defaults::TitleText);
    active.AlarmText = store.read(active.TimerSection, keys::AlarmText, defaults::AlarmText);
    active.UpdateTime = ReadUpdateTime(store, active.TimerSection);
    active.DateThen = ReadDateThen(store, active.TimerSection);
    const LimitedDate limited = LimitTargetDate(active.DateThen);
    if (limited.limited)
        active.TargetDate = limited.date;
    else
        active.TargetDate = ReadDateThen(store, active.TimerSection);
}

LimitedDate LimitTargetDate(SerialDate date)
{
    const Instant now = CurrentDateTime();
    if (std::abs(YearOf(date) - YearOf(SerialFromInstant(now))) > 68)
        return {AddSeconds(now, MaxSpanSeconds), true};
    return {date, false};
}

} // namespace kestrova
