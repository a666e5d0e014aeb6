/*
 * Checks the serial-date layer: dates are held as SerialDate, a count of days from day 0 in which
 * the fraction after the whole day is the time of day, so 0.5 is noon and 0.25 is 6 AM.
 * ParseDateText and IsDateText must accept and refuse exactly the same m/d/yyyy texts, with an
 * optional 12- or 24-hour time, and FormatDateText writes a form that parses back to the same
 * value. SecondsBetween and AddSeconds count real elapsed seconds through local time across
 * daylight-saving changes, and SecondsBetween clamps to the 32-bit range. Conversions between
 * serials, Instant, QDateTime and a FakeClock are checked too; cases that switch zones rely on
 * cleanup to restore New York afterwards.
 */
#include "core/SerialDate.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

#include <ctime>
#include <limits>

using namespace kestrova;
using tests::useZone;

// Each data-driven case pairs a _data slot that lists rows with a slot of the same name that
// QtTest runs once per row.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void refusesHugeAndBinaryText();
    void format_data();
    void format();
    void roundTrip_data();
    void roundTrip();

    void secondsBetween_data();
    void secondsBetween();
    void addSeconds_data();
    void addSeconds();
    void yearOf();

    void currentDateTimeReadsTheClockToTheSecond();
    void bothPassesOfTheRepeatedHourShowOneWallClockTime();
    void dateTimeConversions();
    void targetInSkippedHourIsReachedAtThreeOClock();
    void addSecondsAgreesWithSecondsBetween_data();
    void addSecondsAgreesWithSecondsBetween();
    void changeOfZoneIsNoticedAtOnce();

    void cleanup();
};

namespace {

// Builds a fixed-offset date-time from an offset in minutes east of UTC, so a case can name one
// pass of a repeated hour exactly: 1:30 AM at -240 and at -300 are instants an hour apart that
// show the same wall time in New York.
QDateTime instant(int year, int month, int day, int hour, int minute, int second, int offsetMinutes)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::OffsetFromUTC,
        offsetMinutes * 60);
}

} // namespace

void TestDates::initTestCase()
{
    // Daylight-saving behaviour is checked in one fixed zone, whatever the
    // machine's own.
    useZone("America/New_York");
}

// Runs after every case, so a case that moves to Berlin or Lord Howe never leaves that zone for
// the next one.
void TestDates::cleanup()
{
    useZone("America/New_York");
}

// Each row pairs a text with its serial: 50406 whole days for the default date, plus seconds past
// midnight divided by 86400.
void TestDates::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<SerialDate>("expected");

    QTest::newRow("default, midnight AM") << "1/1/2038 12:00:00 AM" << 50406.0;
    QTest::newRow("noon PM") << "1/1/2038 12:00:00 PM" << 50406.5;
    QTest::newRow("date only") << "1/1/2038" << 50406.0;
    QTest::newRow("leading zeros") << "01/01/2038 06:00:00 AM" << 50406.25;
    QTest::newRow("h:mm") << "1/1/2038 6:00 PM" << 50406.75;
    QTest::newRow("lower-case am") << "1/1/2038 6:00:00 am" << 50406.25;
    QTest::newRow("mixed-case pM") << "1/1/2038 6:00:00 pM" << 50406.75;
    // Without AM or PM the hour is read on a 24-hour clock, so 18:00 is 0.75 of a day.
    QTest::newRow("24-hour") << "1/1/2038 18:00:00" << 50406.75;
    QTest::newRow("24-hour h:mm midnight") << "1/1/2038 0:00" << 50406.0;
    // Runs of blanks before, between and after the parts are accepted.
    QTest::newRow("blanks around and between") << "  1/1/2038   6:00:00    AM  " << 50406.25;
    // 12 AM is hour 0, so 12:30 AM on the next day is 50407 plus 30 of the 1440 minutes in a day.
    QTest::newRow("12 AM is hour 0") << "1/2/2038 12:30:00 AM" << 50407.0 + 30.0 / 1440;
    // 11:59:59 PM is 86399 seconds into the 86400-second day, still below the next whole day.
    QTest::newRow("11:59:59 PM") << "1/1/2038 11:59:59 PM" << 50406.0 + 86399.0 / 86400;
    QTest::newRow("29 February in a leap year") << "2/29/2024" << SerialFromParts(2024, 2, 29);
    QTest::newRow("29 February 2000") << "2/29/2000" << SerialFromParts(2000, 2, 29);
    // Year 100 is accepted when written with four digits; 0099 is among the refused rows.
    QTest::newRow("year 100 in four digits") << "1/1/0100" << SerialFromParts(100, 1, 1);
    QTest::newRow("leading zeros everywhere")
        << "09/09/0999 09:09:09 PM" << SerialFromParts(999, 9, 9, 21, 9, 9);
    QTest::newRow("year 9999") << "12/31/9999 11:59:59 PM"
                               << SerialFromParts(9999, 12, 31, 23, 59, 59);
    QTest::newRow("serial day 0") << "12/30/1899" << 0.0;
    // Before day 0 the fraction still counts forward from the day's midnight.
    QTest::newRow("before day 0") << "12/29/1899 6:00 AM" << -1.25;
}

