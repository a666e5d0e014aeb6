// Date texts: IsDateText agrees with ParseDateText; an accepted text formats
// to a short text that reads back as the same serial date; arbitrary serial
// values and instants format, measure and move without breaking.

#include "core/SerialDate.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QString>

#include <cmath>
#include <cstring>
#include <limits>

using namespace kestrova;

namespace {

void checkText(const QString &text)
{
    const auto parsed = ParseDateText(text);
    FUZZ_CHECK(IsDateText(text) == parsed.has_value());
    if (!parsed)
        return;

    const SerialDate date = *parsed;
    FUZZ_CHECK(std::isfinite(date));
    const QString formatted = FormatDateText(date);
    // The options dialog's date box holds 22 characters.
    FUZZ_CHECK(formatted.size() <= 22);
    const auto again = ParseDateText(formatted);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == date);
    FUZZ_CHECK(FormatDateText(*again) == formatted);

    const int year = YearOf(date);
    FUZZ_CHECK(year >= 100 && year <= 9999);
    // Years are read and written in exactly four digits.
    const QString writtenYear = formatted.section(u' ', 0, 0).section(u'/', 2, 2);
    FUZZ_CHECK(writtenYear.size() == 4 && writtenYear.toInt() == year);
    const QString typedYear = text.section(u'/', 2, 2);
    qsizetype yearDigits = 0;
    while (yearDigits < typedYear.size() && typedYear[yearDigits].isDigit())
        ++yearDigits;
    FUZZ_CHECK(yearDigits == 4);
    FUZZ_CHECK(SecondsBetween(date, date) == 0);
    // A calendar day later is 23 to 25 hours of real time.
    const qint32 day = SecondsBetween(date, date + 1.0);
    FUZZ_CHECK(day >= 23 * 3600 && day <= 25 * 3600);
}

void checkSerial(double value, qint32 seconds)
{
    const QString formatted = FormatDateText(value);
    (void)YearOf(value);
    (void)SecondsBetween(value, -value);
    const SerialDate moved = AddSeconds(value, seconds);
    FUZZ_CHECK(std::isfinite(moved));
    if (const auto parsed = ParseDateText(formatted)) {
        FUZZ_CHECK(FormatDateText(*parsed) == formatted);
        // Moving by real seconds and measuring back agrees, but for a time that
        // lands in a repeated hour, which reads as its first occurrence.
        const SerialDate later = AddSeconds(*parsed, seconds);
        if (YearOf(later) >= 100 && YearOf(later) <= 9999) {
            const qint64 back = SecondsBetween(*parsed, later);
            const qint64 off = std::llabs(back - seconds);
            FUZZ_CHECK(off == 0 || off == 3600);
        }
    }
}

// From an instant, as the countdown measures from the clock: moving and
// measuring back agree exactly, but for a result in the second pass of a
// repeated hour, which as a wall-clock time means the first pass.
void checkInstant(qint64 raw, qint32 seconds)
{
    // Between 1900 and 2100: the pinned zone (New York) has moved its clocks
    // by whole hours only since standard time began there.
    constexpr qint64 from1900 = -2208988800;
    constexpr qint64 span = 200LL * 365 * 86400;
    const Instant start {from1900 + (raw % span + span) % span};
    const SerialDate wall = SerialFromInstant(start);
    FUZZ_CHECK(std::isfinite(wall));
    const qint64 fold = start.secondsSinceEpoch - InstantFromSerial(wall).secondsSinceEpoch;
    FUZZ_CHECK(fold == 0 || fold == 3600);
    if (seconds < std::numeric_limits<qint32>::min() + 3600)
        return;
    const SerialDate later = AddSeconds(start, seconds);
    const qint64 off = qint64(SecondsBetween(start, later)) - seconds;
    FUZZ_CHECK(off == 0 || off == -3600);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::pinTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    checkText(QString::fromUtf8(bytes));
    checkText(QString::fromLatin1(bytes));

    if (size >= sizeof(double) + sizeof(qint32)) {
        double value = 0;
        qint32 seconds = 0;
        std::memcpy(&value, data, sizeof value);
        std::memcpy(&seconds, data + sizeof value, sizeof seconds);
        checkSerial(value, seconds);
        qint64 raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkInstant(raw, seconds);
    }
    return 0;
}
