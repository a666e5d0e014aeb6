// kestrova-cli's arguments and its commands on a store in memory, without a running copy, and
// with a running copy that ends between the look and the call.

#include "app/ControlTool.h"
#include "core/SettingsStore.h"
#include "fakes/CoreFakes.h"

#include <QTest>
#include <QTextStream>

#include <ctime>

using namespace kestrova;
using namespace Qt::StringLiterals;
using Kind = ControlCommand::Kind;

Q_DECLARE_METATYPE(ControlCommand)

class TestControlTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void accepted_data();
    void accepted();
    void usageErrors_data();
    void usageErrors();
    void offline_data();
    void offline();
    void aCopyThatEndedLeavesTheStoreToWrite();
    void aRefusalFromTheCopyIsNotRetriedOnTheStore();
};

void TestControlTool::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
}

namespace {

ControlCommand command(Kind kind)
{
    ControlCommand c;
    c.kind = kind;
    if (kind == Kind::Watch)
        c.script.mode = ScriptRequest::Mode::Watch;
    return c;
}

ControlCommand with(ControlCommand c, const std::function<void(ControlCommand &)> &change)
{
    change(c);
    return c;
}

/// A running copy that has gone by the time it is called.
class GoneCopy final : public TimerTarget
{
public:
    Answer setTarget(const QString &, int) override { return gone(); }
    Answer select(int) override { return gone(); }
    Answer reset() override { return gone(); }
    Answer snooze(qint64) override { return gone(); }
    int calls = 0;

private:
    Answer gone()
    {
        ++calls;
        return {Answer::Status::Absent, {}};
    }
};

/// A running copy that refuses every value.
class RefusingCopy final : public TimerTarget
{
public:
    Answer setTarget(const QString &, int) override { return refused(); }
    Answer select(int) override { return refused(); }
    Answer reset() override { return refused(); }
    Answer snooze(qint64) override { return refused(); }

private:
    Answer refused()
    {
        return {
            Answer::Status::Refused, u"Error with custom date, maximum 68 years in the future."_s};
    }
};

} // namespace

void TestControlTool::accepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ControlCommand>("expected");
    const auto form = [](Kind kind, int n, bool json) {
        return with(command(kind), [&](ControlCommand &c) {
            c.script.form = n;
            c.script.json = c.json = json;
        });
    };
    QTest::newRow("help") << QStringList {u"--help"_s} << command(Kind::Help);
    QTest::newRow("-h") << QStringList {u"-h"_s} << command(Kind::Help);
    QTest::newRow("version") << QStringList {u"--version"_s} << command(Kind::Version);
    QTest::newRow("remaining") << QStringList {u"remaining"_s} << command(Kind::Remaining);
    QTest::newRow("remaining --form 3 --json") << QStringList {u"remaining"_s, u"--form"_s, u"3"_s,
        u"--json"_s} << form(Kind::Remaining, 3, true);
    QTest::newRow("remaining --form=1")
        << QStringList {u"remaining"_s, u"--form=1"_s} << form(Kind::Remaining, 1, false);
    QTest::newRow("watch --json --form 2")
        << QStringList {u"watch"_s, u"--json"_s, u"--form"_s, u"2"_s} << form(Kind::Watch, 2, true);
    QTest::newRow("list") << QStringList {u"list"_s} << command(Kind::List);
    QTest::newRow("list --json") << QStringList {u"list"_s, u"--json"_s}
                                 << form(Kind::List, 0, true);
    const auto set = [](const QString &when, int timer) {
        return with(command(Kind::Set), [&](ControlCommand &c) {
            c.when = when;
            c.timer = timer;
        });
    };
    QTest::newRow("set one argument")
        << QStringList {u"set"_s, u"in 10 minutes"_s} << set(u"in 10 minutes"_s, -1);
    QTest::newRow("set words") << QStringList {u"set"_s, u"1"_s, u"day"_s, u"3"_s, u"hours"_s}
                               << set(u"1 day 3 hours"_s, -1);
    QTest::newRow("set --timer before")
        << QStringList {u"set"_s, u"--timer"_s, u"9"_s, u"5m"_s} << set(u"5m"_s, 9);
    QTest::newRow("set --timer= after")
        << QStringList {u"set"_s, u"+1:30"_s, u"--timer=0"_s} << set(u"+1:30"_s, 0);
    QTest::newRow("set a date") << QStringList {u"set"_s, u"12/31/2030"_s, u"6:30"_s, u"PM"_s}
                                << set(u"12/31/2030 6:30 PM"_s, -1);
    QTest::newRow("set after --") << QStringList {u"set"_s, u"--"_s, u"--odd"_s}
                                  << set(u"--odd"_s, -1);
    QTest::newRow("select") << QStringList {u"select"_s, u"7"_s}
                            << with(command(Kind::Select), [](ControlCommand &c) { c.timer = 7; });
    QTest::newRow("select 0") << QStringList {
        u"select"_s, u"0"_s} << with(command(Kind::Select), [](ControlCommand &c) { c.timer = 0; });
    QTest::newRow("reset") << QStringList {u"reset"_s} << command(Kind::Reset);
    QTest::newRow("snooze") << QStringList {u"snooze"_s} << command(Kind::Snooze);
    QTest::newRow("snooze 15") << QStringList {u"snooze"_s,
        u"15"_s} << with(command(Kind::Snooze), [](ControlCommand &c) { c.minutes = 15; });
    QTest::newRow("snooze, a huge count kept huge")
        << QStringList {u"snooze"_s, u"99999999999999999999999999"_s}
        << with(command(Kind::Snooze),
               [](ControlCommand &c) { c.minutes = std::numeric_limits<qint64>::max() / 10 - 10; });
}