// Each accepted text must parse to the expected serial and also pass IsDateText, so the two
// functions stay in agreement.
void TestDates::parse()
{
    QFETCH(QString, text);
    QFETCH(SerialDate, expected);
    const auto parsed = ParseDateText(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, expected);
    QVERIFY(IsDateText(text));
}

// Every row must be refused by both ParseDateText and IsDateText.
void TestDates::refused_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("30 February") << "2/30/2024";
    QTest::newRow("29 February, no leap year") << "2/29/2023";
    // 1900 is divisible by 100 but not by 400, so it has no 29 February.
    QTest::newRow("29 February 1900") << "2/29/1900";
    QTest::newRow("31 April") << "4/31/2024";
    QTest::newRow("month 13") << "13/1/2024";
    QTest::newRow("month 0") << "0/1/2024";
    QTest::newRow("day 0") << "1/0/2024";
    // With AM or PM the hour must lie from 1 to 12, so 13 PM and 0 AM are both refused, while the
    // 24-hour form allows 0 to 23.
    QTest::newRow("13 PM") << "1/1/2038 13:00:00 PM";
    QTest::newRow("0 AM") << "1/1/2038 0:30:00 AM";
    QTest::newRow("hour 24") << "1/1/2038 24:00:00";
    QTest::newRow("minute 60") << "1/1/2038 1:60:00";
    QTest::newRow("second 60") << "1/1/2038 1:00:60";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    // The year must have exactly four digits and lie from 0100 to 9999; the rows below try short,
    // three-digit, five-digit and too-early years, with and without a time.
    QTest::newRow("year 99") << "1/1/99";
    QTest::newRow("year 10000") << "1/1/10000";
    QTest::newRow("one-digit year") << "1/1/8";
    QTest::newRow("two-digit year 38") << "1/1/38";
    QTest::newRow("three-digit year 203") << "1/1/203";
    QTest::newRow("three-digit year with a time") << "12/13/201 11:41:00 AM";
    QTest::newRow("three-digit year 100") << "1/1/100";
    QTest::newRow("five-digit year with a leading zero") << "1/1/02038";
    QTest::newRow("five-digit year with a time") << "7/4/20300 1:15 PM";
    QTest::newRow("four-digit year 0099 below the range") << "1/1/0099";
    // Anything left after the date and time, or glued to the AM/PM marker, refuses the whole text.
    QTest::newRow("trailing junk") << "1/1/2038 x";
    QTest::newRow("junk after AM") << "1/1/2038 1:00:00 AMX";
    QTest::newRow("AM without time") << "1/1/2038 AM";
    // The AM/PM marker must be separated from the time by a blank.
    QTest::newRow("AM glued to time") << "1/1/2038 1:00AM";
    // A time needs at least hours and minutes.
    QTest::newRow("hour only") << "1/1/2038 1";
    QTest::newRow("dashes") << "1-1-2038";
    QTest::newRow("ISO") << "2038-01-01";
    QTest::newRow("no year") << "1/1";
    QTest::newRow("sign") << "+1/1/2038";
    // Month and day take at most two digits.
    QTest::newRow("three-digit month") << "001/1/2038";
    // Only ASCII digits count as digits; digits from other scripts are refused.
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf8("\u0661/\u0661/\u0662\u0660\u0663\u0668");
}

