#include "core/RemainingTime.h"
#include "core/modGlobal.h"

#include <QtTest>

#include <algorithm>
#include <ctime>
#include <limits>

using namespace kestrova;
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

private:
    // A Friday afternoon in spring; the spans below cross daylight-saving
    // changes, which the engine counts in real seconds.
    const SerialDate m_now = SerialFromParts(2024, 3, 8, 15, 30, 0);
};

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
    QTest::newRow("183845") << 183845 << 0
                            << QStringList {u"2 days,  3 hours,  4 minutes,  5 seconds!"_s,
                                   u"51 hours,  4 minutes,  5 seconds!"_s,
                                   u"3064 minutes,  5 seconds!"_s, u"183845 seconds!"_s};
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

    const SerialDate target = AddSeconds(m_now, totalSeconds);
    const RemainingTime remaining = ComputeRemainingTime(m_now, target);
    QCOMPARE(remaining.TotalSeconds, totalSeconds);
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
    QCOMPARE(tray, index == AlarmTextIndex ? alarm : texts.at(index));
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
    const SerialDate past = AddSeconds(m_now, -secondsBehind);
    const RemainingTime remaining = ComputeRemainingTime(m_now, past);
    QCOMPARE(remaining, ComputeRemainingTime(m_now, m_now));
    QCOMPARE(remaining, RemainingTime {});
    QCOMPARE(FormatTimerTexts(remaining), FormatTimerTexts(RemainingTime {}));
    QCOMPARE(SelectTrayTextIndex(remaining), AlarmTextIndex);
    QVERIFY(IsTargetReached(m_now, past));
    QVERIFY(IsTargetReached(m_now, m_now));
}

void TestEngine::spanBeyondLargestCountIsClamped()
{
    // The 68-year rule lets 31 December of the 68th year through, which lies
    // further ahead than a 32-bit count of seconds.
    const SerialDate farTarget = SerialFromParts(2092, 12, 31, 23, 59, 59);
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
    // builds only have to stay clear of anything pathological. The best of a
    // few rounds is taken so that a busy machine does not decide the result.
    const SerialDate target = SerialFromParts(2038, 1, 1);
    const QString alarm = QStringLiteral("Whoohoo!");
    constexpr int ticks = 20000;
    SerialDate now = m_now;
    qsizetype sink = 0;
    double microsecondsPerTick = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < ticks; ++i) {
            const RemainingTime remaining = ComputeRemainingTime(now, target);
            const int index = SelectTrayTextIndex(remaining);
            const TimerTexts texts = FormatTimerTexts(remaining);
            sink += SelectTrayText(index, texts, alarm).size();
            sink += IsTargetReached(now, target) ? 1 : 0;
            now += 1.0 / 86400;
        }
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

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
