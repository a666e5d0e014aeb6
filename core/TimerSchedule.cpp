#include "core/TimerSchedule.h"

#include "core/SettingsStore.h"

namespace kestrova {

std::optional<int> ParseHeadsUpMinutes(QStringView text)
{
    const QStringView digits = text.trimmed();
    // More than four digits is more than a day, whatever they say.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int minutes = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        minutes = minutes * 10 + (c.unicode() - u'0');
    }
    if (minutes > MaxHeadsUpMinutes)
        return std::nullopt;
    return minutes;
}

bool IsTimerScheduleKey(QStringView key)
{
    return key == keys::Repeat || key == keys::HeadsUp;
}

TimerSchedule ReadTimerSchedule(const SettingsStore &store, const QString &section)
{
    TimerSchedule schedule;
    if (const auto stored = store.find(section, keys::Repeat))
        schedule.repeat = RepeatRuleFromText(*stored);
    if (const auto stored = store.find(section, keys::HeadsUp))
        schedule.headsUpMinutes = ParseHeadsUpMinutes(*stored).value_or(0);
    return schedule;
}

QList<SettingsEntry> TimerScheduleEntries(const QString &section, const TimerSchedule &schedule)
{
    return {
        {section, keys::Repeat, FormatRepeatRule(schedule.repeat)},
        {section, keys::HeadsUp, QString::number(schedule.headsUpMinutes)},
    };
}

QList<SettingsEntry> TimerScheduleExportEntries(const SettingsStore &store, const QString &section)
{
    const TimerSchedule schedule = ReadTimerSchedule(store, section);
    QList<SettingsEntry> entries;
    if (schedule.repeat.repeats())
        entries.append({section, keys::Repeat, FormatRepeatRule(schedule.repeat)});
    if (schedule.headsUpMinutes > 0)
        entries.append({section, keys::HeadsUp, QString::number(schedule.headsUpMinutes)});
    return entries;
}

} // namespace kestrova