void TestDates::refused()
{
    QFETCH(QString, text);
    QVERIFY(!ParseDateText(text).has_value());
    QVERIFY(!IsDateText(text));
}

// Very long or binary text is refused outright: 1 << 20 is 1048576 characters, so a valid date
// followed by that many blanks fails even though a few surrounding blanks are accepted.
void TestDates::refusesHugeAndBinaryText()
{
    QString huge = QStringLiteral("1/1/2038") + QString(1 << 20, u' ');
    QVERIFY(!IsDateText(huge));
    // A run of a million nines never forms a date.
    huge = QString(1 << 20, u'9');
    QVERIFY(!IsDateText(huge));
    // The length is passed so the embedded NUL bytes stay part of the text instead of ending it.
    const QByteArray binary("\x00\x01/\xff\xfe/2038\x00", 11);
    QVERIFY(!IsDateText(QString::fromLatin1(binary)));
    // A trailing NUL character is not a blank and refuses the text.
    QVERIFY(!IsDateText(QStringLiteral("1/1/2038") + QChar(u'\0')));
}

// Each row gives a serial and the text FormatDateText must write for it.
void TestDates::format_data()
{
    QTest::addColumn<SerialDate>("date");
    QTest::addColumn<QString>("expected");

    // A serial with no fraction is written as the date alone.
    QTest::newRow("midnight has no time") << 50406.0 << "1/1/2038";
    QTest::newRow("noon") << 50406.5 << "1/1/2038 12:00:00 PM";
    // One second is 1/86400 of a day, and hour 0 is written as 12 AM.
    QTest::newRow("one second past midnight") << 50406.0 + 1.0 / 86400 << "1/1/2038 12:00:01 AM";
    QTest::newRow("evening") << SerialFromParts(2001, 12, 13, 23, 5, 9) << "12/13/2001 11:05:09 PM";
    QTest::newRow("longest form") << SerialFromParts(2038, 12, 31, 10, 10, 10)
                                  << "12/31/2038 10:10:10 AM";
    QTest::newRow("just before midnight")
        << SerialFromParts(2024, 2, 29, 23, 59, 59) << "2/29/2024 11:59:59 PM";
    // -1.25 is read as day -1 plus a quarter of a day, 6 AM, not as day -2 plus three quarters.
    QTest::newRow("before day 0") << -1.25 << "12/29/1899 6:00:00 AM";
    // Years are always written with four digits, so that they read back.
    QTest::newRow("year 100") << SerialFromParts(100, 1, 1) << "1/1/0100";
    // Year 999 keeps a leading zero.
    QTest::newRow("year 999") << SerialFromParts(999, 12, 31, 23, 59, 59)
                              << "12/31/0999 11:59:59 PM";
}

void TestDates::format()
{
    QFETCH(SerialDate, date);
    QFETCH(QString, expected);
    QCOMPARE(FormatDateText(date), expected);
    // 22 characters is the longest written form, reached when month, day, hour, minute and second
    // all take two digits, as in the longest-form row.
    QVERIFY(FormatDateText(date).size() <= 22);
}

