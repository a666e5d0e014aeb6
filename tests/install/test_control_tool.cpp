// kestrova-cli's arguments and its commands on a store in memory, without a running copy, and
// with a running copy that ends between the look and the call.

#include "app/ControlTool.h"
#include "core/SettingsStore.h"
#include "fakes/CoreFakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

#include <ctime>

using namespace kestrova;
using namespace Qt::StringLiterals;

/// What a command line reads as: the command's name and what it asked for.
struct Reading
{
    // Compared with the first of the parsed command's names, so both "-h" and "--help" expect
    // "help", while "--version" expects "--version" itself.
    QString name;
    // Only script, json, when, timer, minutes, repeat and headsUp are compared by accepted(); each
    // row leaves the other fields at their defaults.
    ToolRequest request;
};
// Registers the struct with Qt's meta-type system so that QTest::addColumn<Reading> and QFETCH can
// carry it through the data rows.
Q_DECLARE_METATYPE(Reading)

class TestControlTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each *_data slot fills the rows that its same-named test then runs once per row; QTest pairs
    // them by name.
    void accepted_data();
    void accepted();
    void usageErrors_data();
    void usageErrors();
    void offline_data();
    void offline();
    void datesFollowTheLocale_data();
    void datesFollowTheLocale();
    void listKeepsEachTimerOnOneLine_data();
    void listKeepsEachTimerOnOneLine();
    void listJsonGivesRepeatHeadsUpAndNext_data();
    void listJsonGivesRepeatHeadsUpAndNext();
    // Covers a running copy that was found but had ended by the time the command reached it.
    void aCopyThatEndedLeavesTheStoreToWrite();
    void aRefusalFromTheCopyIsNotRetriedOnTheStore();
};

void TestControlTool::initTestCase()
{
    // Set the zone to UTC and make the C runtime re-read it, so that local time equals UTC and the
    // times the rows expect, worked out from 12:00 UTC, match what is printed. For example, 25
    // minutes from 12:00 UTC is printed as 12:25:00 PM only when local time is UTC.
    qputenv("TZ", "UTC");
    tzset();
}

namespace {

// Builds a Reading with a default request. Only "watch" differs from the default, because reading
// that command sets the script mode to Watch.
Reading command(const QString &name)
{
    Reading c {name, {}};
    if (name == u"watch"_s)
        c.request.script.mode = ScriptRequest::Mode::Watch;
    return c;
}

// Takes the Reading by value and returns the changed copy, so that calls nest, as in
// with(set(...), ...), without touching the row they start from.
Reading with(Reading c, const std::function<void(ToolRequest &)> &change)
{
    change(c.request);
    return c;
}

/// The store in memory and the running copy a test gives, for the commands to act on.
class TestHost final : public ToolHost
{
public:
    // A null copy stands for no running copy. The store and the offline target are held by
    // reference, so they must outlive the host, as the tests' locals do.
    TestHost(SettingsStore &store, TimerTarget &offline, TimerTarget *copy = nullptr)
        : m_store(store)
        , m_offline(offline)
        , m_copy(copy)
    { }
    // None of the rows that run commands use remaining or watch, so running a script is never
    // needed and this returns -1 without acting.
    int runScript(const ScriptRequest &) override { return -1; }
    const Clock &clock() const override { return m_clock; }
    // The output is ignored and the in-memory store is always returned, so reads never fail here.
    const SettingsStore *store(ToolOutput &) override { return &m_store; }
    // The bool is ignored. RunChange gets the copy, which may be null, and the store target. The
    // tests below show that a NoCopy answer from the copy falls back to the store, while an
    // OutOfRange answer does not.
    int change(const TimerTarget::Ask &ask, bool, ToolOutput &output) override
    {
        return RunChange(ask, m_copy, m_offline, output);
    }

private:
    SettingsStore &m_store;
    TimerTarget &m_offline;
    TimerTarget *m_copy;
    // The host's own clock. Each test also gives the StoreTarget its own FakeClock, set to the
    // same moment, so both agree on "now".
    fakes::FakeClock m_clock {QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC)};
};

/// Runs kestrova-cli with `arguments` on `host`.
int run(const QStringList &arguments, ToolHost &host, QString &printed, QString &said)
{
    // The streams write into the caller's strings and are flushed when they are destroyed at
    // return, so printed and said are complete once run() returns.
    QTextStream out(&printed), err(&said);
    // The program name comes first, as argv[0] would, since the tool reads the command from the
    // second argument onwards.
    return RunControlTool(QStringList {u"kestrova-cli"_s} + arguments, host, out, err);
}

