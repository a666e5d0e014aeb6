/*
 * Reads, writes and exports a timer's repeat rule and heads-up minutes, and works out the moments
 * that follow from them. ReadTimerSchedule parses both keys leniently, and three writers produce
 * store entries from it: TimerScheduleEntries writes both keys, ScheduleChangeEntries writes only
 * the parts a change holds, and TimerScheduleExportEntries writes only the parts that are set.
 * NextTarget and UpcomingTarget both pass the rule to NextOccurrence and differ only in the
 * instant they ask from. HeadsUpAt and HeadsUpTimeLeft give when the heads-up is due and what it
 * says.
 */
#include "core/TimerSchedule.h"

#include "core/RemainingTime.h"
#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace kestrova {

std::optional<int> ParseHeadsUpMinutes(QStringView text)
{
    // Blanks around the digits are dropped first, so " 15 " parses as 15.
    const QStringView digits = text.trimmed();
    // More than four digits is more than a day, whatever they say.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int minutes = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The four-digit cap keeps this under 10000, so the int cannot overflow; leading zeros are
        // accepted, so "0090" gives 90.
        minutes = minutes * 10 + (c.unicode() - u'0');
    }
    // Four digits can still be too many, so "1500" is refused here after passing the digit check.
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
    // Both keys are written even for Never and 0, so the written section overrides whatever it
    // held before.
    return {
        {section, keys::Repeat, FormatRepeatRule(schedule.repeat)},
        {section, keys::HeadsUp, QString::number(schedule.headsUpMinutes)},
    };
}

QList<SettingsEntry> ScheduleChangeEntries(const QString &section, const ScheduleChange &change)
{
    QList<SettingsEntry> entries;
    if (change.repeat)
        entries.append({section, keys::Repeat, FormatRepeatRule(*change.repeat)});
    // This tests whether the optional holds a value, not the value itself, so a change to 0 still
    // writes "0" and clears the heads-up.
    if (change.headsUpMinutes)
        entries.append({section, keys::HeadsUp, QString::number(*change.headsUpMinutes)});
    return entries;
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

namespace kestrova {

std::optional<SerialDate> NextTarget(const TimerSchedule &schedule, SerialDate target, Instant now)
{
    return NextOccurrence(schedule.repeat, target, now);
}

SerialDate UpcomingTarget(const TimerSchedule &schedule, SerialDate target, Instant now)
{
    // "At or after now": an occurrence due this very second is still the one to show.
    return NextOccurrence(schedule.repeat, target, Instant {now.secondsSinceEpoch - 1})
        .value_or(target);
}

std::optional<Instant> HeadsUpAt(const TimerSchedule &schedule, SerialDate target)
{
    if (schedule.headsUpMinutes <= 0)
        return std::nullopt;
    // The 60LL keeps the product in 64 bits; a 15-minute heads-up comes 900 seconds before the
    // target's instant.
    return Instant {InstantFromSerial(target).secondsSinceEpoch - schedule.headsUpMinutes * 60LL};
}

QString HeadsUpTimeLeft(qint64 secondsLeft)
{
    // Rounding up means 61 seconds names 2 minutes, and 0 or less still names 1. For example, 5430
    // seconds gives (5430 + 59) / 60 = 91 minutes, which splits into 0 days, 1 hour and 31
    // minutes.
    const qint64 minutes = std::max<qint64>(1, (secondsLeft + 59) / 60);
    const qint64 days = minutes / 1440;
    const qint64 hours = minutes / 60 % 24;
    const qint64 rest = minutes % 60;
    QStringList parts;
    // In a translation each count goes through its language's plural forms; the written English
    // keeps its own words.
    const bool translated = CountWordsTranslated();
    const auto add = [&parts, translated](
                         qint64 count, const char *one, const char *many, const char *counted) {
        // Zero parts are left out, so 1440 minutes reads "1 day left" alone.
        if (count <= 0)
            return;
        // The count is passed as n, so the translation picks its language's plural form.
        parts << (translated
                ? QCoreApplication::translate(
                    "kestrova::TimerSchedule", counted, nullptr, int(count))
                : QString::number(count) + u' ' + QLatin1String(count == 1 ? one : many));
    };
    // The macro only marks the text for extraction; the lambda translates it at run time.
    add(days, "day", "days", QT_TRANSLATE_N_NOOP("kestrova::TimerSchedule", "%n day(s)"));
    add(hours, "hour", "hours", QT_TRANSLATE_N_NOOP("kestrova::TimerSchedule", "%n hour(s)"));
    add(rest, "minute", "minutes", QT_TRANSLATE_N_NOOP("kestrova::TimerSchedule", "%n minute(s)"));
    if (!translated)
        return parts.join(u' ') + QStringLiteral(" left");
    //: The time left before a target, as in "2 hours 5 minutes left".
    return QCoreApplication::translate("kestrova::TimerSchedule", "%1 left").arg(parts.join(u' '));
}

} // namespace kestrova
