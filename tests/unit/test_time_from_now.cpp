// A time from now (a duration, "+H:MM", a snooze) counts the seconds asked whatever the zone
// does meanwhile: also where it ends in the second pass of a repeated hour, which its date
// text alone would name as the first pass, an hour early. The store keeps the date text as
// written, with the moment beside it; a date written later wins.

#include "core/CountdownReport.h"
#include "core/Profile.h"
#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/TimerControl.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

#include <ctime>

using namespace kestrova;
using tests::useZone;
using namespace Qt::StringLiterals;
using fakes::FakeClock;
using fakes::MemoryBacking;

namespace {

QDateTime instant(int year, int month, int day, int hour, int minute, int offsetMinutes)
{
    return QDateTime(
        QDate(year, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetMinutes * 60);
}

/// What the window and `remaining` would show, read from the store as at start-up.
CountdownReport reportAt(const SettingsStore &store, const FakeClock &clock)
{
    LoadActiveSettings(store, clock);
    return MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(clock));
}

} // namespace

class TestTimeFromNow : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { useZone("UTC"); }
    void countsTheSecondsAsked_data();
    void countsTheSecondsAsked();
    void aDateWrittenLaterWins_data();
    void aDateWrittenLaterWins();
};

void TestTimeFromNow::countsTheSecondsAsked_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    /// "snooze N" or the text given to set.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("stored");

    // New York falls back from 2:00 EDT to 1:00 EST on 3 November 2024, and springs forward
    // from 2:00 to 3:00 on 10 March 2024.
    const QByteArray newYork = "America/New_York";
    QTest::newRow("New York, snooze at 1:10 in the second pass")
        << newYork << instant(2024, 11, 3, 1, 10, -300) << u"snooze 5"_s << 300
        << u"11/3/2024 1:15:00 AM"_s;
    QTest::newRow("New York, 45m at 1:30 before the change")
        << newYork << instant(2024, 11, 3, 1, 30, -240) << u"45m"_s << 2700
        << u"11/3/2024 1:15:00 AM"_s;
    QTest::newRow("New York, +1:00 at 1:59 first pass into the second")
        << newYork << instant(2024, 11, 3, 1, 59, -240) << u"+1:00"_s << 3600
        << u"11/3/2024 1:59:00 AM"_s;
    QTest::newRow("New York, in 10 minutes within the second pass")
        << newYork << instant(2024, 11, 3, 1, 40, -300) << u"in 10 minutes"_s << 600
        << u"11/3/2024 1:50:00 AM"_s;
    QTest::newRow("New York, 2h from the first pass out of the repeated hour")
        << newYork << instant(2024, 11, 3, 1, 30, -240) << u"2h"_s << 7200
        << u"11/3/2024 2:30:00 AM"_s;
    QTest::newRow("New York, 20m across springing forward")
        << newYork << instant(2024, 3, 10, 1, 50, -300) << u"20m"_s << 1200
        << u"3/10/2024 3:10:00 AM"_s;
    QTest::newRow("New York, snooze 15 across springing forward")
        << newYork << instant(2024, 3, 10, 1, 55, -300) << u"snooze 15"_s << 900
        << u"3/10/2024 3:10:00 AM"_s;

    // Berlin falls back from 3:00 CEST to 2:00 CET on 27 October 2024, and springs forward
    // from 2:00 to 3:00 on 31 March 2024.
    const QByteArray berlin = "Europe/Berlin";
    QTest::newRow("Berlin, 30m at 2:40 before the change")
        << berlin << instant(2024, 10, 27, 2, 40, 120) << u"30m"_s << 1800
        << u"10/27/2024 2:10:00 AM"_s;
    QTest::newRow("Berlin, snooze at 2:05 in the second pass")
        << berlin << instant(2024, 10, 27, 2, 5, 60) << u"snooze 5"_s << 300
        << u"10/27/2024 2:10:00 AM"_s;
    QTest::newRow("Berlin, 1 hour  5 minutes, odd spacing, first pass")
        << berlin << instant(2024, 10, 27, 2, 0, 120) << u"  1 hour  5 min "_s << 3900
        << u"10/27/2024 2:05:00 AM"_s;
    QTest::newRow("Berlin, +0:10 across springing forward")
        << berlin << instant(2024, 3, 31, 1, 55, 60) << u"+0:10"_s << 600
        << u"3/31/2024 3:05:00 AM"_s;

    QTest::newRow("UTC, 25m") << QByteArray("UTC") << instant(2024, 11, 3, 1, 10, 0) << u"25m"_s
                              << 1500 << u"11/3/2024 1:35:00 AM"_s;
}