void TestControlTool::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(ControlCommand, expected);
    QString errors;
    QTextStream err(&errors);
    const auto parsed = ParseControlCommand(QStringList {u"kestrova-cli"_s} + arguments, err);
    QVERIFY2(parsed, qPrintable(errors));
    QCOMPARE(parsed->kind, expected.kind);
    QCOMPARE(parsed->script, expected.script);
    QCOMPARE(parsed->json, expected.json);
    QCOMPARE(parsed->when, expected.when);
    QCOMPARE(parsed->timer, expected.timer);
    QCOMPARE(parsed->minutes, expected.minutes);
    QCOMPARE(errors, QString());
}

void TestControlTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList {} << u"Give a command."_s;
    QTest::newRow("unknown command") << QStringList {u"start"_s} << u"Unknown command 'start'."_s;
    QTest::newRow("option for the program")
        << QStringList {u"--remaining"_s} << u"Unknown command '--remaining'."_s;
    QTest::newRow("help with more")
        << QStringList {u"--help"_s, u"set"_s} << u"--help takes nothing after it."_s;
    QTest::newRow("bad form") << QStringList {u"remaining"_s, u"--form"_s, u"5"_s}
                              << u"Bad value '5' for --form: give 1, 2, 3 or 4."_s;
    QTest::newRow("form without value") << QStringList {u"watch"_s, u"--form"_s}
                                        << u"Bad value '' for --form: give 1, 2, 3 or 4."_s;
    QTest::newRow("form for list") << QStringList {u"list"_s, u"--form"_s, u"2"_s}
                                   << u"The command 'list' takes no option '--form'."_s;
    QTest::newRow("json for set") << QStringList {u"set"_s, u"5m"_s, u"--json"_s}
                                  << u"The command 'set' takes no option '--json'."_s;
    QTest::newRow("json with a value") << QStringList {u"list"_s, u"--json=no"_s}
                                       << u"The command 'list' takes no option '--json'."_s;
    QTest::newRow("word after remaining")
        << QStringList {u"remaining"_s, u"now"_s} << u"Unexpected argument 'now'."_s;
    QTest::newRow("set without when") << QStringList {u"set"_s} << u"Say when: set WHEN."_s;
    QTest::newRow("timer 10") << QStringList {u"set"_s, u"5m"_s, u"--timer"_s, u"10"_s}
                              << u"Bad value '10' for --timer: give 0 to 9."_s;
    QTest::newRow("timer in another script")
        << QStringList {u"set"_s, u"5m"_s, u"--timer"_s, QString::fromUtf8("\u0663")}
        << QString::fromUtf8("Bad value '\u0663' for --timer: give 0 to 9.");
    QTest::newRow("select nothing") << QStringList {u"select"_s} << u"Say which timer: select N."_s;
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
    const QString bad = u"Error with custom date, re-enter in the correct format.\n"_s;
    const QString far = u"Error with custom date, maximum 68 years in the future.\n"_s;
    // A time from now keeps the moment it ends beside its date: seconds from now (12:00 UTC).
    const auto moment = [](qint64 seconds) {
        const qint64 now = QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        return u"\nTimer_2/TargetMoment=%1"_s.arg(now + seconds);
    };
    QTest::newRow("set a duration")
        << QStringList {u"set"_s, u"25m"_s} << 0 << u"3/15/2024 12:25:00 PM\n"_s << QString()
        << u"Timer_2/DateThen=3/15/2024 12:25:00 PM"_s + moment(1500);
    QTest::newRow("set another timer")
        << QStringList {u"set"_s, u"1/2/2030"_s, u"--timer"_s, u"8"_s} << 0 << u"1/2/2030\n"_s
        << QString() << u"Timer_8/DateThen=1/2/2030"_s;
    QTest::newRow("set junk") << QStringList {u"set"_s, u"whenever"_s} << 1 << QString() << bad
                              << QString();
    QTest::newRow("set too far") << QStringList {u"set"_s, u"1/1/2100"_s} << 1 << QString() << far
                                 << QString();
    QTest::newRow("select") << QStringList {u"select"_s, u"4"_s} << 0 << QString() << QString()
                            << u"Options/Timer=Timer_4"_s;
    QTest::newRow("snooze") << QStringList {u"snooze"_s} << 0 << QString() << QString()
                            << u"Timer_2/DateThen=3/15/2024 12:05:00 PM"_s + moment(300);
    QTest::newRow("snooze 120") << QStringList {u"snooze"_s, u"120"_s} << 0 << QString()
                                << QString()
                                << u"Timer_2/DateThen=3/15/2024 2:00:00 PM"_s + moment(7200);
    QTest::newRow("snooze too far")
        << QStringList {u"snooze"_s, u"40000000"_s} << 1 << QString() << far << QString();
    QTest::newRow("reset") << QStringList {u"reset"_s} << 0 << QString() << QString() << QString();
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
    const auto before = backing.values;
    SettingsStore store(backing);
    StoreTarget offline(store, clock);

    QString parseErrors;
    QTextStream parseErr(&parseErrors);
    const auto parsed = ParseControlCommand(QStringList {u"kestrova-cli"_s} + arguments, parseErr);
    QVERIFY(parsed);
    QString printed;
    QString said;
    QTextStream outStream(&printed);
    QTextStream errStream(&said);
    QCOMPARE(RunChange(*parsed, nullptr, offline, outStream, errStream), status);
    QCOMPARE(printed, out);
    QCOMPARE(said, err);
    QStringList changes;
    for (auto it = backing.values.cbegin(); it != backing.values.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changes << it.key().first + u'/' + it.key().second + u'=' + it.value();
    }
    QCOMPARE(changes.join(u'\n'), stored);
    QCOMPARE(backing.syncs, stored.isEmpty() ? 0 : 1);
}

