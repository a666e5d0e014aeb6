// IntervalTimer's ticks on the wall clock's second boundaries, driven by a fake clock.

#include "fakes/CoreFakes.h"
#include "platform/Timer.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace kestrova;
using kestrova::fakes::FakeClock;

namespace {

/// A second boundary of the local wall clock.
const QDateTime Boundary(QDate(2024, 3, 15), QTime(12, 0, 0));

QDateTime at(qint64 msFromBoundary)
{
    return Boundary.addMSecs(msFromBoundary);
}

qint64 epochMs(qint64 msFromBoundary)
{
    return at(msFromBoundary).toMSecsSinceEpoch();
}

constexpr qint64 Offset = IntervalTimer::AlignOffsetMs;

} // namespace

class TestAlignedTimer : public QObject
{
    Q_OBJECT

private slots:
    void delayLandsJustAfterBoundary_data();
    void delayLandsJustAfterBoundary();
    void earlyTickAimsAtTheNextSecond_data();
    void earlyTickAimsAtTheNextSecond();

    void armedTimerFallsJustAfterBoundary_data();
    void armedTimerFallsJustAfterBoundary();
    void offByDefaultAndWhenSwitchedOff();
    void zeroAndDisabledStaySilent();
    void eachTickAimsAtTheFollowingSecond_data();
    void eachTickAimsAtTheFollowingSecond();
    void keepsTickingWithoutTheReceiver();
};

// now (ms after a boundary B) and interval → where the tick lands (ms after B).
void TestAlignedTimer::delayLandsJustAfterBoundary_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<qint64>("landsAt");

    // Each tick shows the second of its reading; the next one must show the second
    // exactly `interval` later, so it lands just after the boundary that far on
    // from the second the clock reads now, wherever in that second "now" lies.
    QTest::newRow("1 s, on the boundary") << qint64(0) << qint64(1000) << qint64(1000 + Offset);
    QTest::newRow("1 s, just after (on time)") << Offset << qint64(1000) << qint64(1000 + Offset);
    QTest::newRow("1 s, a tick 40 ms late") << qint64(50) << qint64(1000) << qint64(1000 + Offset);
    QTest::newRow("1 s, mid-second") << qint64(500) << qint64(1000) << qint64(1000 + Offset);
    QTest::newRow("1 s, just before the next")
        << qint64(999) << qint64(1000) << qint64(1000 + Offset);
    QTest::newRow("1 s, just before B") << qint64(-1) << qint64(1000) << Offset;
    QTest::newRow("5 s, just after") << Offset << qint64(5000) << qint64(5000 + Offset);
    QTest::newRow("5 s, mid-second") << qint64(500) << qint64(5000) << qint64(5000 + Offset);
    QTest::newRow("5 s, just before the next")
        << qint64(998) << qint64(5000) << qint64(5000 + Offset);
    QTest::newRow("60 s, mid-second") << qint64(250) << qint64(60000) << qint64(60000 + Offset);
}

void TestAlignedTimer::delayLandsJustAfterBoundary()
{
    QFETCH(qint64, now);
    QFETCH(qint64, interval);
    QFETCH(qint64, landsAt);

    const qint64 delay = IntervalTimer::alignedDelay(epochMs(now), interval);
    QCOMPARE(delay, landsAt - now);
    QVERIFY(delay > 0);
}

void TestAlignedTimer::earlyTickAimsAtTheNextSecond_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("aimedAt");
    QTest::addColumn<qint64>("landsAt");

    // A tick aimed at B+Offset that the wall clock sees a little early still
    // counts as the tick of second B, so the next one goes to B+1 s, not to B.
    QTest::newRow("5 ms early") << qint64(Offset - 5) << Offset << qint64(1000 + Offset);
    QTest::newRow("before the boundary") << qint64(-30) << Offset << qint64(1000 + Offset);
    QTest::newRow("on time") << Offset << Offset << qint64(1000 + Offset);
    QTest::newRow("late") << qint64(200) << Offset << qint64(1000 + Offset);
    // A clock set back by seconds is no early tick: aim from the clock as it reads.
    QTest::newRow("clock set back 3 s") << qint64(-3000 + 400) << Offset << qint64(-2000 + Offset);
}

void TestAlignedTimer::earlyTickAimsAtTheNextSecond()
{
    QFETCH(qint64, now);
    QFETCH(qint64, aimedAt);
    QFETCH(qint64, landsAt);

    QCOMPARE(IntervalTimer::alignedDelay(epochMs(now), 1000, epochMs(aimedAt)), landsAt - now);
}

void TestAlignedTimer::armedTimerFallsJustAfterBoundary_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<qint64>("delay");

    QTest::newRow("1 s, just before a boundary")
        << qint64(990) << qint64(1000) << true << Offset + 10;
    QTest::newRow("1 s, just after") << qint64(12) << qint64(1000) << true << qint64(998);
    QTest::newRow("1 s, mid-second") << qint64(500) << qint64(1000) << true << 500 + Offset;
    QTest::newRow("5 s, just before") << qint64(995) << qint64(5000) << true << 4005 + Offset;
    QTest::newRow("5 s, just after") << qint64(3) << qint64(5000) << true << 4997 + Offset;
    QTest::newRow("5 s, mid-second") << qint64(400) << qint64(5000) << true << 4600 + Offset;
    // Not a whole number of seconds: plain periodic ticks at the interval.
    QTest::newRow("1.5 s, just before") << qint64(990) << qint64(1500) << false << qint64(1500);
    QTest::newRow("1.5 s, mid-second") << qint64(500) << qint64(1500) << false << qint64(1500);
    QTest::newRow("1 ms") << qint64(500) << qint64(1) << false << qint64(1);
}