// Each row gives an accepted text and the normalised form it is written back in.
void TestDates::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    // Midnight drops its time entirely.
    QTest::newRow("default written without time") << "1/1/2038 12:00:00 AM"
                                                  << "1/1/2038";
    QTest::newRow("morning unchanged") << "12/13/2001 11:41:00 AM"
                                       << "12/13/2001 11:41:00 AM";
    QTest::newRow("leading zeros dropped") << "03/05/2024 07:08:09 pm"
                                           << "3/5/2024 7:08:09 PM";
    // 13:15 becomes 1:15:00 PM, with seconds added.
    QTest::newRow("24-hour to 12-hour") << "7/4/2030 13:15"
                                        << "7/4/2030 1:15:00 PM";
    QTest::newRow("far year") << "12/31/9999 11:59:59 PM"
                              << "12/31/9999 11:59:59 PM";
    QTest::newRow("early year") << "3/4/0500 5:06:07 AM"
                                << "3/4/0500 5:06:07 AM";
}

// Parsing, writing and parsing again must reproduce the first serial, so the written form never
// loses information.
void TestDates::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    const auto parsed = ParseDateText(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(FormatDateText(*parsed), written);
    QCOMPARE(ParseDateText(written), parsed);
}

// Each row gives two date texts and the signed real seconds from the first to the second, clamped
// to the 32-bit range.
void TestDates::secondsBetween_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qint32>("seconds");

    QTest::newRow("one day ahead") << "1/1/2038"
                                   << "1/2/2038" << 86400;
    QTest::newRow("one day behind") << "1/2/2038"
                                    << "1/1/2038" << -86400;
    QTest::newRow("same time") << "1/1/2038 3:00 PM"
                               << "1/1/2038 3:00 PM" << 0;
    QTest::newRow("one second") << "1/1/2038 11:59:59 PM"
                                << "1/2/2038" << 1;
    QTest::newRow("summer day") << "7/1/2024"
                                << "7/2/2024" << 86400;
    // The end lies exactly 2147483647 seconds after the start, the largest 32-bit value.
    QTest::newRow("largest span") << "1/1/2038"
                                  << "1/20/2106 3:14:07 AM" << std::numeric_limits<qint32>::max();
    // One second more cannot be represented and is clamped rather than wrapping to a negative
    // count.
    QTest::newRow("one past largest span clamps")
        << "1/1/2038"
        << "1/20/2106 3:14:08 AM" << std::numeric_limits<qint32>::max();
    QTest::newRow("centuries ahead clamps") << "1/1/0100"
                                            << "12/31/9999" << std::numeric_limits<qint32>::max();
    // Reversed, the span is -2147483648, exactly the smallest 32-bit value, so this row needs no
    // clamping.
    QTest::newRow("most negative span") << "1/20/2106 3:14:08 AM"
                                        << "1/1/2038" << std::numeric_limits<qint32>::min();
    // A negative span of centuries clamps to the smallest value.
    QTest::newRow("centuries behind clamps") << "12/31/9999"
                                             << "1/1/0100" << std::numeric_limits<qint32>::min();

    // New York: clocks go from 2:00 to 3:00 AM on 10 March 2024 and from
    // 2:00 back to 1:00 AM on 3 November 2024.
    QTest::newRow("spring-forward day is 23 hours") << "3/10/2024"
                                                    << "3/11/2024" << 82800;
    // The day on which the clock goes back an hour lasts 25 hours, 90000 seconds.
    QTest::newRow("fall-back day is 25 hours") << "11/3/2024"
                                               << "11/4/2024" << 90000;
    // 1:59:59 AM is followed directly by 3:00 AM, one second later.
    QTest::newRow("across the gap") << "3/10/2024 1:59:59 AM"
                                    << "3/10/2024 3:00:00 AM" << 1;
    // 2:30 AM does not exist that day and is read as 3:00 AM, one real hour after 1:00 AM.
    QTest::newRow("skipped hour counts to 3 AM") << "3/10/2024 1:00 AM"
                                                 << "3/10/2024 2:30 AM" << 3600;
    // A start inside the gap is read the same way, so 3:00 to 4:00 gives 3600.
    QTest::newRow("from inside the gap") << "3/10/2024 2:30 AM"
                                         << "3/10/2024 4:00 AM" << 3600;
    // A wall time in the repeated hour is read as its first pass, so 12:30 to 1:30 is one hour.
    QTest::newRow("repeated hour, first occurrence") << "11/3/2024 12:30 AM"
                                                     << "11/3/2024 1:30 AM" << 3600;
    // From the first 1:30 AM, half an hour reaches the second 1:00 AM and another hour reaches
    // 2:00 AM: 5400 seconds.
    QTest::newRow("repeated hour to 2 AM") << "11/3/2024 1:30 AM"
                                           << "11/3/2024 2:00 AM" << 5400;
    // Seven days plus the extra hour of the day the clock goes back: 7 × 86400 + 3600 = 608400.
    QTest::newRow("week across fall-back") << "10/30/2024"
                                           << "11/6/2024" << 7 * 86400 + 3600;
}