void TestTimeFromNow::countsTheSecondsAsked()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, asked);
    QFETCH(qint32, seconds);
    QFETCH(QString, stored);
    useZone(zone);
    FakeClock clock(now);
    MemoryBacking backing;
    backing.values.insert({u"Options"_s, u"Timer"_s}, u"Timer_1"_s);
    backing.values.insert({u"Timer_1"_s, u"DateThen"_s}, u"1/1/2030"_s);
    SettingsStore store(backing);

    TimerCommands commands(store);
    const TimerCommands::Result result = asked.startsWith(u"snooze ")
        ? commands.snooze(asked.mid(7).toLongLong(), CurrentDateTime(clock))
        : commands.setTarget(asked, -1, CurrentDateTime(clock));
    QVERIFY2(result.has_value(), qPrintable(result ? QString() : result.error().message));
    // The date text is written as ever: the settings file and older copies read it.
    QCOMPARE(result->text, stored);
    QCOMPARE(backing.values.value({u"Timer_1"_s, u"DateThen"_s}), stored);
    QCOMPARE(backing.syncs, 1);

    const CountdownReport report = reportAt(store, clock);
    QCOMPARE(report.remainingSeconds, seconds);
    QVERIFY(!report.alarmDue);
    QCOMPARE(report.target, stored);

    clock.advanceSeconds(seconds - 1);
    QCOMPARE(reportAt(store, clock).remainingSeconds, 1);
    QVERIFY(!reportAt(store, clock).alarmDue);
    clock.advanceSeconds(1);
    QVERIFY(reportAt(store, clock).alarmDue);
}

void TestTimeFromNow::aDateWrittenLaterWins_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("later");
    QTest::addColumn<qint32>("seconds");
    // At 1:10 in New York's second pass a snooze ends at 1:15 EST; a date written afterwards
    // (typed, imported, set) counts by the written rule.
    const QByteArray newYork = "America/New_York";
    QTest::newRow("another time") << newYork << u"11/3/2024 3:00:00 AM"_s << 6600;
    QTest::newRow("the next day") << newYork << u"11/4/2024 1:15:00 AM"_s << 86400 + 300;
    // The same date in other words still names the moment, which keeps counting.
    QTest::newRow("the same date in other words") << newYork << u"11/3/2024 01:15"_s << 300;
    // The moment no longer names the date once the zone is another one.
    QTest::newRow("the zone changed to Berlin")
        << QByteArray("Europe/Berlin") << u"11/3/2024 1:15:00 AM"_s << -(6 * 3600 - 300);
}

void TestTimeFromNow::aDateWrittenLaterWins()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, later);
    QFETCH(qint32, seconds);
    useZone("America/New_York");
    FakeClock clock(instant(2024, 11, 3, 1, 10, -300));
    MemoryBacking backing;
    SettingsStore store(backing);
    QVERIFY(TimerCommands(store).snooze(5, CurrentDateTime(clock)).has_value());
    QCOMPARE(reportAt(store, clock).remainingSeconds, 300);

    useZone(zone);
    clock.changeZone();
    backing.values.insert({u"Timer_0"_s, u"DateThen"_s}, later);
    QCOMPARE(reportAt(store, clock).remainingSeconds, seconds);
}

QTEST_GUILESS_MAIN(TestTimeFromNow)
#include "test_time_from_now.moc"
