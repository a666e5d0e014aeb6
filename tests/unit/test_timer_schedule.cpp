// A timer's schedule in the store: the repeat and heads-up as stored texts, read
// back with damaged values taken as none; the heads-up's moment and its words;
// the target lists show.

#include "core/SettingsStore.h"
#include "core/TimerSchedule.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

#include <ctime>

using namespace kestrova;
using tests::instantOf;
using tests::useZone;
using namespace kestrova::fakes;

// Qt Test runs each private slot as a test, and a slot named with a _data suffix fills the table
// of rows that the slot of the same name reads with QFETCH.
class TestTimerSchedule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void headsUpMinutes_data();
    void headsUpMinutes();
    void readsStoredSchedule_data();
    void readsStoredSchedule();
    void storedEntriesReadBack_data();
    void storedEntriesReadBack();
    void headsUpAt_data();
    void headsUpAt();
    void headsUpTimeLeft_data();
    void headsUpTimeLeft();
    void upcomingTarget_data();
    void upcomingTarget();
};

namespace { } // namespace

void TestTimerSchedule::cleanup()
{
    // Puts the process back in UTC after each test, so that a zone set by headsUpAt does not carry
    // into the tests after it, which parse and format wall-clock texts.
    useZone("UTC");
}

void TestTimerSchedule::headsUpMinutes_data()
{
    QTest::addColumn<QString>("text");
    // -1 for a text that is refused.
    QTest::addColumn<int>("minutes");

    QTest::newRow("none") << u"0"_qs << 0;
    QTest::newRow("one minute") << u"1"_qs << 1;
    // 1440 minutes is 24 × 60, the largest heads-up accepted; the row at 1441 is refused.
    QTest::newRow("a day, the most") << u"1440"_qs << 1440;
    // Blanks and tabs around the digits are dropped, while the row with a blank between the digits
    // is refused.
    QTest::newRow("blanks around") << u"  15\t"_qs << 15;
    QTest::newRow("leading zeros") << u"0030"_qs << 30;
    QTest::newRow("a minute beyond a day") << u"1441"_qs << -1;
    // Refused even though its value, 15, is in range: "0030" has four characters, so the limit is
    // on the number of digits, not only on the value.
    QTest::newRow("five digits") << u"00015"_qs << -1;
    QTest::newRow("negative") << u"-5"_qs << -1;
    QTest::newRow("plus sign") << u"+5"_qs << -1;
    QTest::newRow("fraction") << u"1.5"_qs << -1;
    QTest::newRow("word") << u"soon"_qs << -1;
    QTest::newRow("empty") << QString() << -1;
    // Only ASCII digits count.
    QTest::newRow("full-width digits") << u"１５"_qs << -1;
    QTest::newRow("blank inside") << u"1 5"_qs << -1;
}

void TestTimerSchedule::headsUpMinutes()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);

    const std::optional<int> parsed = ParseHeadsUpMinutes(text);
    // value_or(-1) folds a refused text into the table's -1, which works because no accepted text
    // is negative.
    QCOMPARE(parsed.value_or(-1), minutes);
}

void TestTimerSchedule::readsStoredSchedule_data()
{
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("headsUp");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("minutes");

    // A null text is a key the store does not hold.
    QTest::newRow("nothing stored") << QString() << QString() << u"never"_qs << 0;
    QTest::newRow("both stored") << u"weekly:fri"_qs << u"45"_qs << u"weekly:fri"_qs << 45;
    // The stored spelling is put into canonical form: blanks around the parts and the colon are
    // dropped and letters lowered, so " Every : 3D " reads as every:3d.
    QTest::newRow("rule as a person types it")
        << u" Every : 3D "_qs << QString() << u"every:3d"_qs << 0;
    // The trailing comma spoils only the rule, which falls back to never; each value falls back on
    // its own, so the heads-up of 10 is still read.
    QTest::newRow("damaged rule, heads-up kept")
        << u"weekly:fri,"_qs << u"10"_qs << u"never"_qs << 10;
    QTest::newRow("damaged heads-up, rule kept")
        << u"monthly-last"_qs << u"ten"_qs << u"monthly-last"_qs << 0;
    QTest::newRow("Cyrillic rule") << u"ежедневно"_qs << u"5"_qs << u"never"_qs << 5;
    // Unlike the first row, both keys are held here but empty, and they read the same as absent
    // keys.
    QTest::newRow("empty texts") << u""_qs << u""_qs << u"never"_qs << 0;
}