void TestControlTool::aCopyThatEndedLeavesTheStoreToWrite()
{
    fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    fakes::MemoryBacking backing;
    SettingsStore store(backing);
    StoreTarget offline(store, clock);
    GoneCopy copy;
    QString printed, said;
    QTextStream out(&printed), err(&said);
    ControlCommand set = command(Kind::Set);
    set.when = u"10m"_s;
    QCOMPARE(RunChange(set, &copy, offline, out, err), 0);
    QCOMPARE(copy.calls, 1);
    QCOMPARE(printed, u"3/15/2024 12:10:00 PM\n"_s);
    QCOMPARE(backing.values.value({u"Timer_0"_s, u"DateThen"_s}), u"3/15/2024 12:10:00 PM"_s);
}

void TestControlTool::aRefusalFromTheCopyIsNotRetriedOnTheStore()
{
    fakes::MemoryBacking backing;
    SettingsStore store(backing);
    const fakes::FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    StoreTarget offline(store, clock);
    RefusingCopy copy;
    QString printed, said;
    QTextStream out(&printed), err(&said);
    ControlCommand set = command(Kind::Set);
    set.when = u"10m"_s;
    QCOMPARE(RunChange(set, &copy, offline, out, err), 1);
    QCOMPARE(said, u"Error with custom date, maximum 68 years in the future.\n"_s);
    QCOMPARE(backing.syncs, 0);
}

QTEST_GUILESS_MAIN(TestControlTool)
#include "test_control_tool.moc"