/// A running copy that has gone by the time it is called.
class GoneCopy final : public TimerTarget
{
public:
    Answer setTarget(const QString &, int, const QString &, int) override { return gone(); }
    Answer select(int) override { return gone(); }
    Answer reset(int) override { return gone(); }
    Answer snooze(qint64, int) override { return gone(); }
    Answer list() override { return gone(); }
    // Counts every call, so a test can check that the copy was asked exactly once before the store
    // was written.
    int calls = 0;

private:
    Answer gone()
    {
        ++calls;
        // NoCopy is the answer that makes RunChange treat the copy as absent and write the store
        // instead.
        return Refused(Refusal::NoCopy);
    }
};

/// A running copy that refuses every value.
class RefusingCopy final : public TimerTarget
{
public:
    Answer setTarget(const QString &, int, const QString &, int) override { return refused(); }
    Answer select(int) override { return refused(); }
    Answer reset(int) override { return refused(); }
    Answer snooze(qint64, int) override { return refused(); }
    Answer list() override { return refused(); }

private:
    // OutOfRange is a refusal of the value itself; the test expects its message to be printed and
    // nothing to be written to the store.
    Answer refused() { return Refused(Refusal::OutOfRange); }
};

} // namespace

void TestControlTool::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Reading>("expected");
    // Sets both the script's json and the request's json, as the parser is expected to; list
    // --json passes form 0 because no --form is given.
    const auto form = [](const QString &name, int n, bool json) {
        return with(command(name), [&](ToolRequest &c) {
            c.script.form = n;
            c.script.json = c.json = json;
        });
    };
    QTest::newRow("help") << QStringList {u"--help"_s} << command(u"help"_s);
    QTest::newRow("-h") << QStringList {u"-h"_s} << command(u"help"_s);
    // "--version" is its own name, unlike --help, which reads as the command "help".
    QTest::newRow("version") << QStringList {u"--version"_s} << command(u"--version"_s);
    QTest::newRow("remaining") << QStringList {u"remaining"_s} << command(u"remaining"_s);
    QTest::newRow("remaining --form 3 --json") << QStringList {u"remaining"_s, u"--form"_s, u"3"_s,
        u"--json"_s} << form(u"remaining"_s, 3, true);
    // An attached "--form=1" reads the same as "--form" followed by its value.
    QTest::newRow("remaining --form=1")
        << QStringList {u"remaining"_s, u"--form=1"_s} << form(u"remaining"_s, 1, false);
    QTest::newRow("watch --json --form 2")
        << QStringList {u"watch"_s, u"--json"_s, u"--form"_s, u"2"_s} << form(u"watch"_s, 2, true);
    QTest::newRow("list") << QStringList {u"list"_s} << command(u"list"_s);
    QTest::newRow("list --json") << QStringList {u"list"_s, u"--json"_s}
                                 << form(u"list"_s, 0, true);
    // A timer of -1 stands for no --timer given, which is what every set row without that option
    // expects.
    const auto set = [](const QString &when, int timer) {
        return with(command(u"set"_s), [&](ToolRequest &c) {
            c.when = when;
            c.timer = timer;
        });
    };
    QTest::newRow("set one argument")
        << QStringList {u"set"_s, u"in 10 minutes"_s} << set(u"in 10 minutes"_s, -1);
    // Loose words after set are joined with single spaces into one when-text.
    QTest::newRow("set words") << QStringList {u"set"_s, u"1"_s, u"day"_s, u"3"_s, u"hours"_s}
                               << set(u"1 day 3 hours"_s, -1);
    QTest::newRow("set --timer before")
        << QStringList {u"set"_s, u"--timer"_s, u"9"_s, u"5m"_s} << set(u"5m"_s, 9);
    QTest::newRow("set --timer= after")
        << QStringList {u"set"_s, u"+1:30"_s, u"--timer=0"_s} << set(u"+1:30"_s, 0);
    QTest::newRow("set a date") << QStringList {u"set"_s, u"12/31/2030"_s, u"6:30"_s, u"PM"_s}
                                << set(u"12/31/2030 6:30 PM"_s, -1);
    // After "--", an argument that starts with dashes is taken as the when-text, not as an option.
    QTest::newRow("set after --") << QStringList {u"set"_s, u"--"_s, u"--odd"_s}
                                  << set(u"--odd"_s, -1);
    // The repeat is kept in its shortest form: the space is dropped, the text is lower-cased, and
    // the days are put in week order from Monday, so " Weekly: FRI, mon" becomes "weekly:mon,fri".
    QTest::newRow("set with a repeat, in its shortest form")
        << QStringList {u"set"_s, u"12/31/2030"_s, u"--repeat"_s, u" Weekly: FRI, mon"_s}
        << with(set(u"12/31/2030"_s, -1), [](ToolRequest &c) { c.repeat = u"weekly:mon,fri"_s; });
    // Here "yearly:feb28" is expected to shorten to plain "yearly". A heads-up of 1440 is the top
    // of the range, since 1441 is a usage error below.
    QTest::newRow("set with a heads-up and a repeat=")
        << QStringList {u"set"_s, u"5m"_s, u"--heads-up"_s, u"1440"_s, u"--repeat=yearly:feb28"_s}
        << with(set(u"5m"_s, -1), [](ToolRequest &c) {
               c.repeat = u"yearly"_s;
               c.headsUp = 1440;
           });
    // "never" and 0 are kept as given, so a set can clear an existing repeat and heads-up.
    QTest::newRow("set taking both off")
        << QStringList {u"set"_s, u"5m"_s, u"--repeat"_s, u"never"_s, u"--heads-up"_s, u"0"_s}
        << with(set(u"5m"_s, -1), [](ToolRequest &c) {
               c.repeat = u"never"_s;
               c.headsUp = 0;
           });
    QTest::newRow("select") << QStringList {u"select"_s, u"7"_s}
                            << with(command(u"select"_s), [](ToolRequest &c) { c.timer = 7; });
    // Timer 0 is the lowest valid timer and is kept as 0, not read as no timer.
    QTest::newRow("select 0") << QStringList {u"select"_s, u"0"_s}
                              << with(command(u"select"_s), [](ToolRequest &c) { c.timer = 0; });
    QTest::newRow("reset") << QStringList {u"reset"_s} << command(u"reset"_s);
    QTest::newRow("reset another timer") << QStringList {u"reset"_s, u"--timer"_s,
        u"3"_s} << with(command(u"reset"_s), [](ToolRequest &c) { c.timer = 3; });
    QTest::newRow("snooze") << QStringList {u"snooze"_s} << command(u"snooze"_s);
    // The option may come before the count; both the minutes and the timer are still read.
    QTest::newRow("snooze another timer, the option first") << QStringList {u"snooze"_s,
        u"--timer"_s, u"9"_s, u"10"_s} << with(command(u"snooze"_s), [](ToolRequest &c) {
        c.minutes = 10;
        c.timer = 9;
    });
    QTest::newRow("snooze 15") << QStringList {
        u"snooze"_s, u"15"_s} << with(command(u"snooze"_s), [](ToolRequest &c) { c.minutes = 15; });
    // The count is capped, not refused. qint64's maximum, 9223372036854775807, divided by 10 is
    // 922337203685477580; less 10, that is 922337203685477570, the value expected.
    QTest::newRow("snooze, a huge count kept huge")
        << QStringList {u"snooze"_s, u"99999999999999999999999999"_s}
        << with(command(u"snooze"_s),
               [](ToolRequest &c) { c.minutes = std::numeric_limits<qint64>::max() / 10 - 10; });
}

