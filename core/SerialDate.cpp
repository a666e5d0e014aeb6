#include "core/SerialDate.h"

#include "core/DateTextReader.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace kestrova {

namespace {

constexpr qint64 SecondsPerDay = 86400;

// Serial days are kept within a few thousand years either side of the
// accepted calendar range so that every later step stays inside 64 bits.
constexpr double SerialLimit = 5.0e6;
// Instants are kept within twice that range, which every serial date maps into.
constexpr qint64 EpochLimit = qint64(SerialLimit) * 2 * SecondsPerDay;

// Days since 1 January 1970 of a proleptic Gregorian date (after H. Hinnant).
constexpr qint64 daysFromCivil(qint64 year, qint64 month, qint64 day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate
{
    qint64 year;
    int month;
    int day;
};

constexpr CivilDate civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {era * 400 + yearOfEra + (month <= 2 ? 1 : 0), month, day};
}

// Day 0 of the serial count, 30 December 1899, in days since 1970.
constexpr qint64 SerialEpochDays = daysFromCivil(1899, 12, 30);
static_assert(daysFromCivil(2038, 1, 1) - SerialEpochDays == 50406);
static_assert(civilFromDays(daysFromCivil(2106, 1, 20)).day == 20);

// "Wall seconds": local wall-clock time as a plain count of seconds since
// 1 January 1970 00:00:00 wall time, as if no time zone existed.
qint64 wallSecondsFromParts(qint64 year, int month, int day, int hour, int minute, int second)
{
    return daysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
}

// The OLE convention: for negative serials the integer part counts days back
// while the fraction still runs forward from that day's midnight.
qint64 wallSecondsFromSerial(SerialDate date)
{
    if (!std::isfinite(date))
        date = 0;
    date = std::clamp(date, -SerialLimit, SerialLimit);
    const double whole = std::trunc(date);
    const qint64 days = qint64(whole);
    const qint64 seconds = std::llround(std::fabs(date - whole) * SecondsPerDay);
    return (days + SerialEpochDays) * SecondsPerDay + seconds;
}

// Wall seconds as whole days since 1970 and the seconds into that day, the
// days rounded down so that the seconds are never negative.
struct WallDay
{
    qint64 days;
    qint64 seconds;
};

WallDay splitWallSeconds(qint64 wall)
{
    WallDay split {wall / SecondsPerDay, wall % SecondsPerDay};
    if (split.seconds < 0) {
        split.seconds += SecondsPerDay;
        --split.days;
    }
    return split;
}

SerialDate serialFromWallSeconds(qint64 wall)
{
    const WallDay split = splitWallSeconds(wall);
    const qint64 days = split.days - SerialEpochDays;
    const double fraction = double(split.seconds) / SecondsPerDay;
    if (days >= 0)
        return double(days) + fraction;
    return double(days) - fraction;
}

struct WallParts
{
    qint64 year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

WallParts partsFromWallSeconds(qint64 wall)
{
    const WallDay split = splitWallSeconds(wall);
    const CivilDate civil = civilFromDays(split.days);
    const int secs = int(split.seconds);
    return {civil.year, civil.month, civil.day, secs / 3600, secs / 60 % 60, secs % 60};
}

// Offset of local time from UTC at an absolute time, from the system's zone.
qint64 localOffsetAt(qint64 epoch)
{
    const time_t t = time_t(epoch);
    tm fields {};
    if (!localtime_r(&t, &fields))
        return 0;
    return fields.tm_gmtoff;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

qint64 clampEpoch(qint64 epoch)
{
    return std::clamp(epoch, -EpochLimit, EpochLimit);
}

// What tzset() last read: the zone's names and standard offset.
struct ZoneStamp
{
    const char *standardName;
    const char *daylightName;
    long standardOffset;

    friend bool operator==(const ZoneStamp &, const ZoneStamp &) = default;
};

ZoneStamp currentZoneStamp()
{
    return {tzname[0], tzname[1], timezone};
}

// The zone's offsets a day before and a day after one wall-clock day. Where
// they agree the whole day maps with that one offset; that is nearly every
// day, so the few days in use are cached and the zone is rarely consulted.
struct DayOffsets
{
    qint64 day = std::numeric_limits<qint64>::min();
    qint64 before = 0;
    qint64 after = 0;
};

class OffsetCache
{
public:
    const DayOffsets &forDay(qint64 day)
    {
        // Qt re-reads the zone before its own local-time work; when that brings another zone,
        // the offsets kept for the old one no longer hold.
        if (const ZoneStamp zone = currentZoneStamp(); zone != m_zone) {
            m_zone = zone;
            m_entries.fill(DayOffsets {});
        }
        for (const DayOffsets &entry : m_entries) {
            if (entry.day == day)
                return entry;
        }
        DayOffsets &slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        const qint64 dayStart = day * SecondsPerDay;
        slot.day = day;
        slot.before = localOffsetAt(dayStart - SecondsPerDay);
        slot.after = localOffsetAt(dayStart + 2 * SecondsPerDay);
        return slot;
    }

    /// Called with each clock reading: once for each second of readings (and whenever another
    /// clock is read), asks the clock whether the zone changed, and if so has the C library read
    /// it again and forgets the offsets. Two zones may share names and standard offset (Berlin
    /// and Paris) but not their rules, so the cache is emptied whatever the names say. The first
    /// reading of a clock counts as a change: what came before it is not known.
    void followZone(const Clock &clock, Instant now)
    {
        const bool sameClock = m_clock == &clock;
        if (sameClock && now.secondsSinceEpoch == m_askedSecond)
            return;
        m_clock = &clock;
        m_askedSecond = now.secondsSinceEpoch;
        const quint64 generation = clock.zoneGeneration();
        if (sameClock && generation == m_generation)
            return;
        m_generation = generation;
        tzset();
        m_zone = currentZoneStamp();
        m_entries.fill(DayOffsets {});
    }

private:
    std::array<DayOffsets, 4> m_entries {};
    std::size_t m_next = 0;
    ZoneStamp m_zone {};
    // The clock last asked, only compared, never followed: a clock read after another one is
    // asked at its first reading.
    const Clock *m_clock = nullptr;
    qint64 m_askedSecond = 0;
    quint64 m_generation = 0;
};

thread_local OffsetCache offsetCache;

// Absolute time (seconds since the Unix epoch) of a local wall-clock time.
// A time repeated when the clocks go back means its first occurrence; a time
// skipped when they go forward means the first moment after the gap.
qint64 epochFromWallSeconds(qint64 wall)
{
    const DayOffsets &offsets = offsetCache.forDay(splitWallSeconds(wall).days);
    if (offsets.before == offsets.after)
        return wall - offsets.before;

    const qint64 early = wall - offsets.before;
    const qint64 late = wall - offsets.after;
    const bool earlyValid = localOffsetAt(early) == offsets.before;
    const bool lateValid = localOffsetAt(late) == offsets.after;
    if (earlyValid && lateValid)
        return std::min(early, late);
    if (earlyValid)
        return early;
    if (lateValid)
        return late;

    // In the gap: the change happened between the two candidates; find the
    // first second that already carries the later offset.
    qint64 low = std::min(early, late);
    qint64 high = std::max(early, late);
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (localOffsetAt(middle) == offsets.after)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

qint64 wallSecondsFromEpoch(qint64 epoch)
{
    return saturatingAdd(epoch, localOffsetAt(epoch));
}

qint32 clampToInt32(qint64 value)
{
    return qint32(std::clamp<qint64>(
        value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

Instant CurrentDateTime(const Clock &clock)
{
    const Instant now = InstantFromDateTime(clock.now());
    offsetCache.followZone(clock, now);
    return now;
}

Instant InstantFromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    // Rounded down also before 1970, so that a reading never runs ahead.
    return {ms / 1000 - (ms % 1000 < 0 ? 1 : 0)};
}

SerialDate SerialFromInstant(Instant instant)
{
    return serialFromWallSeconds(wallSecondsFromEpoch(clampEpoch(instant.secondsSinceEpoch)));
}

Instant InstantFromSerial(SerialDate date)
{
    return {epochFromWallSeconds(wallSecondsFromSerial(date))};
}

SerialDate SerialFromDateTime(const QDateTime &local)
{
    if (!local.isValid())
        return 0;
    const QDateTime wall = local.timeSpec() == Qt::LocalTime ? local : local.toLocalTime();
    const QDate date = wall.date();
    const QTime time = wall.time();
    return serialFromWallSeconds(wallSecondsFromParts(
        date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()));
}

QDateTime DateTimeFromSerial(SerialDate date)
{
    const qint64 wall = wallSecondsFromSerial(date);
    const WallParts parts = partsFromWallSeconds(wall);
    QDateTime local(QDate(int(parts.year), parts.month, parts.day),
        QTime(parts.hour, parts.minute, parts.second), Qt::LocalTime);
    // Qt 6.4 makes a time inside a skipped hour invalid; such a time stands
    // for the first moment after the gap, as in SecondsBetween.
    if (!local.isValid())
        local = QDateTime::fromSecsSinceEpoch(epochFromWallSeconds(wall), Qt::LocalTime);
    return local;
}

SerialDate SerialFromParts(int year, int month, int day, int hour, int minute, int second)
{
    return serialFromWallSeconds(wallSecondsFromParts(year, month, day, hour, minute, second));
}

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<SerialDate> ParseDateText(const QString &text)
{
    // Dates come from files and text boxes: anything long is no date, and is
    // refused before any work is done on it.
    if (text.size() > MaxDateTextLength)
        return std::nullopt;
    DateTextReader reader(text);
    reader.blanks();

    const auto month = reader.number(2);
    if (!month || !reader.literal(u'/'))
        return std::nullopt;
    const auto day = reader.number(2);
    if (!day || !reader.literal(u'/'))
        return std::nullopt;
    // Exactly four digits: a short year such as "203" is a typing slip, not
    // a date in antiquity for the 68-year rule to replace.
    const auto year = reader.number(4, 4);
    if (!year)
        return std::nullopt;
    if (*year < 100 || *year > 9999 || *month < 1 || *month > 12 || *day < 1
        || *day > daysInMonth(*year, *month))
        return std::nullopt;

    int hour = 0;
    int minute = 0;
    int second = 0;
    if (reader.blanks() && !reader.atEnd()) {
        const auto h = reader.number(2);
        if (!h || !reader.literal(u':'))
            return std::nullopt;
        const auto m = reader.number(2);
        if (!m)
            return std::nullopt;
        std::optional<int> s = 0;
        if (reader.literal(u':')) {
            s = reader.number(2);
            if (!s)
                return std::nullopt;
        }
        if (*m > 59 || *s > 59)
            return std::nullopt;
        hour = *h;
        minute = *m;
        second = *s;
        if (reader.blanks() && !reader.atEnd()) {
            const auto meridiem = reader.meridiem();
            if (!meridiem || hour < 1 || hour > 12)
                return std::nullopt;
            hour = hour % 12 + *meridiem;
            reader.blanks();
        } else if (hour > 23) {
            return std::nullopt;
        }
    }
    if (!reader.atEnd())
        return std::nullopt;
    return SerialFromParts(*year, *month, *day, hour, minute, second);
}

bool IsDateText(const QString &text)
{
    return ParseDateText(text).has_value();
}

std::pair<QDate, QTime> WallClockOf(SerialDate date)
{
    const WallParts parts = partsFromWallSeconds(wallSecondsFromSerial(date));
    return {QDate(int(parts.year), parts.month, parts.day),
        QTime(parts.hour, parts.minute, parts.second)};
}

QString FormatDateText(SerialDate date)
{
    const WallParts parts = partsFromWallSeconds(wallSecondsFromSerial(date));
    QString text;
    text.reserve(22);
    // The year keeps four digits below 1000 too, so that the text reads back.
    QString year = QString::number(parts.year);
    if (parts.year >= 0)
        year = year.rightJustified(4, u'0');
    text += QString::number(parts.month) + u'/' + QString::number(parts.day) + u'/' + year;
    if (parts.hour == 0 && parts.minute == 0 && parts.second == 0)
        return text;
    const int hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    text += u' ' + QString::number(hour12) + u':' + twoDigits(parts.minute) + u':'
        + twoDigits(parts.second) + (parts.hour < 12 ? u" AM" : u" PM");
    return text;
}

qint32 SecondsBetween(Instant from, SerialDate to)
{
    // Only the target goes through the zone: "now" is already an instant.
    return SecondsBetween(from, InstantFromSerial(to));
}

qint32 SecondsBetween(Instant from, Instant to)
{
    return clampToInt32(clampEpoch(to.secondsSinceEpoch) - clampEpoch(from.secondsSinceEpoch));
}

qint32 SecondsBetween(SerialDate from, SerialDate to)
{
    return SecondsBetween(InstantFromSerial(from), to);
}

SerialDate AddSeconds(Instant from, qint64 seconds)
{
    // Keep the sum inside the range the serial clamp allows (about ±13,000 years).
    return SerialFromInstant({saturatingAdd(clampEpoch(from.secondsSinceEpoch), seconds)});
}

SerialDate AddSeconds(SerialDate date, qint64 seconds)
{
    return AddSeconds(InstantFromSerial(date), seconds);
}

int YearOf(SerialDate date)
{
    return int(partsFromWallSeconds(wallSecondsFromSerial(date)).year);
}

} // namespace kestrova
