/*
 * Checks what a countdown report holds and how it is printed, against a clock that never moves.
 * Each case fills an in-memory settings backing whose Options/Timer value names the profile
 * section, lets load add the target text, runs LoadActiveSettings into the shared
 * modGlobal::ActiveSettings, and builds the report from that and the same frozen instant, so
 * remaining seconds come out exact. The cases then read the report fields, ReportText for numbered
 * forms and TrayForm, the single-line JSON from ReportJson and StatusBarJson, and how line breaks
 * in stored texts are flattened. The backing is reset before every case, so stored values never
 * carry from one row to the next.
 */
#include "core/CountdownReport.h"
#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <ctime>

using namespace kestrova;
using namespace Qt::StringLiterals;
using fakes::FakeClock;
using fakes::MemoryBacking;

// What --remaining and --watch print, from a profile in the store read by the start-up load
// and a clock standing still.
class TestCountdownReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void workedExamples_data();
    void workedExamples();
    void formPicksTheText_data();
    void formPicksTheText();
    void jsonHoldsTheWholeReport_data();
    void jsonHoldsTheWholeReport();
    void statusBarJson_data();
    void statusBarJson();
    void storedTextsStayOnOneLine_data();
    void storedTextsStayOnOneLine();

private:
    // Returns the report for the Timer_2 profile with the given DateThen text, measured at m_now.
    CountdownReport load(const QString &dateThen);

    // A Friday afternoon in spring in New York (EST), as the engine's own examples: the
    // longer spans cross the change to daylight-saving time.
    const QDateTime m_now
        = QDateTime(QDate(2024, 3, 8), QTime(15, 30, 0), Qt::OffsetFromUTC, -5 * 3600);
    // In-memory values keyed by section and key, read through SettingsStore; init refills it
    // before every case, and a case may overwrite entries before calling load.
    MemoryBacking m_backing;
};

void TestCountdownReport::initTestCase()
{
    // Setting TZ and then calling tzset makes the C library's local-time functions use New York
    // rules, so a stored wall time such as 3:30 PM lines up with m_now, whose fixed offset is five
    // hours west of UTC.
    qputenv("TZ", "America/New_York");
    tzset();
}

void TestCountdownReport::init()
{
    // Clearing first drops any DateThen or AlarmText a previous row inserted; DateThen is not
    // stored here, so every case supplies its own through load.
    m_backing.values.clear();
    // The following keys sit in the section this value names, so caption, title and alarm text are
    // read from Timer_2.
    m_backing.values.insert({u"Options"_s, u"Timer"_s}, u"Timer_2"_s);
    m_backing.values.insert({u"Timer_2"_s, u"TitlebarText"_s}, u"Launch"_s);
    m_backing.values.insert({u"Timer_2"_s, u"TitleText"_s}, u"Time until lift-off"_s);
    m_backing.values.insert({u"Timer_2"_s, u"AlarmText"_s}, u"We have lift-off!"_s);
}

CountdownReport TestCountdownReport::load(const QString &dateThen)
{
    // The clock stays at m_now for both loading and measuring, so any rule applied while loading,
    // such as moving a far target, and the remaining count see the same instant.
    FakeClock clock(m_now);
    // Only a null string skips the insert and leaves whatever the backing holds; an empty but
    // non-null string would be stored as the target text.
    if (!dateThen.isNull())
        m_backing.values.insert({u"Timer_2"_s, u"DateThen"_s}, dateThen);
    // LoadActiveSettings writes the shared modGlobal::ActiveSettings that the next line reads, so
    // these two calls must stay in this order and the report reflects only the latest load.
    LoadActiveSettings(SettingsStore(m_backing), clock);
    return MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(clock));
}