// Parses only, with no host, and checks each request field against the row, so a wrong field names
// itself in the failure.
void TestControlTool::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(Reading, expected);
    QString errors;
    QTextStream err(&errors);
    const auto parsed = ParseControlCommand(QStringList {u"kestrova-cli"_s} + arguments, err);
    // On failure, the parser's own error text is shown as the reason.
    QVERIFY2(parsed, qPrintable(errors));
    QCOMPARE(parsed->command->names.constFirst(), expected.name);
    const ToolRequest &request = parsed->request;
    // The whole script part is compared at once through ScriptRequest's equality.
    QCOMPARE(request.script, expected.request.script);
    QCOMPARE(request.json, expected.request.json);
    QCOMPARE(request.when, expected.request.when);
    QCOMPARE(request.timer, expected.request.timer);
    QCOMPARE(request.minutes, expected.request.minutes);
    QCOMPARE(request.repeat, expected.request.repeat);
    QCOMPARE(request.headsUp, expected.request.headsUp);
    // A successful parse must write nothing to the error stream.
    QCOMPARE(errors, QString());
}

void TestControlTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList {} << u"Give a command."_s;
    QTest::newRow("unknown command") << QStringList {u"start"_s} << u"Unknown command 'start'."_s;
    // A dashed word where the command belongs is an unknown command, not a program option.
    QTest::newRow("option for the program")
        << QStringList {u"--remaining"_s} << u"Unknown command '--remaining'."_s;
    QTest::newRow("help with more")
        << QStringList {u"--help"_s, u"set"_s} << u"--help takes nothing after it."_s;
    QTest::newRow("bad form") << QStringList {u"remaining"_s, u"--form"_s, u"5"_s}
                              << u"Bad value '5' for --form: give 1, 2, 3 or 4."_s;
    // A missing value is reported as an empty value between the quotes.
    QTest::newRow("form without value") << QStringList {u"watch"_s, u"--form"_s}
                                        << u"Bad value '' for --form: give 1, 2, 3 or 4."_s;
    QTest::newRow("form for list") << QStringList {u"list"_s, u"--form"_s, u"2"_s}
                                   << u"The command 'list' takes no option '--form'."_s;
    QTest::newRow("json for set") << QStringList {u"set"_s, u"5m"_s, u"--json"_s}
                                  << u"The command 'set' takes no option '--json'."_s;
    // Giving the flag a value is reported as if list had no --json option at all.
    QTest::newRow("json with a value") << QStringList {u"list"_s, u"--json=no"_s}
                                       << u"The command 'list' takes no option '--json'."_s;
    QTest::newRow("word after remaining")
        << QStringList {u"remaining"_s, u"now"_s} << u"Unexpected argument 'now'."_s;
    QTest::newRow("set without when") << QStringList {u"set"_s} << u"Say when: set WHEN."_s;
    const QString badRule = u"Bad value '%1' for --repeat: give a rule such as daily, weekly:fri, "
                            u"monthly, yearly or every:2w."_s;
    QTest::newRow("unknown repeat") << QStringList {u"set"_s, u"5m"_s, u"--repeat"_s,
        u"fortnightly"_s} << badRule.arg(u"fortnightly"_s);
    // Day names are read only in their Latin forms, so a Cyrillic day makes the whole rule bad.
    QTest::newRow("repeat with a Cyrillic day")
        << QStringList {u"set"_s, u"5m"_s, u"--repeat=weekly:пт"_s} << badRule.arg(u"weekly:пт"_s);
    // An interval of zero is refused like an unknown rule.
    QTest::newRow("repeat every 0 days") << QStringList {u"set"_s, u"5m"_s, u"--repeat"_s,
        u"every:0d"_s} << badRule.arg(u"every:0d"_s);
    QTest::newRow("heads-up beyond a day") << QStringList {u"set"_s, u"5m"_s, u"--heads-up"_s,
        u"1441"_s} << u"Bad value '1441' for --heads-up: give 0 to 1440 minutes."_s;
    QTest::newRow("negative heads-up") << QStringList {u"set"_s, u"5m"_s,
        u"--heads-up=-5"_s} << u"Bad value '-5' for --heads-up: give 0 to 1440 minutes."_s;
    QTest::newRow("repeat for select") << QStringList {u"select"_s, u"1"_s, u"--repeat"_s,
        u"daily"_s} << u"The command 'select' takes no option '--repeat'."_s;
    QTest::newRow("timer 10") << QStringList {u"set"_s, u"5m"_s, u"--timer"_s, u"10"_s}
                              << u"Bad value '10' for --timer: give 0 to 9."_s;
    // A decimal digit from another script is refused; only the ASCII digits 0 to 9 name a timer.
    QTest::newRow("timer in another script")
        << QStringList {u"set"_s, u"5m"_s, u"--timer"_s, QString::fromUtf8("\u0663")}
        << QString::fromUtf8("Bad value '\u0663' for --timer: give 0 to 9.");
    QTest::newRow("select nothing") << QStringList {u"select"_s} << u"Say which timer: select N."_s;
    // select reports a bad timer with its own message, not the one used for --timer.
    QTest::newRow("select 10") << QStringList {u"select"_s, u"10"_s}
                               << u"Bad timer '10': give 0 to 9."_s;
    QTest::newRow("select negative")
        << QStringList {u"select"_s, u"-1"_s} << u"Bad timer '-1': give 0 to 9."_s;
    QTest::newRow("select two") << QStringList {u"select"_s, u"1"_s, u"2"_s}
                                << u"Unexpected argument '2'."_s;
    QTest::newRow("reset with a word")
        << QStringList {u"reset"_s, u"all"_s} << u"Unexpected argument 'all'."_s;
    QTest::newRow("snooze words") << QStringList {u"snooze"_s, u"five"_s}
                                  << u"Bad number of minutes 'five'."_s;
    // Minutes must be a non-negative whole number; the sign and the decimal point are both
    // refused.
    QTest::newRow("snooze negative")
        << QStringList {u"snooze"_s, u"-5"_s} << u"Bad number of minutes '-5'."_s;
    QTest::newRow("snooze decimal")
        << QStringList {u"snooze"_s, u"2.5"_s} << u"Bad number of minutes '2.5'."_s;
}

void TestControlTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QString errors;
    QTextStream err(&errors);
    QVERIFY(!ParseControlCommand(QStringList {u"kestrova-cli"_s} + arguments, err));
    // Every usage error is one line that starts with the program name, followed by the help hint,
    // each ending in a newline.
    QCOMPARE(errors,
        u"kestrova-cli: "_s + message + u"\nTry 'kestrova-cli --help' for more information.\n"_s);
}

void TestControlTool::offline_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    /// section/key=value changed; empty for nothing.
    QTest::addColumn<QString>("stored");
    // The two messages a refused date can give: one for text that does not read as a date, one for
    // a date too far ahead.
    const QString bad = u"Error with custom date, re-enter in the correct format.\n"_s;
    const QString far = u"Error with custom date, maximum 68 years in the future.\n"_s;
    // A time from now keeps the moment it ends beside its date: seconds from now (12:00 UTC).
    const auto moment = [](qint64 seconds) {
        const qint64 now = QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        return u"\nTimer_2/TargetMoment=%1"_s.arg(now + seconds);
    };
    // Timer_2 is the active timer in offline()'s store, so a set without --timer writes Timer_2.
    QTest::newRow("set a duration")
        << QStringList {u"set"_s, u"25m"_s} << 0 << u"3/15/2024 12:25:00 PM\n"_s << QString()
        << u"Timer_2/DateThen=3/15/2024 12:25:00 PM"_s + moment(1500);
    // A date with no time is printed and stored as written, and with no TargetMoment.
    QTest::newRow("set another timer")
        << QStringList {u"set"_s, u"1/2/2030"_s, u"--timer"_s, u"8"_s} << 0 << u"1/2/2030\n"_s
        << QString() << u"Timer_8/DateThen=1/2/2030"_s;
    QTest::newRow("set junk") << QStringList {u"set"_s, u"whenever"_s} << 1 << QString() << bad
                              << QString();
    // 2100 lies more than 68 years after 2024, so the date is refused and nothing is written.
    QTest::newRow("set too far") << QStringList {u"set"_s, u"1/1/2100"_s} << 1 << QString() << far
                                 << QString();
    QTest::newRow("select") << QStringList {u"select"_s, u"4"_s} << 0 << QString() << QString()
                            << u"Options/Timer=Timer_4"_s;
    // The date, the heads-up and the repeat are all written, and offline() checks that the store
    // is synced only once.
    QTest::newRow("set with a repeat and a heads-up, in one write")
        << QStringList {u"set"_s, u"12/31/2024"_s, u"9:00"_s, u"AM"_s, u"--repeat"_s,
               u"weekly:fri,mon"_s, u"--heads-up"_s, u"15"_s}
        << 0 << u"12/31/2024 9:00:00 AM\n"_s << QString()
        << u"Timer_2/DateThen=12/31/2024 9:00:00 AM\nTimer_2/HeadsUp=15\nTimer_2/Repeat=weekly:mon,fri"_s;
    // Without --heads-up, no HeadsUp key is written, so any heads-up already stored stays.
    QTest::newRow("set with a repeat only keeps the heads-up")
        << QStringList {u"set"_s, u"1/2/2030"_s, u"--repeat"_s, u"every:2w"_s, u"--timer"_s, u"3"_s}
        << 0 << u"1/2/2030\n"_s << QString()
        << u"Timer_3/DateThen=1/2/2030\nTimer_3/Repeat=every:2w"_s;
    QTest::newRow("a refused date stores no repeat either") << QStringList {u"set"_s, u"whenever"_s,
        u"--repeat"_s, u"daily"_s} << 1 << QString() << bad << QString();
    // A bare snooze is 5 minutes, counted from the clock's 12:00, not from the stored 1/1/2030:
    // 300 seconds.
    QTest::newRow("snooze") << QStringList {u"snooze"_s} << 0 << QString() << QString()
                            << u"Timer_2/DateThen=3/15/2024 12:05:00 PM"_s + moment(300);
    // 120 minutes is 7200 seconds, which moves 12:00 PM to 2:00 PM.
    QTest::newRow("snooze 120") << QStringList {u"snooze"_s, u"120"_s} << 0 << QString()
                                << QString()
                                << u"Timer_2/DateThen=3/15/2024 2:00:00 PM"_s + moment(7200);
    // 40000000 minutes is about 76 years (40000000 / 525600), past the 68-year limit.
    QTest::newRow("snooze too far")
        << QStringList {u"snooze"_s, u"40000000"_s} << 1 << QString() << far << QString();
    QTest::newRow("snooze another timer")
        << QStringList {u"snooze"_s, u"45"_s, u"--timer"_s, u"6"_s} << 0 << QString() << QString()
        << u"Timer_6/DateThen=3/15/2024 12:45:00 PM\nTimer_6/TargetMoment=%1"_s.arg(
               QDateTime(QDate(2024, 3, 15), QTime(12, 45), Qt::UTC).toSecsSinceEpoch());
    // Without a running copy, reset changes nothing in the store and still succeeds.
    QTest::newRow("reset") << QStringList {u"reset"_s} << 0 << QString() << QString() << QString();
    QTest::newRow("reset another timer: nothing to silence without the program") << QStringList {
        u"reset"_s, u"--timer"_s, u"5"_s} << 0 << QString() << QString() << QString();
}