void TestDates::secondsBetween()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(qint32, seconds);
    const auto fromDate = ParseDateText(from);
    const auto toDate = ParseDateText(to);
    // Both texts must parse before the span is measured.
    QVERIFY(fromDate && toDate);
    QCOMPARE(SecondsBetween(*fromDate, *toDate), seconds);
}

// Each row gives a start text, seconds to add and the expected written result; an empty
// expectation asks only for a finite, later value.
void TestDates::addSeconds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");

    // The inverse of the largest-span row in secondsBetween_data.
    QTest::newRow("largest span") << "1/1/2038" << qint64(2147483647) << "1/20/2106 3:14:07 AM";
    QTest::newRow("one day") << "2/28/2024" << qint64(86400) << "2/29/2024";
    // A negative count steps backwards over the month boundary onto the leap day.
    QTest::newRow("backwards") << "3/1/2024" << qint64(-1) << "2/29/2024 11:59:59 PM";
    QTest::newRow("zero") << "12/13/2001 11:41:00 AM" << qint64(0) << "12/13/2001 11:41:00 AM";
    // One second after 1:59:59 AM lands on 3:00 AM, since the clock skips the hour in between.
    QTest::newRow("into the gap lands after it")
        << "3/10/2024 1:59:59 AM" << qint64(1) << "3/10/2024 3:00:00 AM";
    // 86400 real seconds span a 23-hour calendar day, so the wall time reads one hour later.
    QTest::newRow("real day across spring-forward")
        << "3/9/2024 12:00 PM" << qint64(86400) << "3/10/2024 1:00:00 PM";
    // Across the 25-hour day the wall time reads one hour earlier.
    QTest::newRow("real day across fall-back")
        << "11/2/2024 12:00 PM" << qint64(86400) << "11/3/2024 11:00:00 AM";
    // An hour after the first 1:30 AM the wall clock shows 1:30 AM again.
    QTest::newRow("repeated hour") << "11/3/2024 1:30 AM" << qint64(3600) << "11/3/2024 1:30:00 AM";
    // Adding the largest 64-bit count must still give a finite serial, though no particular date
    // is expected.
    QTest::newRow("out of all range stays finite")
        << "1/1/2038" << std::numeric_limits<qint64>::max() << QString();
}

void TestDates::addSeconds()
{
    QFETCH(QString, from);
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    const auto date = ParseDateText(from);
    QVERIFY(date.has_value());
    const SerialDate result = AddSeconds(*date, seconds);
    // The result is checked for being finite before any formatting, so an infinite or NaN result
    // fails plainly here.
    QVERIFY(std::isfinite(result));
    if (!expected.isEmpty())
        QCOMPARE(FormatDateText(result), expected);
    else
        QVERIFY(result > *date);
}