// Each row gives the stored target text, the expected signed remaining count, the target as
// written back after loading, the four texts in the order days, hours, minutes, seconds form, and
// what the tray form shows.
void TestCountdownReport::workedExamples_data()
{
    QTest::addColumn<QString>("dateThen");
    QTest::addColumn<qint32>("remainingSeconds");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("trayText");

    // At zero every text shows zeros, yet the tray shows the alarm text, because the alarm is due
    // once the count is zero or below.
    QTest::newRow("reached this second")
        << u"3/8/2024 3:30:00 PM"_s << 0 << u"3/8/2024 3:30:00 PM"_s
        << QStringList {u"0 days,  0 hours,  0 minutes,  0 seconds!"_s,
               u"0 hours,  0 minutes,  0 seconds!"_s, u"0 minutes,  0 seconds!"_s, u"0 seconds!"_s}
        << u"We have lift-off!"_s;
    // A count of one takes the singular unit, and the tray drops the leading zero units, leaving
    // only the seconds.
    QTest::newRow("1 second") << u"3/8/2024 3:30:01 PM"_s << 1 << u"3/8/2024 3:30:01 PM"_s
                              << QStringList {u"0 days,  0 hours,  0 minutes,  1 second!"_s,
                                     u"0 hours,  0 minutes,  1 second!"_s,
                                     u"0 minutes,  1 second!"_s, u"1 second!"_s}
                              << u"1 second!"_s;
    // A 24-hour time without seconds is accepted and written back in 12-hour form with seconds; at
    // exactly 60 seconds the tray already switches from the seconds form to the minutes form.
    QTest::newRow("60 seconds, 24-hour clock")
        << u"3/8/2024 15:31"_s << 60 << u"3/8/2024 3:31:00 PM"_s
        << QStringList {u"0 days,  0 hours,  1 minute,  0 seconds!"_s,
               u"0 hours,  1 minute,  0 seconds!"_s, u"1 minute,  0 seconds!"_s, u"60 seconds!"_s}
        << u"1 minute,  0 seconds!"_s;
    // 3600 seconds is one hour, so the minutes form reads 60 minutes and the tray picks the hours
    // form.
    QTest::newRow("3600 seconds") << u"3/8/2024 4:30:00 PM"_s << 3600 << u"3/8/2024 4:30:00 PM"_s
                                  << QStringList {u"0 days,  1 hour,  0 minutes,  0 seconds!"_s,
                                         u"1 hour,  0 minutes,  0 seconds!"_s,
                                         u"60 minutes,  0 seconds!"_s, u"3600 seconds!"_s}
                                  << u"1 hour,  0 minutes,  0 seconds!"_s;
    // 86399 = 23 × 3600 + 59 × 60 + 59, one second short of a day, so the tray still uses the
    // hours form and the minutes form reads 23 × 60 + 59 = 1439.
    QTest::newRow("86399 seconds")
        << u"3/9/2024 3:29:59 PM"_s << 86399 << u"3/9/2024 3:29:59 PM"_s
        << QStringList {u"0 days,  23 hours,  59 minutes,  59 seconds!"_s,
               u"23 hours,  59 minutes,  59 seconds!"_s, u"1439 minutes,  59 seconds!"_s,
               u"86399 seconds!"_s}
        << u"23 hours,  59 minutes,  59 seconds!"_s;
    // The wall clocks are 2 days 4 hours 4 minutes 5 seconds apart, but the clock jumps an hour
    // forward in between, so only 183845 = 2 × 86400 + 3 × 3600 + 4 × 60 + 5 real seconds remain;
    // leading zeros and lower-case pm are normalised in the written-back target.
    QTest::newRow("183845 seconds across the spring change")
        << u"03/10/2024 07:34:05 pm"_s << 183845 << u"3/10/2024 7:34:05 PM"_s
        << QStringList {u"2 days,  3 hours,  4 minutes,  5 seconds!"_s,
               u"51 hours,  4 minutes,  5 seconds!"_s, u"3064 minutes,  5 seconds!"_s,
               u"183845 seconds!"_s}
        << u"2 days,  3 hours,  4 minutes,  5 seconds!"_s;
    // 2147483647, the largest 32-bit count, is 24855 × 86400 + 3 × 3600 + 14 × 60 + 7, which gives
    // the days text.
    QTest::newRow("the largest count, 68 years ahead")
        << u"3/26/2092 7:44:07 PM"_s << 2147483647 << u"3/26/2092 7:44:07 PM"_s
        << QStringList {u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s,
               u"596523 hours,  14 minutes,  7 seconds!"_s, u"35791394 minutes,  7 seconds!"_s,
               u"2147483647 seconds!"_s}
        << u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s;
    // The 68-year rule puts the target at the largest count from now.
    QTest::newRow("69 years ahead")
        << u"1/1/2094"_s << 2147483647 << u"3/26/2092 7:44:07 PM"_s
        << QStringList {u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s,
               u"596523 hours,  14 minutes,  7 seconds!"_s, u"35791394 minutes,  7 seconds!"_s,
               u"2147483647 seconds!"_s}
        << u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s;
    // A past target keeps its negative count of -86400 in remainingSeconds, while every text is
    // held at zero and the tray shows the alarm text.
    QTest::newRow("a day past") << u"3/7/2024 3:30:00 PM"_s << -86400 << u"3/7/2024 3:30:00 PM"_s
                                << QStringList {u"0 days,  0 hours,  0 minutes,  0 seconds!"_s,
                                       u"0 hours,  0 minutes,  0 seconds!"_s,
                                       u"0 minutes,  0 seconds!"_s, u"0 seconds!"_s}
                                << u"We have lift-off!"_s;
    // The unconvertible text is replaced by the default target shown; from 3:30 PM that is 8 hours
    // 30 minutes to the next midnight plus 5046 whole days, 5046 × 86400 + 30600 = 436005000
    // seconds.
    QTest::newRow("a date that does not convert reads the default")
        << u"13/45/20x8"_s << 436005000 << u"1/1/2038"_s
        << QStringList {u"5046 days,  8 hours,  30 minutes,  0 seconds!"_s,
               u"121112 hours,  30 minutes,  0 seconds!"_s, u"7266750 minutes,  0 seconds!"_s,
               u"436005000 seconds!"_s}
        << u"5046 days,  8 hours,  30 minutes,  0 seconds!"_s;
}

