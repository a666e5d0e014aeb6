/*
 * Tests the countdown engine. ComputeRemainingTime splits the span from an Instant to a SerialDate
 * into days, hours, minutes and seconds, and FormatTimerTexts renders four texts from that.
 * SelectTrayTextIndex picks one by the largest nonzero unit, SelectTrayText returns that text or
 * the alarm, and IsTargetReached reports when the span is used up. Spans behind now read as zero,
 * spans past a 32-bit count clamp to MaxSpanSeconds, and a timing test bounds the cost of one tick
 * of that chain. The clock-change tests swap the process zone and read the time through a fake
 * clock, while cleanup restores New York after each run.
 */
#include "core/RemainingTime.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

#include <algorithm>
#include <ctime>
#include <limits>

using namespace kestrova;
using tests::useZone;
using namespace Qt::StringLiterals;

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void workedExamples_data();
    void workedExamples();
    void pastTargetReadsAsNow_data();
    void pastTargetReadsAsNow();
    void spanBeyondLargestCountIsClamped();
    void selectTrayText_data();
    void selectTrayText();
    void isTargetReached_data();
    void isTargetReached();
    void tickIsCheap();
    void countdownAcrossClockChanges_data();
    void countdownAcrossClockChanges();
    void cleanup();

private:
    // A Friday afternoon in spring in New York (EST); the spans below cross
    // daylight-saving changes, which the engine counts in real seconds.
    const Instant m_now = InstantFromDateTime(
        QDateTime(QDate(2024, 3, 8), QTime(15, 30, 0), Qt::OffsetFromUTC, -5 * 3600));
};

// TZ plus tzset, so local conversions use New York, matching the EST offset m_now is built with.
void TestEngine::initTestCase()
{
    qputenv("TZ", "America/New_York");
    tzset();
}

void TestEngine::workedExamples_data()
{
    QTest::addColumn<qint32>("totalSeconds");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("texts");

    // Index column: 0 while whole days remain, 1 for hours, 2 for minutes, 3 for seconds alone,
    // and 4 at zero; the texts join units with a comma and two blanks and are compared exactly.
    QTest::newRow("0") << 0 << 4
                       << QStringList {u"0 days,  0 hours,  0 minutes,  0 seconds!"_s,
                              u"0 hours,  0 minutes,  0 seconds!"_s, u"0 minutes,  0 seconds!"_s,
                              u"0 seconds!"_s};
    QTest::newRow("1") << 1 << 3
                       << QStringList {u"0 days,  0 hours,  0 minutes,  1 second!"_s,
                              u"0 hours,  0 minutes,  1 second!"_s, u"0 minutes,  1 second!"_s,
                              u"1 second!"_s};
    QTest::newRow("59") << 59 << 3
                        << QStringList {u"0 days,  0 hours,  0 minutes,  59 seconds!"_s,
                               u"0 hours,  0 minutes,  59 seconds!"_s, u"0 minutes,  59 seconds!"_s,
                               u"59 seconds!"_s};
    QTest::newRow("60") << 60 << 2
                        << QStringList {u"0 days,  0 hours,  1 minute,  0 seconds!"_s,
                               u"0 hours,  1 minute,  0 seconds!"_s, u"1 minute,  0 seconds!"_s,
                               u"60 seconds!"_s};
    QTest::newRow("61") << 61 << 2
                        << QStringList {u"0 days,  0 hours,  1 minute,  1 second!"_s,
                               u"0 hours,  1 minute,  1 second!"_s, u"1 minute,  1 second!"_s,
                               u"61 seconds!"_s};
    QTest::newRow("3599") << 3599 << 2
                          << QStringList {u"0 days,  0 hours,  59 minutes,  59 seconds!"_s,
                                 u"0 hours,  59 minutes,  59 seconds!"_s,
                                 u"59 minutes,  59 seconds!"_s, u"3599 seconds!"_s};
    QTest::newRow("3600") << 3600 << 1
                          << QStringList {u"0 days,  1 hour,  0 minutes,  0 seconds!"_s,
                                 u"1 hour,  0 minutes,  0 seconds!"_s, u"60 minutes,  0 seconds!"_s,
                                 u"3600 seconds!"_s};
    QTest::newRow("86399") << 86399 << 1
                           << QStringList {u"0 days,  23 hours,  59 minutes,  59 seconds!"_s,
                                  u"23 hours,  59 minutes,  59 seconds!"_s,
                                  u"1439 minutes,  59 seconds!"_s, u"86399 seconds!"_s};
    QTest::newRow("86400") << 86400 << 0
                           << QStringList {u"1 day,  0 hours,  0 minutes,  0 seconds!"_s,
                                  u"24 hours,  0 minutes,  0 seconds!"_s,
                                  u"1440 minutes,  0 seconds!"_s, u"86400 seconds!"_s};
    // 183845 = 2*86400 + 3*3600 + 4*60 + 5; the coarser texts fold the larger units in, 51 hours
    // being 2*24 + 3 and 3064 minutes being 51*60 + 4.
    QTest::newRow("183845") << 183845 << 0
                            << QStringList {u"2 days,  3 hours,  4 minutes,  5 seconds!"_s,
                                   u"51 hours,  4 minutes,  5 seconds!"_s,
                                   u"3064 minutes,  5 seconds!"_s, u"183845 seconds!"_s};
    // The largest qint32: 24855 days are 2147472000 seconds, and the remaining 11647 are 3 hours,
    // 14 minutes and 7 seconds.
    QTest::newRow("2147483647") << 2147483647 << 0
                                << QStringList {u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s,
                                       u"596523 hours,  14 minutes,  7 seconds!"_s,
                                       u"35791394 minutes,  7 seconds!"_s,
                                       u"2147483647 seconds!"_s};
}