void TestControlTool::offline()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, stored);

    fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    backing.values = {
        {{u"Options"_s, u"Timer"_s}, u"Timer_2"_s}, {{u"Timer_2"_s, u"DateThen"_s}, u"1/1/2030"_s}};
    // A snapshot taken before the run, so the loop below can find each key whose value is new or
    // changed.
    const auto before = backing.values;
    SettingsStore store(backing);
    StoreTarget offline(store, clock);

    TestHost host(store, offline);
    QString printed;
    QString said;
    QCOMPARE(run(arguments, host, printed, said), status);
    QCOMPARE(printed, out);
    QCOMPARE(said, err);
    QStringList changes;
    for (auto it = backing.values.cbegin(); it != backing.values.cend(); ++it) {
        // A key missing from the snapshot reads as an empty value, so a newly added key counts as
        // a change.
        if (before.value(it.key()) != it.value())
            changes << it.key().first + u'/' + it.key().second + u'=' + it.value();
    }
    QCOMPARE(changes.join(u'\n'), stored);
    // Exactly one sync when anything was stored, and none otherwise: a set with a repeat and a
    // heads-up is one write.
    QCOMPARE(backing.syncs, stored.isEmpty() ? 0 : 1);
}

void TestControlTool::datesFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    /// What the store holds afterwards: always the written form.
    QTest::addColumn<QString>("stored");

    QTest::newRow("de: set day first, printed day first")
        << u"de_DE"_s << QStringList {u"set"_s, u"13.12.2026"_s, u"18:30"_s}
        << u"13.12.2026 18:30\n"_s << u"12/13/2026 6:30:00 PM"_s;
    // The written month-first form is read in German too; 5/6/2026 is May 6, printed as
    // 06.05.2026.
    QTest::newRow("de: the written form is read too")
        << u"de_DE"_s << QStringList {u"set"_s, u"5/6/2026"_s} << u"06.05.2026\n"_s
        << u"5/6/2026"_s;
    // In French the same text reads day first, so the store gets the written month-first form
    // 6/5/2026.
    QTest::newRow("fr: 5/6/2026 is the fifth of June")
        << u"fr_FR"_s << QStringList {u"set"_s, u"5/6/2026"_s} << u"05/06/2026\n"_s
        << u"6/5/2026"_s;
    QTest::newRow("ja: year first") << u"ja_JP"_s << QStringList {u"set"_s, u"2027/01/02 7:05"_s}
                                    << u"2027/01/02 7:05\n"_s << u"1/2/2027 7:05:00 AM"_s;
    QTest::newRow("C: as written")
        << u"C"_s << QStringList {u"set"_s, u"5/6/2026"_s} << u"5/6/2026\n"_s << u"5/6/2026"_s;
    // A list line is the timer's number, a star for the active timer, then the date, separated by
    // tabs.
    QTest::newRow("de: list shows the locale's dates")
        << u"de_DE"_s << QStringList {u"list"_s} << u"2\t*\t01.01.2030\t"_s << u"1/1/2030"_s;
    QTest::newRow("de: list --json keeps the written form")
        << u"de_DE"_s << QStringList {u"list"_s, u"--json"_s} << u"\"target\":\"1/1/2030\""_s
        << u"1/1/2030"_s;
}

