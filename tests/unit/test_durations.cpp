/*
 * Checks the duration forms that ParseDurationText accepts and the texts it refuses. The accepted
 * forms are unit sums such as "1h30m", spelt units with an optional leading "in", and "+h:mm[:ss]"
 * clock spans. The refusals are also checked against ParseTargetText, which adds an accepted
 * duration to a given Instant or else reads the text as a date. Each data function fills a table
 * that the slot of the same name runs row by row through QFETCH. initTestCase fixes the process
 * zone first, because targets are checked as local wall-clock text.
 */
#include "core/Duration.h"
#include "core/SerialDate.h"

#include <QtTest>

#include <ctime>
#include <optional>

using namespace kestrova;

// The durations the date box takes beside dates, and what it refuses.
class TestDurations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void hugeNumbersSaturate_data();
    void hugeNumbersSaturate();
    void targetCountsFromNow_data();
    void targetCountsFromNow();
    void datesStayDates();
};

// Setting TZ alone does not reach the zone the C library has already loaded; tzset rereads it, so
// local-time conversions in every later slot use Berlin, which the expected wall-clock texts in
// targetCountsFromNow_data assume.
void TestDurations::initTestCase()
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestDurations::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds");
    // Seconds per minute, hour and day; each expected value is built from them, e.g. "2h 5m 10s"
    // is 2*3600 + 5*60 + 10 = 7510.
    const qint64 m = 60, h = 3600, d = 86400;
    QTest::newRow("minutes") << "25m" << 25 * m;
    QTest::newRow("hours and minutes run together") << "1h30m" << h + 30 * m;
    QTest::newRow("three units with blanks") << "2h 5m 10s" << 2 * h + 5 * m + 10;
    QTest::newRow("seconds past a minute") << "90s" << qint64(90);
    QTest::newRow("days") << "3d" << 3 * d;
    QTest::newRow("day and hours") << "1d 2h" << d + 2 * h;
    QTest::newRow("upper case") << "1H30M" << h + 30 * m;
    QTest::newRow("leading plus") << "+25m" << 25 * m;
    QTest::newRow("plus and blank") << "+ 10m" << 10 * m;
    QTest::newRow("blanks around") << "  45s  " << qint64(45);
    QTest::newRow("blank between number and unit") << "5 m" << 5 * m;
    // Units may come in any order, but each at most once; a repeated unit, even under another
    // spelling, is among the refusals.
    QTest::newRow("units in any order") << "30m 1h" << h + 30 * m;
    QTest::newRow("zero") << "0m" << qint64(0);
    QTest::newRow("leading zeros") << "007m" << 7 * m;
    QTest::newRow("short word") << "25 min" << 25 * m;
    QTest::newRow("plural hours") << "2 hours" << 2 * h;
    QTest::newRow("day and hours in words") << "1 day 3 hours" << d + 3 * h;
    QTest::newRow("in minutes") << "in 10 minutes" << 10 * m;
    QTest::newRow("In with capitals") << "In 1 Hour" << h;
    QTest::newRow("singular second") << "1 second" << qint64(1);
    QTest::newRow("secs and mins") << "2 mins 3 secs" << 2 * m + 3;
    QTest::newRow("hrs") << "4 hrs" << 4 * h;
    // Clock spans need the leading plus and read as hours:minutes[:seconds]; hours are not capped
    // at 23, so "+100:00" is 360000 seconds.
    QTest::newRow("clock span") << "+1:30" << h + 30 * m;
    QTest::newRow("clock span with seconds") << "+0:05:30" << 5 * m + 30;
    QTest::newRow("clock span, many hours") << "+100:00" << 100 * h;
    QTest::newRow("clock span with blanks") << " + 2:15 " << 2 * h + 15 * m;
}

void TestDurations::accepted()
{
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    // Wrapping the expected count in std::optional makes an unexpected refusal fail the comparison
    // instead of reading an empty value.
    QCOMPARE(ParseDurationText(text), std::optional<qint64>(seconds));
}