void TestTimerSchedule::readsStoredSchedule()
{
    QFETCH(QString, repeat);
    QFETCH(QString, headsUp);
    QFETCH(QString, rule);
    QFETCH(int, minutes);

    MemoryBacking backing;
    SettingsStore store(backing);
    const QString section = QStringLiteral("Timer_4");
    // A row's text is inserted only when it is not null, so a null text models a missing key.
    if (!repeat.isNull())
        backing.values.insert({section, keys::Repeat}, repeat);
    if (!headsUp.isNull())
        backing.values.insert({section, keys::HeadsUp}, headsUp);
    // An unrelated key in the same section, so the check below also shows that reading leaves
    // other keys alone.
    backing.values.insert({section, QStringLiteral("TitleText")}, QStringLiteral("Stand-up"));
    // A copy of the map taken before the read, compared with the map afterwards.
    const auto before = backing.values;

    const TimerSchedule schedule = ReadTimerSchedule(store, section);
    // Compared through FormatRepeatRule, so the expected rule is its canonical text.
    QCOMPARE(FormatRepeatRule(schedule.repeat), rule);
    QCOMPARE(schedule.headsUpMinutes, minutes);
    // Reading never writes, nor puts right what it could not read.
    QCOMPARE(backing.values, before);
    QCOMPARE(backing.writes, 0);
}

void TestTimerSchedule::storedEntriesReadBack_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("minutes");

    // Each rule is paired with 0 and 1440 minutes, the two ends of the accepted range, which gives
    // 20 rows.
    for (const char *rule : {"never", "daily", "weekly", "weekly:mon,wed,sun", "monthly",
             "monthly-last", "yearly", "yearly:mar1", "every:3d", "every:999w"}) {
        QTest::addRow("%s, no heads-up", rule) << QString::fromLatin1(rule) << 0;
        QTest::addRow("%s, a day's heads-up", rule) << QString::fromLatin1(rule) << 1440;
    }
}

void TestTimerSchedule::storedEntriesReadBack()
{
    QFETCH(QString, rule);
    QFETCH(int, minutes);

    MemoryBacking backing;
    SettingsStore store(backing);
    // The schedule is built from the text and then saved through the store, not written into the
    // backing by hand.
    const TimerSchedule schedule {RepeatRuleFromText(rule), minutes};
    QVERIFY(store.saveAll(TimerScheduleEntries(QStringLiteral("Timer_9"), schedule)));
    QVERIFY(ReadTimerSchedule(store, QStringLiteral("Timer_9")) == schedule);
    // The stored repeat text equals the input exactly, so each spelling in the table is already
    // the canonical form that saving writes.
    QCOMPARE(backing.values.value({QStringLiteral("Timer_9"), keys::Repeat}), rule);
}

void TestTimerSchedule::headsUpAt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("minutes");
    // The heads-up's instant, or empty for none.
    QTest::addColumn<QString>("at");

    // Zero minutes means no heads-up at all, hence the empty expectation.
    QTest::newRow("none") << QByteArray("UTC") << u"1/1/2030 9:00:00 AM"_qs << 0 << QString();
    // 12:05 AM on 1 January less 15 minutes is 23:50 on 31 December, crossing both the day and the
    // year.
    QTest::newRow("15 minutes before, across midnight")
        << QByteArray("UTC") << u"1/1/2030 12:05:00 AM"_qs << 15 << u"2029-12-31T23:50:00Z"_qs;
    QTest::newRow("a day before") << QByteArray("UTC") << u"1/1/2030 9:00:00 AM"_qs << 1440
                                  << u"2029-12-31T09:00:00Z"_qs;
    // Real minutes before the target, across the change: the wall clock shows 1:30 EST.
    QTest::newRow("New York, an hour before 2:30 after the clocks went back") << QByteArray(
        "America/New_York") << u"11/3/2030 2:30:00 AM"_qs << 60 << u"2030-11-03T01:30:00-05:00"_qs;
    // 3:00 at -04:00 is 07:00Z, and 30 minutes earlier is 06:30Z, which the wall clock shows as
    // 1:30 at -05:00.
    QTest::newRow("New York, a target in the skipped hour counts from 3:00") << QByteArray(
        "America/New_York") << u"3/10/2030 2:30:00 AM"_qs << 30 << u"2030-03-10T01:30:00-05:00"_qs;
    // 3:30 at +02:00 is 01:30Z, and 90 minutes earlier is 00:00Z, shown as 1:00 at +01:00.
    QTest::newRow("Berlin, 90 minutes before 3:30 on the spring change") << QByteArray(
        "Europe/Berlin") << u"3/31/2030 3:30:00 AM"_qs << 90 << u"2030-03-31T01:00:00+01:00"_qs;
}