/// kestrova-cli reads and prints dates as the user's locale writes them; the store and the JSON
/// keep the written form.
void TestControlTool::datesFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QString, stored);

    QLocale::setDefault(QLocale(locale));
    // QCOMPARE returns early on failure, so the guard puts the C locale back however the test
    // ends, and later tests are not run in this row's locale.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    backing.values = {
        {{u"Options"_s, u"Timer"_s}, u"Timer_2"_s}, {{u"Timer_2"_s, u"DateThen"_s}, u"1/1/2030"_s}};
    SettingsStore store(backing);
    StoreTarget offline(store, clock);
    TestHost host(store, offline);
    QString printed, said;
    QCOMPARE(run(arguments, host, printed, said), 0);
    QCOMPARE(said, QString());
    // set prints the one date; list prints a line for each timer, the active one's among them.
    if (arguments.constFirst() == u"set"_s)
        QCOMPARE(printed, out);
    else
        QVERIFY2(printed.contains(out), qPrintable(printed));
    // Whatever the locale, the store holds the written form that the rows list.
    QCOMPARE(backing.values.value({u"Timer_2"_s, u"DateThen"_s}), stored);
}

void TestControlTool::listKeepsEachTimerOnOneLine_data()
{
    QTest::addColumn<QString>("between");
    QTest::newRow("line feed") << u"\n"_s;
    QTest::newRow("carriage return and line feed") << u"\r\n"_s;
    QTest::newRow("tab") << u"\t"_s;
    QTest::newRow("line separator") << QString(QChar::LineSeparator);
    QTest::newRow("paragraph separator") << QString(QChar::ParagraphSeparator);
    QTest::newRow("next line") << QString(QChar(0x85));
    QTest::newRow("vertical tab") << u"\v"_s;
    QTest::newRow("form feed") << u"\f"_s;
}