void TestDurations::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("bare number") << "25";
    QTest::newRow("unit without number") << "m";
    QTest::newRow("unknown unit") << "5w";
    QTest::newRow("unknown word") << "5 fortnights";
    QTest::newRow("unit twice") << "1h 2h";
    QTest::newRow("unit twice in words") << "1 hour 2 hrs";
    QTest::newRow("negative") << "-5m";
    QTest::newRow("two pluses") << "++5m";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("in without blank") << "in5m";
    QTest::newRow("in alone") << "in";
    QTest::newRow("in after plus") << "+in 5m";
    QTest::newRow("decimal") << "1.5h";
    QTest::newRow("trailing junk") << "5m!";
    QTest::newRow("junk between") << "5m, 3s";
    QTest::newRow("clock without plus") << "1:30";
    QTest::newRow("clock, hours alone") << "+5";
    QTest::newRow("clock, one-digit minutes") << "+1:3";
    QTest::newRow("clock, minutes past 59") << "+1:60";
    QTest::newRow("clock, seconds past 59") << "+1:00:60";
    QTest::newRow("clock, three parts after hours") << "+1:00:00:00";
    QTest::newRow("clock, no hours") << "+:30";
    QTest::newRow("clock with a unit") << "+1:30m";
    // Only ASCII digits count: the digit five from another script and its full-width form are
    // refused, as are tab, non-breaking blank and NUL used as separators.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0665m");
    QTest::newRow("full-width digits") << QString::fromUtf8("\uff15m");
    QTest::newRow("tab for a blank") << "5m\t3s";
    QTest::newRow("non-breaking blank") << QString::fromUtf8("5\u00a0m");
    // Passing a length keeps the embedded NUL inside the string instead of ending it there.
    QTest::newRow("NUL inside") << QString::fromUtf8("5m\0003s", 6);
    QTest::newRow("a date with other separators") << "2030-12-31";
}

// Every refused text must also fail as a target, with neither a duration nor a date found in it;
// the dashed "2030-12-31" shows that form is not a date it reads.
void TestDurations::refused()
{
    QFETCH(QString, text);
    QCOMPARE(ParseDurationText(text), std::nullopt);
    QCOMPARE(ParseTargetText(text, Instant {1'800'000'000}), std::nullopt);
}

void TestDurations::hugeNumbersSaturate_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("many days") << "99999999999999999999999999d";
    QTest::newRow("many seconds") << (QString(400, u'9') + u's');
    QTest::newRow("sum past the longest") << "36500000d 99999999h";
    QTest::newRow("clock hours") << "+99999999999999999999:00";
}

// Over-long numbers clamp to LongestDurationSeconds instead of being refused or overflowing; the
// same text as a target must still land more than 68 years after now, which a count wrapped
// negative would not.
void TestDurations::hugeNumbersSaturate()
{
    QFETCH(QString, text);
    QCOMPARE(ParseDurationText(text), std::optional<qint64>(LongestDurationSeconds));
    // Far past the 68-year limit, never wrapped around to a date before now.
    const Instant now {1'800'000'000};
    const auto target = ParseTargetText(text, now);
    QVERIFY(target);
    QVERIFY(YearOf(*target) > YearOf(SerialFromInstant(now)) + 68);
}

void TestDurations::targetCountsFromNow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    // 2026-12-13 10:00:00 in Berlin (UTC+1).
    QTest::newRow("minutes") << "25m"
                             << "12/13/2026 10:25:00 AM";
    QTest::newRow("into the next day") << "in 1 day 3 hours"
                                       << "12/14/2026 1:00:00 PM";
    QTest::newRow("clock span") << "+2:30:15"
                                << "12/13/2026 12:30:15 PM";
    QTest::newRow("zero is now") << "0s"
                                 << "12/13/2026 10:00:00 AM";
}

void TestDurations::targetCountsFromNow()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    // The moment named in the comment above the rows; e.g. "in 1 day 3 hours" adds 97200 seconds,
    // and 10:00 AM plus 27 hours gives 1:00 PM the next day.
    const Instant now {1'797'152'400};
    const auto resolved = ParseTargetText(text, now);
    QVERIFY(resolved);
    QCOMPARE(FormatDateText(*resolved), target);
}

void TestDurations::datesStayDates()
{
    // A written date form is read as the date, whatever "now" is.
    const auto date = ParseTargetText(QStringLiteral("12/31/2030 6:30 PM"), Instant {0});
    QVERIFY(date);
    QCOMPARE(FormatDateText(*date), QStringLiteral("12/31/2030 6:30:00 PM"));
}

QTEST_GUILESS_MAIN(TestDurations)
#include "test_durations.moc"