void TestEngine::workedExamples()
{
    QFETCH(qint32, totalSeconds);
    QFETCH(int, index);
    QFETCH(QStringList, texts);

    // AddSeconds counts real seconds from m_now, so the total comes back exactly even where the
    // span crosses a daylight-saving change.
    const SerialDate target = AddSeconds(m_now, totalSeconds);
    const RemainingTime remaining = ComputeRemainingTime(m_now, target);
    QCOMPARE(remaining.TotalSeconds, totalSeconds);
    // Both identities must hold in every row: the four parts recompose the total, and TotalMinutes
    // carries whole minutes with Seconds as the remainder, e.g. 3064*60 + 5 = 183845.
    QCOMPARE(remaining.TotalSeconds,
        86400 * remaining.Days + 3600 * remaining.Hours + 60 * remaining.Minutes
            + remaining.Seconds);
    QCOMPARE(remaining.TotalSeconds, 60 * remaining.TotalMinutes + remaining.Seconds);
    QCOMPARE(SelectTrayTextIndex(remaining), index);

    const TimerTexts formatted = FormatTimerTexts(remaining);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(formatted[std::size_t(i)], texts.at(i));

    const QString alarm = QStringLiteral("Whoohoo!");
    const QString &tray = SelectTrayText(index, formatted, alarm);
    // At the alarm index the tray shows the alarm text passed in; at any other index it shows the
    // formatted text at that position.
    QCOMPARE(tray, index == AlarmTextIndex ? alarm : texts.at(index));
    // Reached exactly when nothing is left; any positive total keeps the countdown running.
    QCOMPARE(IsTargetReached(m_now, target), totalSeconds == 0);
}

void TestEngine::pastTargetReadsAsNow_data()
{
    QTest::addColumn<qint64>("secondsBehind");

    QTest::newRow("one second") << qint64(1);
    QTest::newRow("one day") << qint64(86400);
    QTest::newRow("beyond the 32-bit range") << qint64(3000000000);
}