void TestAlignedTimer::armedTimerFallsJustAfterBoundary()
{
    QFETCH(qint64, now);
    QFETCH(qint64, interval);
    QFETCH(bool, aligned);
    QFETCH(qint64, delay);

    FakeClock clock(at(now));
    IntervalTimer timer;
    timer.setAlignToSeconds(&clock);
    timer.setInterval(interval);
    timer.setEnabled(true);

    QVERIFY(timer.isArmed());
    QCOMPARE(timer.isAligned(), aligned);
    QCOMPARE(timer.armedDelay(), delay);
    // The QTimer really runs with that delay (less the little time since it started).
    const qint64 remaining = timer.remainingTime();
    QVERIFY2(remaining <= delay && remaining >= delay - 50,
        qPrintable(QStringLiteral("%1 of %2").arg(remaining).arg(delay)));
}

void TestAlignedTimer::offByDefaultAndWhenSwitchedOff()
{
    FakeClock clock(at(500));
    IntervalTimer timer;
    QVERIFY(!timer.alignsToSeconds());
    timer.setInterval(1000);
    timer.setEnabled(true);
    QVERIFY(timer.isArmed());
    QVERIFY(!timer.isAligned());
    QCOMPARE(timer.armedDelay(), qint64(1000));

    timer.setAlignToSeconds(&clock);
    QVERIFY(timer.isAligned());
    QCOMPARE(timer.armedDelay(), 500 + Offset);

    timer.setAlignToSeconds(nullptr);
    QVERIFY(timer.isArmed());
    QVERIFY(!timer.isAligned());
    QCOMPARE(timer.armedDelay(), qint64(1000));
}

void TestAlignedTimer::zeroAndDisabledStaySilent()
{
    FakeClock clock(at(500));
    IntervalTimer timer;
    timer.setAlignToSeconds(&clock);
    timer.setInterval(1000);
    QVERIFY(!timer.isArmed()); // not enabled yet

    timer.setEnabled(true);
    QVERIFY(timer.isArmed());
    timer.setInterval(0);
    QVERIFY(!timer.isArmed());
    QVERIFY(timer.isEnabled());
    timer.setInterval(-1000);
    QVERIFY(!timer.isArmed());

    timer.setInterval(2000);
    QVERIFY(timer.isAligned());
    timer.setEnabled(false);
    QVERIFY(!timer.isArmed());
}

// The receiver does what the main window's tick does: set the interval again.
// The wall clock, when the armed tick arrives, reads `wallAtTick` ms after the
// moment the tick was aimed at.
void TestAlignedTimer::eachTickAimsAtTheFollowingSecond_data()
{
    QTest::addColumn<qint64>("wallAtTick");
    QTest::newRow("on time") << qint64(0);
    QTest::newRow("3 ms late") << qint64(3);
    QTest::newRow("300 ms late") << qint64(300);
    QTest::newRow("8 ms early") << qint64(-8);
    QTest::newRow("40 ms early, before the boundary") << qint64(-40);
}

void TestAlignedTimer::eachTickAimsAtTheFollowingSecond()
{
    QFETCH(qint64, wallAtTick);

    // Armed 990 ms into a second: the first tick is aimed at B+1 s+Offset, only
    // a few real milliseconds away, so the test waits for it without sleeping.
    FakeClock clock(at(990));
    IntervalTimer timer;
    timer.setAlignToSeconds(&clock);
    timer.setInterval(1000);
    timer.setEnabled(true);
    QCOMPARE(timer.armedDelay(), Offset + 10);

    QList<qint64> delaysSeen;
    connect(&timer, &IntervalTimer::Timer, this, [&] {
        timer.setInterval(1000);
        delaysSeen.append(timer.armedDelay());
    });
    clock.set(at(1000 + Offset + wallAtTick));
    QTRY_COMPARE_WITH_TIMEOUT(delaysSeen.size(), 1, 2000);

    // Next tick: just after B+2 s, whether this one came late or early.
    QCOMPARE(delaysSeen.first(), (2000 + Offset) - (1000 + Offset + wallAtTick));
    QVERIFY(timer.isAligned());
}

void TestAlignedTimer::keepsTickingWithoutTheReceiver()
{
    FakeClock clock(at(995));
    IntervalTimer timer;
    timer.setAlignToSeconds(&clock);
    timer.setInterval(1000);
    timer.setEnabled(true);
    QSignalSpy spy(&timer, &IntervalTimer::Timer);
    clock.set(at(1000 + Offset + 1));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);

    // A single-shot timer would be spent now; this one is armed for the next second.
    QVERIFY(timer.isArmed());
    QVERIFY(timer.isAligned());
    QCOMPARE(timer.armedDelay(), qint64(999));
}

QTEST_GUILESS_MAIN(TestAlignedTimer)
#include "test_aligned_timer.moc"