void TestControlTool::listKeepsEachTimerOnOneLine()
{
    QFETCH(QString, between);
    const fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    // Both titles contain the separator; the TitleText holds it twice in a row, so each occurrence
    // must be replaced on its own.
    backing.values = {{{u"Timer_0"_s, u"TitlebarText"_s}, u"Лёд"_s + between + u"café"_s},
        {{u"Timer_0"_s, u"TitleText"_s}, u"a"_s + between + between + u"b"_s},
        {{u"Timer_0"_s, u"DateThen"_s}, u"1/1/2030"_s}};
    SettingsStore store(backing);
    StoreTarget offline(store, clock);
    TestHost host(store, offline);
    QString printed, said;
    QCOMPARE(run({u"list"_s}, host, printed, said), 0);
    QCOMPARE(said, QString());
    const QStringList lines = printed.split(u'\n');
    // Ten timer lines plus the empty string after the last newline make 11.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.constLast(), QString());
    // Each separator character becomes one space, so "\r\n", being two characters, becomes two
    // spaces.
    const QString blanks = QString(between.size(), u' ');
    // No Options/Timer is stored, so timer 0 gets the star. The TitlebarText comes before the
    // TitleText on the line.
    QCOMPARE(lines.constFirst(),
        u"0\t*\t1/1/2030\tЛёд"_s + blanks + u"café\ta"_s + blanks + blanks + u"b"_s);
}

void TestControlTool::listJsonGivesRepeatHeadsUpAndNext_data()
{
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("headsUp");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("listedRepeat");
    QTest::addColumn<int>("listedHeadsUp");
    QTest::addColumn<QString>("next");

    // The host's clock stands at 3/15/2024 12:00 PM UTC; a null text is a key not stored.
    QTest::newRow("nothing stored")
        << QString() << QString() << u"1/1/2020"_s << u"never"_s << 0 << u"1/1/2020"_s;
    // The clock stands at 12:00 on 3/15, so 9:00 AM has already passed that day and the next 9:00
    // is on 3/16.
    QTest::newRow("daily, passed: tomorrow") << u"daily"_s << u"10"_s << u"1/1/2020 9:00 AM"_s
                                             << u"daily"_s << 10 << u"3/16/2024 9:00:00 AM"_s;
    // 3:00 PM is still ahead of 12:00 today, so the next time stays on 3/15.
    QTest::newRow("daily, later today") << u"daily"_s << QString() << u"1/1/2020 3:00 PM"_s
                                        << u"daily"_s << 0 << u"3/15/2024 3:00:00 PM"_s;
    QTest::newRow("yearly, still ahead: the target")
        << u"yearly:mar1"_s << QString() << u"2/29/2028"_s << u"yearly:mar1"_s << 0
        << u"2/29/2028"_s;
    // Feb 29, 2024 is before 3/15/2024, and 2025 has no Feb 29, so the next date falls on Feb 28.
    QTest::newRow("Feb 29 yearly, passed in a leap year: next Feb 28")
        << u"yearly"_s << QString() << u"2/29/2024"_s << u"yearly"_s << 0 << u"2/28/2025"_s;
    // The next last day of a month at 6:00 PM after 3/15/2024 is March 31.
    QTest::newRow("monthly-last") << u"monthly-last"_s << QString() << u"1/31/2024 6:00 PM"_s
                                  << u"monthly-last"_s << 0 << u"3/31/2024 6:00:00 PM"_s;
    // An unreadable day and a heads-up above 1440 are both listed as if unset: "never" and 0, with
    // the target as next.
    QTest::newRow("damaged rule and heads-up: never, none")
        << u"weekly:fry"_s << u"2000"_s << u"1/1/2020"_s << u"never"_s << 0 << u"1/1/2020"_s;
}