// Compares every report field against the row, including that the alarm is due exactly when the
// count is zero or negative.
void TestCountdownReport::workedExamples()
{
    QFETCH(QString, dateThen);
    QFETCH(qint32, remainingSeconds);
    QFETCH(QString, target);
    QFETCH(QStringList, texts);
    QFETCH(QString, trayText);

    const CountdownReport report = load(dateThen);
    QCOMPARE(report.caption, u"Launch"_s);
    QCOMPARE(report.title, u"Time until lift-off"_s);
    QCOMPARE(report.target, target);
    QCOMPARE(report.remainingSeconds, remainingSeconds);
    // texts is copied into a QStringList so all four are compared against the row in one step and
    // in order.
    QCOMPARE(QStringList(report.texts.begin(), report.texts.end()), texts);
    QCOMPARE(report.alarmDue, remainingSeconds <= 0);
    // The tray form picks one of the four texts by the size of the count, or the alarm text once
    // it is due.
    QCOMPARE(ReportText(report, TrayForm), trayText);
}

// Numbers 1 to 4 select the days, hours, minutes and seconds texts in that order; TrayForm picks
// among them, and every form gives way to the alarm text once the target is reached.
void TestCountdownReport::formPicksTheText_data()
{
    QTest::addColumn<QString>("dateThen");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("expected");

    // 183845 seconds ahead, the same span as the worked example across the spring change, so each
    // form shows a different text.
    const QString ahead = u"3/10/2024 7:34:05 PM"_s;
    QTest::newRow("1: days") << ahead << 1 << u"2 days,  3 hours,  4 minutes,  5 seconds!"_s;
    QTest::newRow("2: hours") << ahead << 2 << u"51 hours,  4 minutes,  5 seconds!"_s;
    QTest::newRow("3: minutes") << ahead << 3 << u"3064 minutes,  5 seconds!"_s;
    QTest::newRow("4: seconds") << ahead << 4 << u"183845 seconds!"_s;
    // 59 seconds ahead, form 4 shows the bare count while form 1 still spells out the zero days,
    // hours and minutes.
    QTest::newRow("4 under a minute: seconds") << u"3/8/2024 3:30:59 PM"_s << 4 << u"59 seconds!"_s;
    QTest::newRow("1 under a minute: days")
        << u"3/8/2024 3:30:59 PM"_s << 1 << u"0 days,  0 hours,  0 minutes,  59 seconds!"_s;
    // Under a minute the tray takes the seconds form, matching form 4 rather than form 1.
    QTest::newRow("the tray's choice under a minute")
        << u"3/8/2024 3:30:59 PM"_s << TrayForm << u"59 seconds!"_s;
    // Reaching the target at this very second already switches form 1 to the alarm text, even
    // though its countdown text would read all zeros.
    QTest::newRow("1 once reached: the alarm")
        << u"3/8/2024 3:30:00 PM"_s << 1 << u"We have lift-off!"_s;
    // A target decades in the past still yields only the alarm text, whatever the form.
    QTest::newRow("4 long past: the alarm") << u"1/1/2000"_s << 4 << u"We have lift-off!"_s;
}