// Checks YearOf at the edges of a year and at both ends of the accepted range.
void TestDates::yearOf()
{
    QCOMPARE(YearOf(50406.0), 2038);
    // One second before the first midnight of the year still belongs to the year before.
    QCOMPARE(YearOf(50406.0 - 1.0 / 86400), 2037);
    QCOMPARE(YearOf(0), 1899);
    // -1.25 is on the day before day 0, still in the same year.
    QCOMPARE(YearOf(-1.25), 1899);
    QCOMPARE(YearOf(SerialFromParts(100, 1, 1)), 100);
    QCOMPARE(YearOf(SerialFromParts(9999, 12, 31, 23, 59, 59)), 9999);
}

void TestDates::currentDateTimeReadsTheClockToTheSecond()
{
    // The fake clock is set 999 ms past noon in local time, and the serial must be exactly noon:
    // milliseconds are dropped, not rounded up.
    fakes::FakeClock fakeClock(QDateTime(QDate(2038, 1, 1), QTime(12, 0, 0, 999)));
    QCOMPARE(SerialFromInstant(CurrentDateTime(fakeClock)), 50406.5);
    // One more millisecond crosses into the next whole second.
    fakeClock.advanceMSecs(1);
    QCOMPARE(FormatDateText(SerialFromInstant(CurrentDateTime(fakeClock))),
        QStringLiteral("1/1/2038 12:00:01 PM"));

    // A clock in another zone names the same instant, shown in local time.
    fakeClock.set(QDateTime(QDate(2038, 1, 1), QTime(17, 0, 0), Qt::UTC));
    // 17:00 UTC is 12:00 in New York at its offset of five hours west, so the clock and the serial
    // name the same instant.
    QCOMPARE(
        CurrentDateTime(fakeClock).secondsSinceEpoch, InstantFromSerial(50406.5).secondsSinceEpoch);
    QCOMPARE(FormatDateText(SerialFromInstant(CurrentDateTime(fakeClock))),
        QStringLiteral("1/1/2038 12:00:00 PM"));

    // Before 1970 the milliseconds are dropped downwards as well.
    fakeClock.set(QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC));
    // -1500 ms is -1.5 s, which becomes -2 rather than -1.
    QCOMPARE(CurrentDateTime(fakeClock).secondsSinceEpoch, qint64(-2));
    // An invalid QDateTime converts to the epoch instant, zero seconds.
    QCOMPARE(InstantFromDateTime(QDateTime()).secondsSinceEpoch, qint64(0));
}

// Checks how the two passes of a repeated hour map to wall time and back, and how a time inside
// the skipped hour maps to an instant.
void TestDates::bothPassesOfTheRepeatedHourShowOneWallClockTime()
{
    // New York, 1 November 2026: 1:30 AM comes once in EDT and an hour later in EST.
    const Instant firstPass = InstantFromDateTime(instant(2026, 11, 1, 1, 30, 0, -240));
    const Instant secondPass = InstantFromDateTime(instant(2026, 11, 1, 1, 30, 0, -300));
    // The -240 and -300 offsets put the two passes exactly 3600 seconds apart.
    QCOMPARE(secondPass.secondsSinceEpoch - firstPass.secondsSinceEpoch, qint64(3600));
    QCOMPARE(FormatDateText(SerialFromInstant(firstPass)), QStringLiteral("11/1/2026 1:30:00 AM"));
    QCOMPARE(FormatDateText(SerialFromInstant(secondPass)), QStringLiteral("11/1/2026 1:30:00 AM"));
    // As a wall-clock time it means the first pass.
    QCOMPARE(InstantFromSerial(SerialFromInstant(secondPass)).secondsSinceEpoch,
        firstPass.secondsSinceEpoch);
    // A time inside the skipped hour (8 March 2026) means 3:00 AM EDT.
    QCOMPARE(InstantFromSerial(SerialFromParts(2026, 3, 8, 2, 30)).secondsSinceEpoch,
        InstantFromDateTime(instant(2026, 3, 8, 3, 0, 0, -240)).secondsSinceEpoch);
}