void TestEngine::pastTargetReadsAsNow()
{
    QFETCH(qint64, secondsBehind);
    // Targets behind now, even by more seconds than qint32 holds, must give the same all-zero
    // RemainingTime as the present moment, select the alarm and count as reached.
    const SerialDate past = AddSeconds(m_now, -secondsBehind);
    const RemainingTime remaining = ComputeRemainingTime(m_now, past);
    QCOMPARE(remaining, ComputeRemainingTime(m_now, SerialFromInstant(m_now)));
    QCOMPARE(remaining, RemainingTime {});
    QCOMPARE(FormatTimerTexts(remaining), FormatTimerTexts(RemainingTime {}));
    QCOMPARE(SelectTrayTextIndex(remaining), AlarmTextIndex);
    QVERIFY(IsTargetReached(m_now, past));
    QVERIFY(IsTargetReached(m_now, SerialFromInstant(m_now)));
}

void TestEngine::spanBeyondLargestCountIsClamped()
{
    // The 68-year rule lets 31 December of the 68th year through, which lies
    // further ahead than a 32-bit count of seconds.
    const SerialDate farTarget = SerialFromParts(2092, 12, 31, 23, 59, 59);
    // The 2092 target lies more than 2147483647 seconds after the 2024 now, so TotalSeconds stops
    // at MaxSpanSeconds, whose seconds text shows that largest qint32, and the target still reads
    // as not reached.
    const RemainingTime remaining = ComputeRemainingTime(m_now, farTarget);
    QCOMPARE(remaining.TotalSeconds, MaxSpanSeconds);
    QCOMPARE(FormatTimerTexts(remaining)[3], QStringLiteral("2147483647 seconds!"));
    QVERIFY(!IsTargetReached(m_now, farTarget));
}

void TestEngine::selectTrayText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0 << "zero";
    QTest::newRow("1") << 1 << "one";
    QTest::newRow("2") << 2 << "two";
    QTest::newRow("3") << 3 << "three";
    QTest::newRow("4 is the alarm") << 4 << "alarm";
    QTest::newRow("out of range reads the alarm") << 5 << "alarm";
    // Any index outside 0 to 3, the alarm index included, yields the alarm text rather than
    // reading past the four texts.
    QTest::newRow("negative reads the alarm") << -1 << "alarm";
}

void TestEngine::selectTrayText()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    const TimerTexts texts {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"),
        QStringLiteral("three")};
    const QString alarm = QStringLiteral("alarm");
    const QString &selected = SelectTrayText(index, texts, alarm);
    QCOMPARE(selected, expected);
    // A reference into the caller's texts, not a copy.
    QVERIFY(&selected == &alarm || (&selected >= &texts[0] && &selected <= &texts[3]));
}

void TestEngine::isTargetReached_data()
{
    // Reached at zero or below; offsets beyond 32 bits in either direction must still be judged by
    // their sign.
    QTest::addColumn<qint64>("secondsAhead");
    QTest::addColumn<bool>("reached");

    QTest::newRow("one second ahead") << qint64(1) << false;
    QTest::newRow("now") << qint64(0) << true;
    QTest::newRow("one second behind") << qint64(-1) << true;
    QTest::newRow("far behind") << qint64(-5000000000) << true;
    QTest::newRow("far ahead") << qint64(5000000000) << false;
}

void TestEngine::isTargetReached()
{
    QFETCH(qint64, secondsAhead);
    QFETCH(bool, reached);
    QCOMPARE(IsTargetReached(m_now, AddSeconds(m_now, secondsAhead)), reached);
}

void TestEngine::tickIsCheap()
{
    // One tick's core work runs every second for weeks: it must stay well
    // below two microseconds in an optimised build. Debug and sanitizer
    // builds only have to stay clear of anything pathological. The best of
    // many short rounds is taken: a round shorter than a scheduler slice often
    // runs uninterrupted, so a busy machine does not decide the result.
    const SerialDate target = SerialFromParts(2038, 1, 1);
    const QString alarm = QStringLiteral("Whoohoo!");
    constexpr int ticks = 2000;
    Instant now = m_now;
    qsizetype sink = 0;
    // Starts at the largest double so that the first round always replaces it.
    double microsecondsPerTick = std::numeric_limits<double>::max();
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer timer;
        timer.start();
        // now moves on one second per tick, so each call sees a different remaining count, as a
        // running countdown does.
        for (int i = 0; i < ticks; ++i) {
            const RemainingTime remaining = ComputeRemainingTime(now, target);
            const int index = SelectTrayTextIndex(remaining);
            const TimerTexts texts = FormatTimerTexts(remaining);
            // Summing sizes and flags into sink, then checking it, keeps the optimiser from
            // dropping the loop's work.
            sink += SelectTrayText(index, texts, alarm).size();
            sink += IsTargetReached(now, target) ? 1 : 0;
            ++now.secondsSinceEpoch;
        }
        // Nanoseconds over ticks over 1000 gives microseconds per tick; e.g. a round of 3,000,000
        // ns is 3e6 / 2000 / 1000 = 1.5.
        microsecondsPerTick
            = std::min(microsecondsPerTick, double(timer.nsecsElapsed()) / ticks / 1000.0);
    }
    qInfo("one tick: %.3f microseconds", microsecondsPerTick);
    QVERIFY(sink > 0);