void TestTimerSchedule::headsUpAt()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, target);
    QFETCH(int, minutes);
    QFETCH(QString, at);

    // Set before parsing, so that both ParseDateText and HeadsUpAt take the wall-clock target in
    // the row's zone.
    useZone(zone);
    const std::optional<SerialDate> date = ParseDateText(target);
    QVERIFY(date);
    // A default RepeatRule, since only the minutes bear on the heads-up's instant here.
    const std::optional<Instant> due = HeadsUpAt(TimerSchedule {RepeatRule {}, minutes}, *date);
    QCOMPARE(due.has_value(), !at.isEmpty());
    if (due)
        QCOMPARE(due->secondsSinceEpoch, instantOf(at).secondsSinceEpoch);
}

void TestTimerSchedule::headsUpTimeLeft_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("a minute") << qint64(60) << u"1 minute left"_qs;
    // Part of a minute counts as a whole one, so 59 seconds shows as 1 minute.
    QTest::newRow("a late minute rounds up") << qint64(59) << u"1 minute left"_qs;
    // The text never says zero: even at 0 seconds it shows 1 minute.
    QTest::newRow("nothing left still says a minute") << qint64(0) << u"1 minute left"_qs;
    QTest::newRow("15 minutes") << qint64(900) << u"15 minutes left"_qs;
    QTest::newRow("an hour") << qint64(3600) << u"1 hour left"_qs;
    // 5400 seconds is 90 minutes, shown as 1 hour and 30 minutes.
    QTest::newRow("an hour and a half") << qint64(5400) << u"1 hour 30 minutes left"_qs;
    // 7260 seconds is 2 hours and 60 seconds, and the single minute takes the singular.
    QTest::newRow("two hours and a minute") << qint64(7260) << u"2 hours 1 minute left"_qs;
    // 86400 seconds shows only the day, with no zero hours or minutes after it.
    QTest::newRow("a day") << qint64(86400) << u"1 day left"_qs;
}

void TestTimerSchedule::headsUpTimeLeft()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(HeadsUpTimeLeft(seconds), text);
}

void TestTimerSchedule::upcomingTarget_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("upcoming");

    // A rule of never leaves a passed target as it is, and a target without a time of day formats
    // back as a date alone.
    QTest::newRow("never, passed: the target")
        << u"never"_qs << u"1/1/2020"_qs << u"2024-03-15T12:00:00Z"_qs << u"1/1/2020"_qs;
    QTest::newRow("daily, ahead: the target")
        << u"daily"_qs << u"6/1/2030 9:00:00 AM"_qs << u"2024-03-15T12:00:00Z"_qs
        << u"6/1/2030 9:00:00 AM"_qs;
    // Today's 9:00 has already gone at 12:00 on 15 March 2024, so the next one is on 16 March.
    QTest::newRow("daily, passed: tomorrow")
        << u"daily"_qs << u"1/1/2020 9:00:00 AM"_qs << u"2024-03-15T12:00:00Z"_qs
        << u"3/16/2024 9:00:00 AM"_qs;
    // A target equal to now still counts as upcoming, so today's date is kept.
    QTest::newRow("daily, due this very second: today")
        << u"daily"_qs << u"1/1/2020 9:00:00 AM"_qs << u"2024-03-15T09:00:00Z"_qs
        << u"3/15/2024 9:00:00 AM"_qs;
    // The yearly target from 1990 is moved to the first 4 July after the now of 5 July 2024, which
    // is in 2025.
    QTest::newRow("yearly birthday, passed this year")
        << u"yearly"_qs << u"7/4/1990 8:00:00 AM"_qs << u"2024-07-05T00:00:00Z"_qs
        << u"7/4/2025 8:00:00 AM"_qs;
}

void TestTimerSchedule::upcomingTarget()
{
    QFETCH(QString, rule);
    QFETCH(QString, target);
    QFETCH(QString, now);
    QFETCH(QString, upcoming);

    // Zero heads-up minutes, since only the repeat rule moves the target.
    const TimerSchedule schedule {RepeatRuleFromText(rule), 0};
    const std::optional<SerialDate> date = ParseDateText(target);
    QVERIFY(date);
    // The "now" texts are UTC instants, and the result is formatted back to text to be compared
    // with the expected wall-clock text.
    QCOMPARE(FormatDateText(UpcomingTarget(schedule, *date, instantOf(now))), upcoming);
}

// Makes a main that runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTimerSchedule)
#include "test_timer_schedule.moc"
