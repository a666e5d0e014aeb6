#include "core/RepeatRule.h"

#include <QDate>
#include <QList>
#include <QTime>

#include <array>
#include <cmath>

namespace kestrova {

namespace {

using Frequency = RepeatRule::Frequency;

// Longer texts are no rule; the bound keeps a damaged store line cheap to refuse.
constexpr qsizetype MaxRuleLength = 200;

struct DayName
{
    QStringView shortName;
    QStringView longName;
};

// Monday first, as the weekday bits are.
constexpr std::array<DayName, 7> DayNames = {{
    {u"mon", u"monday"},
    {u"tue", u"tuesday"},
    {u"wed", u"wednesday"},
    {u"thu", u"thursday"},
    {u"fri", u"friday"},
    {u"sat", u"saturday"},
    {u"sun", u"sunday"},
}};

QStringView trimmed(QStringView text)
{
    return text.trimmed();
}

std::optional<int> weekdayBit(QStringView word)
{
    for (std::size_t i = 0; i < DayNames.size(); ++i) {
        if (word == DayNames[i].shortName || word == DayNames[i].longName)
            return int(i);
    }
    return std::nullopt;
}

/// "3d" or "2 w": the count and its unit, the count in ASCII digits from 1 to the limit.
std::optional<RepeatRule> parseEvery(QStringView item)
{
    if (item.isEmpty())
        return std::nullopt;
    const QChar unit = item.back();
    const QStringView digits = trimmed(item.chopped(1));
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int count = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        count = count * 10 + (c.unicode() - u'0');
    }
    if (count < 1 || count > MaxRepeatInterval)
        return std::nullopt;
    RepeatRule rule;
    rule.interval = count;
    if (unit == u'd')
        rule.frequency = Frequency::EveryDays;
    else if (unit == u'w')
        rule.frequency = Frequency::EveryWeeks;
    else
        return std::nullopt;
    return rule;
}

// A target's calendar date and wall-clock time of day.
struct WallDate
{
    QDate date;
    QTime time;
};

const QDate SerialDay0(1899, 12, 30);
// The calendar range the date texts accept.
const QDate FirstDay(100, 1, 1);
const QDate LastDay(9999, 12, 31);

std::optional<WallDate> wallDateOf(SerialDate serial)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    // Well beyond the calendar range either way; the dates are checked below.
    if (std::fabs(serial) > 4.0e6)
        return std::nullopt;
    // The OLE convention: the whole part counts days, the fraction always runs
    // forward from that day's midnight, also before day 0.
    const double whole = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - whole) * 86400);
    if (seconds > 86399)
        seconds = 86399;
    const QDate date = SerialDay0.addDays(qint64(whole));
    if (!date.isValid() || date < FirstDay || date > LastDay)
        return std::nullopt;
    return WallDate {date, QTime(0, 0).addSecs(int(seconds))};
}

/// The day `day` of the month, or the month's last day when it is shorter.
QDate clampedDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return first.addDays(std::min(day, first.daysInMonth()) - 1);
}

/// The rule's first date on or after `from`, for a target on `targetDate`;
/// an invalid date when there is none.
QDate firstDateFrom(const RepeatRule &rule, QDate targetDate, QDate from)
{
    switch (rule.frequency) {
    case Frequency::Never:
        return {};
    case Frequency::Daily:
        return from;
    case Frequency::Weekly: {
        const int mask = rule.weekdays ? rule.weekdays : 1 << (targetDate.dayOfWeek() - 1);
        for (int k = 0; k < 7; ++k) {
            const QDate day = from.addDays(k);
            if (mask & (1 << (day.dayOfWeek() - 1)))
                return day;
        }
        return {};
    }
    case Frequency::EveryDays:
    case Frequency::EveryWeeks: {
        const qint64 step
            = rule.frequency == Frequency::EveryWeeks ? 7LL * rule.interval : qint64(rule.interval);
        const qint64 gap = targetDate.daysTo(from);
        const qint64 steps = gap <= 0 ? 0 : (gap + step - 1) / step;
        return targetDate.addDays(steps * step);
    }
    case Frequency::Monthly: {
        QDate day = clampedDay(from.year(), from.month(), targetDate.day());
        if (day < from) {
            const QDate next = from.addMonths(1);
            day = clampedDay(next.year(), next.month(), targetDate.day());
        }
        return day;
    }
    case Frequency::MonthlyLast:
        return QDate(from.year(), from.month(), from.daysInMonth());
    case Frequency::Yearly: {
        const auto inYear = [&](int year) {
            if (targetDate.month() == 2 && targetDate.day() == 29 && !QDate::isLeapYear(year))
                return rule.leapDay == RepeatRule::LeapDay::Mar1 ? QDate(year, 3, 1)
                                                                 : QDate(year, 2, 28);
            return QDate(year, targetDate.month(), targetDate.day());
        };
        QDate day = inYear(from.year());
        if (day < from)
            day = inYear(from.year() + 1);
        return day;
    }
    }
    return {};
}

} // namespace