void TestCountdownReport::formPicksTheText()
{
    QFETCH(QString, dateThen);
    QFETCH(int, form);
    QFETCH(QString, expected);

    QCOMPARE(ReportText(load(dateThen), form), expected);
}

void TestCountdownReport::jsonHoldsTheWholeReport_data()
{
    QTest::addColumn<QString>("dateThen");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    // Read back as a double because JSON has a single number type and QJsonValue returns numbers
    // as double.
    QTest::addColumn<double>("remainingSeconds");
    QTest::addColumn<bool>("alarmDue");

    // TrayForm at 3600 seconds gives the hours text, as in the worked examples.
    QTest::newRow("ahead, the tray's choice")
        << u"3/8/2024 4:30:00 PM"_s << TrayForm << u"1 hour,  0 minutes,  0 seconds!"_s << 3600.0
        << false;
    QTest::newRow("ahead, seconds")
        << u"3/8/2024 4:30:00 PM"_s << 4 << u"3600 seconds!"_s << 3600.0 << false;
    // One second past, the count is reported as -1 rather than held at zero, alarm_due is true,
    // and form 2 yields the alarm text.
    QTest::newRow("a second past")
        << u"3/8/2024 3:29:59 PM"_s << 2 << u"We have lift-off!"_s << -1.0 << true;
}