// Converts a local QDateTime to a serial and back, and checks SerialFromParts against the known
// serial of the default date.
void TestDates::dateTimeConversions()
{
    const QDateTime local(QDate(2001, 12, 13), QTime(11, 41, 0), Qt::LocalTime);
    const SerialDate serial = SerialFromDateTime(local);
    QCOMPARE(serial, *ParseDateText(QStringLiteral("12/13/2001 11:41:00 AM")));
    QCOMPARE(DateTimeFromSerial(serial), local);
    QCOMPARE(SerialFromParts(2038, 1, 1), 50406.0);
    // The hour argument adds 12/24 of a day.
    QCOMPARE(SerialFromParts(2038, 1, 1, 12), 50406.5);

    // Qt refuses a local time inside the skipped hour; the conversion gives
    // the first moment after the gap instead of an invalid date-time.
    const QDateTime inGap = DateTimeFromSerial(SerialFromParts(2024, 3, 10, 2, 30));
    QVERIFY(inGap.isValid());
    QCOMPARE(inGap.time(), QTime(3, 0));
    // An invalid QDateTime gives serial 0.0, day 0 at midnight.
    QCOMPARE(SerialFromDateTime(QDateTime()), 0.0);
}

// A target inside the skipped hour counts down to 3:00 AM: one second before the gap it is 1 away,
// at 3:00 AM zero, and a second later -1.
void TestDates::targetInSkippedHourIsReachedAtThreeOClock()
{
    const SerialDate target = SerialFromParts(2024, 3, 10, 2, 30);
    QCOMPARE(SecondsBetween(SerialFromParts(2024, 3, 10, 1, 59, 59), target), 1);
    QCOMPARE(SecondsBetween(SerialFromParts(2024, 3, 10, 3, 0, 0), target), 0);
    QCOMPARE(SecondsBetween(SerialFromParts(2024, 3, 10, 3, 0, 1), target), -1);
}

