// A change of the system's time zone while the program runs shows in the count within a second
// of clock readings, while a tick that finds no change re-reads nothing.

#include "core/LocalTimeFileProbe.h"
#include "core/RemainingTime.h"
#include "core/SerialDate.h"
#include "core/SystemClock.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace kestrova;
using tests::useZone;
using namespace kestrova::fakes;

namespace {

const QDateTime Now(QDate(2029, 12, 31), QTime(12, 0, 0, 250), Qt::UTC);
// Noon on 1 January 2030 as the wall clock shows it: 24 hours after Now in UTC.
const SerialDate Target = SerialFromParts(2030, 1, 1, 12, 0, 0);

} // namespace

class TestZoneChange : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void countFollowsANewZoneWithinASecond_data();
    void countFollowsANewZoneWithinASecond();
    void theClockDecidesWhetherTheZoneIsReadAgain_data();
    void theClockDecidesWhetherTheZoneIsReadAgain();
    void theClockIsAskedOnceASecond();
    void localTimeFileProbe_data();
    void localTimeFileProbe();
};

void TestZoneChange::cleanup()
{
    useZone("UTC");
}

void TestZoneChange::countFollowsANewZoneWithinASecond_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // How much sooner the target's wall-clock noon comes in the new zone.
    QTest::addColumn<int>("sooner");

    QTest::newRow("UTC to Tokyo") << QByteArray("UTC") << QByteArray("Asia/Tokyo") << 9 * 3600;
    QTest::newRow("Tokyo to UTC") << QByteArray("Asia/Tokyo") << QByteArray("UTC") << -9 * 3600;
    QTest::newRow("New York to Los Angeles")
        << QByteArray("America/New_York") << QByteArray("America/Los_Angeles") << -3 * 3600;
    // The same names and standard offset, but Brisbane keeps no summer time: only the rules
    // differ, and the count must still follow them.
    QTest::newRow("Sydney to Brisbane, names alike")
        << QByteArray("Australia/Sydney") << QByteArray("Australia/Brisbane") << -3600;
    QTest::newRow("a zone file named with a colon")
        << QByteArray("UTC") << QByteArray(":/usr/share/zoneinfo/Asia/Kolkata") << 19800;
}

void TestZoneChange::countFollowsANewZoneWithinASecond()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, sooner);

    useZone(before);
    SystemZoneClock clock(Now);
    const qint32 first = ComputeRemainingTime(CurrentDateTime(clock), Target).TotalSeconds;
    // The program itself never calls tzset(); only the change of the zone's source is made here.
    qputenv("TZ", after);
    clock.time.advanceSeconds(1);
    const qint32 next = ComputeRemainingTime(CurrentDateTime(clock), Target).TotalSeconds;
    QCOMPARE(next, first - 1 - sooner);
    QCOMPARE(IsTargetReached(CurrentDateTime(clock), Target), false);
}

void TestZoneChange::theClockDecidesWhetherTheZoneIsReadAgain_data()
{
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("sooner");

    QTest::newRow("a change reported: the new zone") << true << 9 * 3600;
    QTest::newRow("nothing reported: the zone kept, nothing re-read") << false << 0;
}

void TestZoneChange::theClockDecidesWhetherTheZoneIsReadAgain()
{
    QFETCH(bool, reported);
    QFETCH(int, sooner);

    useZone("UTC");
    FakeClock clock(Now);
    const qint32 first = SecondsBetween(CurrentDateTime(clock), Target);
    qputenv("TZ", "Asia/Tokyo");
    if (reported)
        clock.changeZone();
    clock.advanceSeconds(1);
    QCOMPARE(SecondsBetween(CurrentDateTime(clock), Target), first - 1 - sooner);
}

void TestZoneChange::theClockIsAskedOnceASecond()
{
    FakeClock clock(Now);
    // A tick reads the clock twice, usually within one second: one look at the zone.
    CurrentDateTime(clock);
    CurrentDateTime(clock);
    QCOMPARE(clock.zoneAsks(), 1);
    clock.advanceMSecs(800);
    CurrentDateTime(clock);
    QCOMPARE(clock.zoneAsks(), 2);
    clock.advanceMSecs(100);
    CurrentDateTime(clock);
    QCOMPARE(clock.zoneAsks(), 2);
    // A clock set back is another second too.
    clock.advanceSeconds(-3600);
    CurrentDateTime(clock);
    QCOMPARE(clock.zoneAsks(), 3);
}

void TestZoneChange::localTimeFileProbe_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");

    QTest::newRow("nothing") << u"none"_qs << false;
    QTest::newRow("link pointed at another zone (timedatectl)") << u"relink other"_qs << true;
    QTest::newRow("link made again to the same zone") << u"relink same"_qs << false;
    QTest::newRow("link replaced by a copy of another zone") << u"copy other"_qs << true;
    QTest::newRow("the linked file rewritten in place") << u"rewrite target"_qs << true;
    QTest::newRow("the file removed") << u"remove"_qs << true;
    QTest::newRow("TZ set") << u"set TZ"_qs << true;
}

void TestZoneChange::localTimeFileProbe()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString utc = dir.filePath(u"UTC"_qs);
    const QString tokyo = dir.filePath(u"Tokyo"_qs);
    QVERIFY(QFile::copy(u"/usr/share/zoneinfo/Etc/UTC"_qs, utc));
    QVERIFY(QFile::copy(u"/usr/share/zoneinfo/Asia/Tokyo"_qs, tokyo));
    const QString localtime = dir.filePath(u"localtime"_qs);
    QVERIFY(QFile::link(utc, localtime));

    qunsetenv("TZ");
    LocalTimeFileProbe probe(QFile::encodeName(localtime));
    QVERIFY2(probe.changed(), "the first look counts as a change");
    QVERIFY(!probe.changed());
    // The system clock's zone generation moves on exactly when its probe finds a change.
    const SystemClock clock(QFile::encodeName(localtime));
    const quint64 generation = clock.zoneGeneration();
    QCOMPARE(clock.zoneGeneration(), generation);

    if (change == u"relink other") {
        QVERIFY(QFile::remove(localtime) && QFile::link(tokyo, localtime));
    } else if (change == u"relink same") {
        QVERIFY(QFile::remove(localtime) && QFile::link(utc, localtime));
    } else if (change == u"copy other") {
        QVERIFY(QFile::remove(localtime) && QFile::copy(tokyo, localtime));
    } else if (change == u"rewrite target") {
        QFile source(tokyo);
        QFile target(utc);
        QVERIFY(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
        QVERIFY(target.write(source.readAll()) > 0);
    } else if (change == u"remove") {
        QVERIFY(QFile::remove(localtime));
    } else if (change == u"set TZ") {
        qputenv("TZ", "Asia/Tokyo");
    }
    QCOMPARE(probe.changed(), changed);
    // Once seen, a change is not reported again.
    QVERIFY(!probe.changed());
    QCOMPARE(clock.zoneGeneration(), changed ? generation + 1 : generation);
    QCOMPARE(clock.zoneGeneration(), changed ? generation + 1 : generation);
}

QTEST_GUILESS_MAIN(TestZoneChange)
#include "test_zone_change.moc"