// Parses the report JSON and checks every one of its eight keys; the target compares equal to the
// stored text only because each row's text is already in written-back form.
void TestCountdownReport::jsonHoldsTheWholeReport()
{
    QFETCH(QString, dateThen);
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(double, remainingSeconds);
    QFETCH(bool, alarmDue);

    const CountdownReport report = load(dateThen);
    const QByteArray json = ReportJson(report, form);
    // The whole report must fit on one line so repeated reports can be read one per line; the raw
    // bytes are printed if the check fails.
    QVERIFY2(!json.contains('\n'), json.constData());
    QJsonParseError error {};
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    QCOMPARE(object.value(u"text"_s).toString(), text);
    QCOMPARE(object.value(u"caption"_s).toString(), u"Launch"_s);
    QCOMPARE(object.value(u"title"_s).toString(), u"Time until lift-off"_s);
    QCOMPARE(object.value(u"target"_s).toString(), dateThen);
    QCOMPARE(object.value(u"remaining_seconds"_s).toDouble(-1e12), remainingSeconds);
    // The default is the opposite of the expected flag, so a missing or non-boolean field can
    // never match.
    QCOMPARE(object.value(u"alarm_due"_s).toBool(!alarmDue), alarmDue);
    QCOMPARE(object.value(u"alarm_text"_s).toString(), u"We have lift-off!"_s);
    // The array must carry the report's four texts unchanged and in order, whatever form was asked
    // for.
    const QJsonArray texts = object.value(u"texts"_s).toArray();
    QCOMPARE(texts.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(texts.at(i).toString(), report.texts[std::size_t(i)]);
    // Exactly eight keys: text, caption, title, target, remaining_seconds, alarm_due, alarm_text
    // and texts, so no extra field goes unnoticed.
    QCOMPARE(object.keys().size(), 8);
}

// Each row gives the target text, the form, the expected bar text and the class, which is counting
// before the target and alarm once it is reached.
void TestCountdownReport::statusBarJson_data()
{
    QTest::addColumn<QString>("dateThen");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cssClass");

    // At 60 seconds the tray form gives the minutes text, while form 4 in the next row gives 60
    // seconds.
    QTest::newRow("ahead") << u"3/8/2024 3:31:00 PM"_s << TrayForm << u"1 minute,  0 seconds!"_s
                           << u"counting"_s;
    QTest::newRow("ahead, seconds")
        << u"3/8/2024 3:31:00 PM"_s << 4 << u"60 seconds!"_s << u"counting"_s;
    QTest::newRow("reached") << u"3/8/2024 3:30:00 PM"_s << 3 << u"We have lift-off!"_s
                             << u"alarm"_s;
}

void TestCountdownReport::statusBarJson()
{
    QFETCH(QString, dateThen);
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(QString, cssClass);

    const QByteArray json = StatusBarJson(load(dateThen), form);
    // The tooltip's line breaks must reach the output escaped inside the JSON string, not as raw
    // newlines.
    QVERIFY2(!json.contains('\n'), json.constData());
    QJsonParseError error {};
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonObject keeps its keys sorted, so this list is in alphabetical order and also proves no
    // other key is present.
    QCOMPARE(object.keys(), (QStringList {u"class"_s, u"text"_s, u"tooltip"_s}));
    QCOMPARE(object.value(u"text"_s).toString(), text);
    QCOMPARE(object.value(u"class"_s).toString(), cssClass);
    // The tooltip joins caption, title and the stored target text with newline characters.
    QCOMPARE(object.value(u"tooltip"_s).toString(), u"Launch\nTime until lift-off\n"_s + dateThen);
}

// Each row gives a stored alarm text and the single line the tray and status bar must show for it.
void TestCountdownReport::storedTextsStayOnOneLine_data()
{
    QTest::addColumn<QString>("alarmText");
    QTest::addColumn<QString>("line");

    // A line feed becomes one space.
    QTest::newRow("LF") << u"Lift-off!\nGo"_s << u"Lift-off! Go"_s;
    // Carriage return and line feed are each turned into a space, so the pair leaves two spaces.
    QTest::newRow("CR LF") << u"Lift-off!\r\nGo"_s << u"Lift-off!  Go"_s;
    // The Unicode line separator also counts as a line break.
    QTest::newRow("Unicode line separator") << u"Lift-off!\u2028Go"_s << u"Lift-off! Go"_s;
    // Characters outside ASCII pass through untouched.
    QTest::newRow("non-ASCII kept") << u"Départ ✓ 発射"_s << u"Départ ✓ 発射"_s;
}

// The target is years in the past, so the alarm is due and both the tray text and the status-bar
// text are the alarm text.
void TestCountdownReport::storedTextsStayOnOneLine()
{
    QFETCH(QString, alarmText);
    QFETCH(QString, line);

    // Overwrites the alarm text init stored; this must happen before load, which reads the backing
    // at that moment.
    m_backing.values.insert({u"Timer_2"_s, u"AlarmText"_s}, alarmText);
    const CountdownReport report = load(u"1/1/2020"_s);
    QCOMPARE(ReportText(report, TrayForm), line);
    QCOMPARE(QJsonDocument::fromJson(StatusBarJson(report, TrayForm))
                 .object()
                 .value(u"text"_s)
                 .toString(),
        line);
    // The full report keeps the text as stored.
    QCOMPARE(QJsonDocument::fromJson(ReportJson(report, TrayForm))
                 .object()
                 .value(u"alarm_text"_s)
                 .toString(),
        alarmText);
}

// Runs the cases under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestCountdownReport)
#include "test_countdown_report.moc"
