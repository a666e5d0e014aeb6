// IntervalTimer on the real event loop: when it fires, and when it starts its countdown afresh.

#include "PlatformTestSupport.h"
#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace kestrova;
using namespace kestrova::tests;

namespace {

/// A timer armed with `interval`, and when it first fired on a clock started with it.
struct FirstFiring
{
    // The handler is connected before the timer is armed, so no event can be missed. The clock
    // starts last, so firedAt counts from just after arming.
    explicit FirstFiring(qint64 interval)
    {
        // Only the first event is recorded; the -1 check leaves firedAt unchanged on every later
        // event.
        QObject::connect(&timer, &IntervalTimer::Timer, [this] {
            if (firedAt < 0)
                firedAt = clock.elapsed();
        });
        timer.setInterval(interval);
        timer.setEnabled(true);
        clock.start();
    }
    // Copying is deleted because the lambda captures this: a copy would report its events into the
    // original's fields.
    FirstFiring(const FirstFiring &) = delete;
    FirstFiring &operator=(const FirstFiring &) = delete;

    IntervalTimer timer;
    QElapsedTimer clock;
    // -1 means the timer has not fired yet; tests poll until it turns non-negative.
    qint64 firedAt = -1;
};

} // namespace

class TestIntervalTimer : public QObject
{
    Q_OBJECT

private slots:
    void timerFiresOnlyWhenArmed_data();
    void timerFiresOnlyWhenArmed();
    void timerClampsHugeIntervals();
    void timerRestartsWhenIntervalChanges();
    void timerKeepsRunningWhenEnabledAgain();
};

// Each row gives the interval passed in, whether the timer is enabled, the interval read back and
// whether it should fire. An armed timer needs both: 20 ms enabled fires, 20 ms disabled does not,
// and 0 does not fire even when enabled. Negative values read back as 0, including the most
// negative qint64, whose negation would not fit.
void TestIntervalTimer::timerFiresOnlyWhenArmed_data()
{
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("expectedInterval");
    QTest::addColumn<bool>("fires");

    QTest::newRow("positive interval, enabled") << qint64(20) << true << qint64(20) << true;
    QTest::newRow("positive interval, disabled") << qint64(20) << false << qint64(20) << false;
    QTest::newRow("zero interval, enabled") << qint64(0) << true << qint64(0) << false;
    QTest::newRow("negative interval counts as zero") << qint64(-5) << true << qint64(0) << false;
    QTest::newRow("most negative interval")
        << std::numeric_limits<qint64>::min() << true << qint64(0) << false;
}

// Rows that fire wait up to 2 s for at least two events, which shows the timer repeats rather than
// firing once. The other rows give the event loop 20 ms and expect no event at all.
void TestIntervalTimer::timerFiresOnlyWhenArmed()
{
    QFETCH(qint64, interval);
    QFETCH(bool, enabled);
    QFETCH(qint64, expectedInterval);
    QFETCH(bool, fires);

    IntervalTimer timer;
    QSignalSpy spy(&timer, &IntervalTimer::Timer);
    timer.setInterval(interval);
    timer.setEnabled(enabled);

    QCOMPARE(timer.interval(), expectedInterval);
    QCOMPARE(timer.isEnabled(), enabled);
    QCOMPARE(timer.isArmed(), fires);
    if (fires) {
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 2000);
    } else {
        runEventLoopFor(20);
        QCOMPARE(spy.count(), 0);
    }
}

// An interval just past the int range reads back as the int maximum, 2147483647 ms, and still arms
// the timer.
void TestIntervalTimer::timerClampsHugeIntervals()
{
    IntervalTimer timer;
    timer.setInterval(qint64(std::numeric_limits<int>::max()) + 1000);
    QCOMPARE(timer.interval(), qint64(std::numeric_limits<int>::max()));
    timer.setEnabled(true);
    QVERIFY(timer.isArmed());

    // Switching off and back to 0 disarms it again.
    timer.setInterval(0);
    // The interval alone decides whether it is armed: enabled stays true, but a zero interval
    // means no firing.
    QVERIFY(!timer.isArmed());
    QVERIFY(timer.isEnabled());
}

// A 300 ms timer is reset at about 200 ms. If the old countdown went on, it would fire near 300
// ms. A restart puts the first event at about 500 ms, at least 290 ms after the reset; the 10 ms
// is slack for timer precision.
void TestIntervalTimer::timerRestartsWhenIntervalChanges()
{
    FirstFiring f(300);
    QTRY_VERIFY_WITH_TIMEOUT(f.clock.elapsed() >= 200, 2000);
    QCOMPARE(f.firedAt, qint64(-1));

    // Setting the interval again starts the countdown afresh: no event 100 ms later.
    const qint64 resetAt = f.clock.elapsed();
    f.timer.setInterval(300);
    QTRY_VERIFY_WITH_TIMEOUT(f.firedAt >= 0, 3000);
    QVERIFY2(f.firedAt - resetAt >= 290, qPrintable(QString::number(f.firedAt - resetAt)));
}

// A 400 ms timer is enabled a second time at about 300 ms. The first event must still come before
// 650 ms, well short of the 700 ms a restart would give.
void TestIntervalTimer::timerKeepsRunningWhenEnabledAgain()
{
    FirstFiring f(400);
    QTRY_VERIFY_WITH_TIMEOUT(f.clock.elapsed() >= 300, 2000);

    // A restart would push the event to 700 ms or later.
    f.timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(f.firedAt >= 0, 3000);
    QVERIFY2(f.firedAt < 650, qPrintable(QString::number(f.firedAt)));
}

QTEST_MAIN(TestIntervalTimer)
#include "test_interval_timer.moc"