void TestControlTool::listJsonGivesRepeatHeadsUpAndNext()
{
    QFETCH(QString, repeat);
    QFETCH(QString, headsUp);
    QFETCH(QString, target);
    QFETCH(QString, listedRepeat);
    QFETCH(int, listedHeadsUp);
    QFETCH(QString, next);

    const fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    backing.values.insert({u"Timer_5"_s, u"DateThen"_s}, target);
    if (!repeat.isNull())
        backing.values.insert({u"Timer_5"_s, u"Repeat"_s}, repeat);
    if (!headsUp.isNull())
        backing.values.insert({u"Timer_5"_s, u"HeadsUp"_s}, headsUp);
    SettingsStore store(backing);
    StoreTarget offline(store, clock);
    TestHost host(store, offline);
    QString printed, said;
    QCOMPARE(run({u"list"_s, u"--json"_s}, host, printed, said), 0);
    QCOMPARE(said, QString());
    const QJsonArray list = QJsonDocument::fromJson(printed.toUtf8()).array();
    // All ten timers are listed, including those with no keys stored, so index 5 is Timer_5.
    QCOMPARE(list.size(), 10);
    const QJsonObject timer = list.at(5).toObject();
    QCOMPARE(timer.value(u"repeat"_s).toString(), listedRepeat);
    // The default of -1 makes a missing heads_up key fail the check instead of reading as 0.
    QCOMPARE(timer.value(u"heads_up"_s).toInt(-1), listedHeadsUp);
    QCOMPARE(timer.value(u"next"_s).toString(), next);
    // The target itself is listed as stored, whatever comes next.
    QCOMPARE(timer.value(u"target"_s).toString(), FormatDateText(*ParseDateText(target)));
    // A timer without a schedule lists its target as next.
    const QJsonObject other = list.at(0).toObject();
    QCOMPARE(other.value(u"repeat"_s).toString(), u"never"_s);
    QCOMPARE(other.value(u"next"_s).toString(), other.value(u"target"_s).toString());
}

void TestControlTool::aCopyThatEndedLeavesTheStoreToWrite()
{
    fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    SettingsStore store(backing);
    StoreTarget offline(store, clock);
    // The copy answers NoCopy, as one that ended between the look and the call would.
    GoneCopy copy;
    TestHost host(store, offline, &copy);
    QString printed, said;
    QCOMPARE(run({u"set"_s, u"10m"_s}, host, printed, said), 0);
    // The copy is tried once; the change then goes to the store.
    QCOMPARE(copy.calls, 1);
    QCOMPARE(printed, u"3/15/2024 12:10:00 PM\n"_s);
    // The store starts empty, so with no active timer stored, set writes Timer_0.
    QCOMPARE(backing.values.value({u"Timer_0"_s, u"DateThen"_s}), u"3/15/2024 12:10:00 PM"_s);
}

void TestControlTool::aRefusalFromTheCopyIsNotRetriedOnTheStore()
{
    fakes::MemoryBacking backing;
    SettingsStore store(backing);
    const fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    StoreTarget offline(store, clock);
    RefusingCopy copy;
    TestHost host(store, offline, &copy);
    QString printed, said;
    // The copy's refusal ends the command with status 1 and its message.
    QCOMPARE(run({u"set"_s, u"10m"_s}, host, printed, said), 1);
    QCOMPARE(said, u"Error with custom date, maximum 68 years in the future.\n"_s);
    // No sync shows that the refused change was not tried again on the store.
    QCOMPARE(backing.syncs, 0);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestControlTool)
#include "test_control_tool.moc"