std::optional<RepeatRule> ParseRepeatRule(QStringView text)
{
    if (text.size() > MaxRuleLength)
        return std::nullopt;
    const QString lower = trimmed(text).toString().toLower();
    const qsizetype colon = lower.indexOf(u':');
    const QStringView head
        = trimmed(colon < 0 ? QStringView(lower) : QStringView(lower).left(colon));
    const bool hasTail = colon >= 0;
    const QStringView tail = hasTail ? trimmed(QStringView(lower).mid(colon + 1)) : QStringView();

    RepeatRule rule;
    if (!hasTail) {
        if (head == u"never")
            return rule;
        if (head == u"daily")
            rule.frequency = Frequency::Daily;
        else if (head == u"weekly")
            rule.frequency = Frequency::Weekly;
        else if (head == u"monthly")
            rule.frequency = Frequency::Monthly;
        else if (head == u"monthly-last")
            rule.frequency = Frequency::MonthlyLast;
        else if (head == u"yearly")
            rule.frequency = Frequency::Yearly;
        else
            return std::nullopt;
        return rule;
    }

    if (head == u"weekly") {
        rule.frequency = Frequency::Weekly;
        for (const QStringView item : tail.split(u',')) {
            const auto bit = weekdayBit(trimmed(item));
            if (!bit)
                return std::nullopt;
            rule.weekdays |= quint8(1 << *bit);
        }
        return rule;
    }
    if (head == u"yearly") {
        rule.frequency = Frequency::Yearly;
        if (tail == u"feb28")
            rule.leapDay = RepeatRule::LeapDay::Feb28;
        else if (tail == u"mar1")
            rule.leapDay = RepeatRule::LeapDay::Mar1;
        else
            return std::nullopt;
        return rule;
    }
    if (head == u"every")
        return parseEvery(tail);
    return std::nullopt;
}

RepeatRule RepeatRuleFromText(QStringView text)
{
    return ParseRepeatRule(text).value_or(RepeatRule {});
}

QString FormatRepeatRule(const RepeatRule &rule)
{
    switch (rule.frequency) {
    case Frequency::Never:
        break;
    case Frequency::Daily:
        return QStringLiteral("daily");
    case Frequency::Weekly: {
        if (!rule.weekdays)
            return QStringLiteral("weekly");
        QStringList days;
        for (std::size_t i = 0; i < DayNames.size(); ++i) {
            if (rule.weekdays & (1 << i))
                days.append(DayNames[i].shortName.toString());
        }
        return QStringLiteral("weekly:") + days.join(u',');
    }
    case Frequency::Monthly:
        return QStringLiteral("monthly");
    case Frequency::MonthlyLast:
        return QStringLiteral("monthly-last");
    case Frequency::Yearly:
        return rule.leapDay == RepeatRule::LeapDay::Mar1 ? QStringLiteral("yearly:mar1")
                                                         : QStringLiteral("yearly");
    case Frequency::EveryDays:
        return QStringLiteral("every:") + QString::number(rule.interval) + u'd';
    case Frequency::EveryWeeks:
        return QStringLiteral("every:") + QString::number(rule.interval) + u'w';
    }
    return QStringLiteral("never");
}

std::optional<SerialDate> NextOccurrence(const RepeatRule &rule, SerialDate target, Instant after)
{
    if (!rule.repeats())
        return std::nullopt;
    if (rule.interval < 1 || rule.interval > MaxRepeatInterval)
        return std::nullopt;
    const std::optional<WallDate> start = wallDateOf(target);
    if (!start)
        return std::nullopt;
    if (InstantFromSerial(target) > after)
        return target;

    const auto serialOn = [&](QDate day) {
        return SerialFromParts(day.year(), day.month(), day.day(), start->time.hour(),
            start->time.minute(), start->time.second());
    };
    // No later occurrence names an instant more than a day before its wall-clock date, so
    // the search starts two days before `after`'s date, and never on the target's own day.
    QDate from = start->date.addDays(1);
    if (const std::optional<WallDate> now = wallDateOf(SerialFromInstant(after))) {
        if (now->date.addDays(-2) > from)
            from = now->date.addDays(-2);
    } else if (SerialFromInstant(after) > target) {
        return std::nullopt; // `after` lies beyond the calendar's end
    }
    // Each step passes one occurrence; from two days back only a few can lie at or before `after`.
    for (int steps = 0; steps < 64; ++steps) {
        const QDate day = firstDateFrom(rule, start->date, from);
        if (!day.isValid() || day > LastDay)
            return std::nullopt;
        const SerialDate serial = serialOn(day);
        if (InstantFromSerial(serial) > after)
            return serial;
        from = day.addDays(1);
    }
    return std::nullopt;
}

} // namespace kestrova