// Each row gives a zone, a fixed-offset now that picks one pass of any repeated hour, seconds to
// add and the expected wall time.
void TestDates::addSecondsAgreesWithSecondsBetween_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");

    // New York goes back from 2:00 to 1:00 AM on 1 November 2026 and jumps
    // from 2:00 to 3:00 AM on 8 March 2026.
    const QByteArray newYork = "America/New_York";
    // 1:30 AM at -300 is the second pass, so half an hour on reaches 2:00 AM.
    QTest::newRow("New York, second pass, half an hour on")
        << newYork << instant(2026, 11, 1, 1, 30, 0, -300) << qint64(1800)
        << "11/1/2026 2:00:00 AM";
    // From the first pass, one hour reaches the second 1:30 AM and half an hour more reaches 2:00
    // AM.
    QTest::newRow("New York, first pass, an hour and a half on")
        << newYork << instant(2026, 11, 1, 1, 30, 0, -240) << qint64(5400)
        << "11/1/2026 2:00:00 AM";
    // Two hours before the second pass is 12:30 AM, still on the summer offset.
    QTest::newRow("New York, second pass, two hours back")
        << newYork << instant(2026, 11, 1, 1, 30, 0, -300) << qint64(-7200)
        << "11/1/2026 12:30:00 AM";
    // A real day after the second pass reads 1:30 AM the following day, as no change lies in
    // between.
    QTest::newRow("New York, second pass, a day on")
        << newYork << instant(2026, 11, 1, 1, 30, 0, -300) << qint64(86400)
        << "11/2/2026 1:30:00 AM";
    // 86400 real seconds across the 25-hour day read one hour earlier on the wall clock.
    QTest::newRow("New York, a day across falling back")
        << newYork << instant(2026, 10, 31, 9, 15, 0, -240) << qint64(86400)
        << "11/1/2026 8:15:00 AM";
    QTest::newRow("New York, a second before the gap, into it")
        << newYork << instant(2026, 3, 8, 1, 59, 59, -300) << qint64(1) << "3/8/2026 3:00:00 AM";
    // Across the 23-hour day the wall clock reads one hour later.
    QTest::newRow("New York, a day across springing forward")
        << newYork << instant(2026, 3, 7, 22, 0, 0, -300) << qint64(86400)
        << "3/8/2026 11:00:00 PM";

    // Berlin goes back from 3:00 to 2:00 AM on 25 October 2026.
    const QByteArray berlin = "Europe/Berlin";
    // At +60 the time is Berlin's second pass, so half an hour reaches 3:00 AM.
    QTest::newRow("Berlin, second pass, half an hour on")
        << berlin << instant(2026, 10, 25, 2, 30, 0, 60) << qint64(1800) << "10/25/2026 3:00:00 AM";
    // From the first pass at +120, a real day spans the extra hour and reads 1:30 AM.
    QTest::newRow("Berlin, first pass, a day on") << berlin << instant(2026, 10, 25, 2, 30, 0, 120)
                                                  << qint64(86400) << "10/26/2026 1:30:00 AM";

    // Lord Howe Island goes back half an hour, from 2:00 to 1:30 AM, on 5 April 2026.
    const QByteArray lordHowe = "Australia/Lord_Howe";
    // Lord Howe changes by only half an hour; at +630 the second pass is 15 minutes from 2:00 AM.
    QTest::newRow("Lord Howe, second pass, a quarter of an hour on")
        << lordHowe << instant(2026, 4, 5, 1, 45, 0, 630) << qint64(900) << "4/5/2026 2:00:00 AM";
    // At +660 the first pass needs 15 minutes to repeat 1:30 AM and 30 more to reach 2:00 AM.
    QTest::newRow("Lord Howe, first pass, three quarters of an hour on")
        << lordHowe << instant(2026, 4, 5, 1, 45, 0, 660) << qint64(2700) << "4/5/2026 2:00:00 AM";
}

// Adds seconds from the clock's exact instant and measures back from that same instant, so a start
// on the second pass stays on the second pass instead of being read as a wall time, which would
// pick the first pass as the repeated-hour case above shows.
void TestDates::addSecondsAgreesWithSecondsBetween()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    // Switches the process zone before the clock is built; cleanup restores New York afterwards.
    useZone(zone);
    fakes::FakeClock clock(now);
    const SerialDate later = AddSeconds(CurrentDateTime(clock), seconds);
    QCOMPARE(FormatDateText(later), expected);
    QCOMPARE(SecondsBetween(CurrentDateTime(clock), later), seconds);
}

void TestDates::changeOfZoneIsNoticedAtOnce()
{
    // Whoever re-reads the zone (Qt does before its own local-time work), the
    // next measurement uses it, even for a day measured just before. The days
    // are used by no other test here.
    const SerialDate october = SerialFromParts(2027, 10, 31);
    // In New York this October day has 24 hours, but Berlin goes back an hour on it, so the same
    // pair of serials must next measure 90000 seconds.
    QCOMPARE(SecondsBetween(october, october + 1.0), 86400);
    useZone("Europe/Berlin");
    QCOMPARE(SecondsBetween(october, october + 1.0), 90000);
    const SerialDate april = SerialFromParts(2027, 4, 4);
    QCOMPARE(SecondsBetween(april, april + 1.0), 86400);
    useZone("Australia/Lord_Howe");
    // Lord Howe goes back half an hour on this April day: 86400 + 1800 = 88200.
    QCOMPARE(SecondsBetween(april, april + 1.0), 88200);
    // Lord Howe has no change on the October day, so the 90000 measured under Berlin must not come
    // back.
    QCOMPARE(SecondsBetween(october, october + 1.0), 86400);
}

// QtTest entry point running the cases under a QCoreApplication.
QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"