#if defined(__SANITIZE_ADDRESS__)
    const double limit = 200.0;
#elif defined(QT_NO_DEBUG) && defined(__OPTIMIZE__)
    const double limit = 2.0;
#else
    const double limit = 20.0;
#endif
    QVERIFY2(microsecondsPerTick < limit, qPrintable(QString::number(microsecondsPerTick)));
}

namespace {

// A fixed-offset QDateTime names one instant even inside a repeated hour; the offset is given in
// minutes, e.g. -240 is UTC-4, New York's summer time.
QDateTime instant(int year, int month, int day, int hour, int minute, int offsetMinutes)
{
    return QDateTime(
        QDate(year, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetMinutes * 60);
}

} // namespace

// Runs after each test function call, so a zone set by countdownAcrossClockChanges never leaks
// into its next row or into the other slots.
void TestEngine::cleanup()
{
    useZone("America/New_York");
}

void TestEngine::countdownAcrossClockChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint32>("seconds");

    // New York: on 8 March 2026 the clocks jump from 2:00 to 3:00 AM, on
    // 1 November 2026 they go back from 2:00 to 1:00 AM. "now" is an instant,
    // so the clock's offset tells which pass of the repeated hour it is.
    const QByteArray newYork = "America/New_York";
    // 1:30 at UTC-4 is 05:30 UTC, and 2:00 AM after the change is EST, 07:00 UTC, so 5400 seconds;
    // the second pass starts at 06:30 UTC and leaves 1800.
    QTest::newRow("New York, repeated hour, first pass")
        << newYork << instant(2026, 11, 1, 1, 30, -240) << "11/1/2026 2:00:00 AM" << 5400;
    QTest::newRow("New York, repeated hour, second pass")
        << newYork << instant(2026, 11, 1, 1, 30, -300) << "11/1/2026 2:00:00 AM" << 1800;
    QTest::newRow("New York, first pass, target inside the repeated hour")
        << newYork << instant(2026, 11, 1, 1, 30, -240) << "11/1/2026 1:45:00 AM" << 900;
    // A wall-clock target inside the repeated hour means its first occurrence,
    // which lies behind a clock in the second pass.
    QTest::newRow("New York, second pass, target inside the repeated hour has passed")
        << newYork << instant(2026, 11, 1, 1, 30, -300) << "11/1/2026 1:45:00 AM" << -2700;
    // Midnight EST on 2 November is 05:00 UTC, 22.5 hours after 06:30 UTC, so 81000 seconds.
    QTest::newRow("New York, second pass, to the next midnight")
        << newYork << instant(2026, 11, 1, 1, 30, -300) << "11/2/2026" << 81000;
    // A calendar day across falling back lasts 25 hours, 90000 seconds; across springing forward
    // it lasts 23 hours, 82800.
    QTest::newRow("New York, a day across falling back")
        << newYork << instant(2026, 10, 31, 12, 0, -240) << "11/1/2026 12:00:00 PM" << 90000;
    // A target inside the skipped hour counts to 3:00 AM EDT, 07:00 UTC, which is 1800 seconds
    // after 1:30 EST.
    QTest::newRow("New York, skipped hour counts to 3 AM")
        << newYork << instant(2026, 3, 8, 1, 30, -300) << "3/8/2026 2:30:00 AM" << 1800;
    QTest::newRow("New York, skipped hour reached at 3 AM")
        << newYork << instant(2026, 3, 8, 3, 0, -240) << "3/8/2026 2:30:00 AM" << 0;
    QTest::newRow("New York, a day across springing forward")
        << newYork << instant(2026, 3, 7, 12, 0, -300) << "3/8/2026 12:00:00 PM" << 82800;

