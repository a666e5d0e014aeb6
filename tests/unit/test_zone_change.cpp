// A change of the system's time zone while the program runs shows in the count within a second
// of clock readings, while a tick that finds no change re-reads nothing.

#include "core/RemainingTime.h"
#include "core/SerialDate.h"
#include "fakes/CoreFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace kestrova;
using namespace kestrova::fakes;

namespace {

const QDateTime Now(QDate(2029, 12, 31), QTime(12, 0, 0, 250), Qt::UTC);
// Noon on 1 January 2030 as the wall clock shows it: 24 hours after Now in UTC.
const SerialDate Target = SerialFromParts(2030, 1, 1, 12, 0, 0);

void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

/// A probe the test answers.
class FakeZoneProbe final : public ZoneChangeProbe
{
public:
    FakeZoneProbe() { setZoneChangeProbe(this); }
    ~FakeZoneProbe() override { setZoneChangeProbe(nullptr); }
    FakeZoneProbe(const FakeZoneProbe &) = delete;
    FakeZoneProbe &operator=(const FakeZoneProbe &) = delete;

    bool changed() override
    {
        ++calls;
        return std::exchange(next, false);
    }
    bool next = false;
    int calls = 0;
};

} // namespace

class TestZoneChange : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void countFollowsANewZoneWithinASecond_data();
    void countFollowsANewZoneWithinASecond();
    void theProbeDecidesWhetherTheZoneIsReadAgain_data();
    void theProbeDecidesWhetherTheZoneIsReadAgain();
    void theProbeIsAskedOnceASecond();
    void localTimeFileProbe_data();
    void localTimeFileProbe();
};

void TestZoneChange::cleanup()
{
    setZoneChangeProbe(nullptr);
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
    FakeClock clock(Now);
    const qint32 first = ComputeRemainingTime(CurrentDateTime(), Target).TotalSeconds;
    // The program itself never calls tzset(); only the change of the zone's source is made here.
    qputenv("TZ", after);
    clock.advanceSeconds(1);
    const qint32 next = ComputeRemainingTime(CurrentDateTime(), Target).TotalSeconds;
    QCOMPARE(next, first - 1 - sooner);
    QCOMPARE(IsTargetReached(CurrentDateTime(), Target), false);
}

void TestZoneChange::theProbeDecidesWhetherTheZoneIsReadAgain_data()
{
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("sooner");

    QTest::newRow("a change reported: the new zone") << true << 9 * 3600;
    QTest::newRow("nothing reported: the zone kept, nothing re-read") << false << 0;
}

void TestZoneChange::theProbeDecidesWhetherTheZoneIsReadAgain()
{
    QFETCH(bool, reported);
    QFETCH(int, sooner);

    useZone("UTC");
    FakeZoneProbe probe;
    FakeClock clock(Now);
    const qint32 first = SecondsBetween(CurrentDateTime(), Target);
    qputenv("TZ", "Asia/Tokyo");
    probe.next = reported;
    clock.advanceSeconds(1);
    QCOMPARE(SecondsBetween(CurrentDateTime(), Target), first - 1 - sooner);
}

void TestZoneChange::theProbeIsAskedOnceASecond()
{
    FakeZoneProbe probe;
    FakeClock clock(Now);
    // A tick reads the clock twice, usually within one second: one look at the zone.
    CurrentDateTime();
    CurrentDateTime();
    QCOMPARE(probe.calls, 1);
    clock.advanceMSecs(800);
    CurrentDateTime();
    QCOMPARE(probe.calls, 2);
    clock.advanceMSecs(100);
    CurrentDateTime();
    QCOMPARE(probe.calls, 2);
    // A clock set back is another second too.
    clock.advanceSeconds(-3600);
    CurrentDateTime();
    QCOMPARE(probe.calls, 3);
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
}

QTEST_GUILESS_MAIN(TestZoneChange)
#include "test_zone_change.moc"