    // Berlin: 29 March 2026 2:00 -> 3:00 AM, 25 October 2026 3:00 -> 2:00 AM.
    const QByteArray berlin = "Europe/Berlin";
    QTest::newRow("Berlin, repeated hour, first pass")
        << berlin << instant(2026, 10, 25, 2, 30, 120) << "10/25/2026 3:00:00 AM" << 5400;
    QTest::newRow("Berlin, repeated hour, second pass")
        << berlin << instant(2026, 10, 25, 2, 30, 60) << "10/25/2026 3:00:00 AM" << 1800;
    QTest::newRow("Berlin, a day across falling back")
        << berlin << instant(2026, 10, 24, 12, 0, 120) << "10/25/2026 12:00:00 PM" << 90000;
    QTest::newRow("Berlin, skipped hour counts to 3 AM")
        << berlin << instant(2026, 3, 29, 1, 45, 60) << "3/29/2026 2:15:00 AM" << 900;
    QTest::newRow("Berlin, a day across springing forward")
        << berlin << instant(2026, 3, 28, 12, 0, 60) << "3/29/2026 12:00:00 PM" << 82800;

    // Lord Howe Island moves its clocks by half an hour: 5 April 2026
    // 2:00 -> 1:30 AM, 4 October 2026 2:00 -> 2:30 AM.
    const QByteArray lordHowe = "Australia/Lord_Howe";
    // 1:45 at UTC+11 is 14:45 UTC and 2:00 at UTC+10:30 is 15:30 UTC, so 2700; the second pass at
    // UTC+10:30 is 15:15 UTC and leaves 900.
    QTest::newRow("Lord Howe, repeated half hour, first pass")
        << lordHowe << instant(2026, 4, 5, 1, 45, 660) << "4/5/2026 2:00:00 AM" << 2700;
    QTest::newRow("Lord Howe, repeated half hour, second pass")
        << lordHowe << instant(2026, 4, 5, 1, 45, 630) << "4/5/2026 2:00:00 AM" << 900;
    QTest::newRow("Lord Howe, skipped half hour counts to 2:30 AM")
        << lordHowe << instant(2026, 10, 4, 1, 45, 630) << "10/4/2026 2:15:00 AM" << 900;
    // The day holds an extra half hour: 24.5 hours, 88200 seconds.
    QTest::newRow("Lord Howe, a day across the half-hour change")
        << lordHowe << instant(2026, 4, 4, 12, 0, 660) << "4/5/2026 12:00:00 PM" << 88200;
}

void TestEngine::countdownAcrossClockChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, target);
    QFETCH(qint32, seconds);
    // The zone is set before ParseDateText, so the target's wall-clock text is read in that zone.
    useZone(zone);
    fakes::FakeClock clock(now);
    const auto targetDate = ParseDateText(target);
    QVERIFY(targetDate.has_value());

    // SecondsBetween is signed, so a passed target gives a negative count; ComputeRemainingTime
    // clamps it to zero, and the target counts as reached at zero or below.
    QCOMPARE(SecondsBetween(CurrentDateTime(clock), *targetDate), seconds);
    const RemainingTime remaining = ComputeRemainingTime(CurrentDateTime(clock), *targetDate);
    QCOMPARE(remaining.TotalSeconds, std::max(seconds, 0));
    QCOMPARE(IsTargetReached(CurrentDateTime(clock), *targetDate), seconds <= 0);

    // A second later the count is one lower, whichever pass the clock is in.
    clock.advanceSeconds(1);
    QCOMPARE(SecondsBetween(CurrentDateTime(clock), *targetDate), seconds - 1);
}

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
