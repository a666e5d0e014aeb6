// The running copy's interface on the bus, method by method: a private bus daemon, the copy's
// SingleInstance with its control over a store in memory and a window that records what it is
// asked to do, and a second connection calling as busctl, gdbus or kestrova-cli would.

#include "app/ControlInterface.h"
#include "app/ControlNames.h"
#include "app/RunningControl.h"
#include "app/SingleInstance.h"
#include "core/CountdownModel.h"
#include "core/CountdownReport.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

// Each test gets a fresh private bus in init(): the copy claims the service on its own connection,
// and call() reaches it through a second connection, as an outside caller would. cleanup() undoes
// this in reverse order and stops the daemon.
class TestControlInterface : public QObject
{
    Q_OBJECT

private slots:
    // UTC from the start, so dates written in the tests read the same on any machine.
    void initTestCase();
    void init();
    void cleanup();
    void methods_data();
    void methods();
    void remainingIsTheJsonObject();
    void listHasTheTenTimers();
    void changedAndAlarmDueAreSignals();
    void introspectionNamesEveryMember();
    void wrongArgumentsAreRefusedByTheBus_data();
    void wrongArgumentsAreRefusedByTheBus();
    void beforeTheWindowTheCopyIsNotReady();
    void notificationSnoozeThatIsNotSavedSaysSo_data();
    void notificationSnoozeThatIsNotSavedSaysSo();
    void timeFromNowAcrossAChange_data();
    void timeFromNowAcrossAChange();
    void withTheDialogOpen_data();
    void withTheDialogOpen();

private:
    QDBusMessage call(const QString &method, const QVariantList &arguments = {});

    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<fakes::FakeClock> m_clock;
    std::unique_ptr<fakes::MemoryBacking> m_backing;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<CountdownModel> m_model;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<RunningControl> m_control;
    /// What the window was asked to do, in order.
    QStringList m_window;
    /// Whether the window's options dialog is open.
    bool m_optionsOpen = false;
};

void TestControlInterface::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
}

// The order matters: the bus comes first, then the clock and the store, LoadActiveSettings, the
// model and its listeners, and the RunningControl; the control is handed to the instance last,
// once the name has been claimed.
void TestControlInterface::init()
{
    qputenv("TZ", "UTC");
    tzset();
    // --nofork keeps the daemon a child process that cleanup() can terminate; --print-address=1
    // writes the bus address to its standard output, which the next lines read.
    m_daemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon did not start");
    // Waits up to five seconds for a whole line, so the address is not read in part.
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 5000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();

    m_clock = std::make_unique<fakes::FakeClock>(
        QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    m_backing = std::make_unique<fakes::MemoryBacking>();
    // Only Timer_2 is set up: Options/Timer makes it active, with a caption, a target and an alarm
    // text. The other timers have none of their own, and the rows expect 1/1/2038 as the target of
    // timers 5 and 6.
    m_backing->values = {
        {{u"Options"_s, u"Timer"_s}, u"Timer_2"_s},
        {{u"Timer_2"_s, u"TitlebarText"_s}, u"Launch"_s},
        {{u"Timer_2"_s, u"DateThen"_s}, u"1/1/2030"_s},
        {{u"Timer_2"_s, u"AlarmText"_s}, u"Lift-off!"_s},
    };
    m_store = std::make_unique<SettingsStore>(*m_backing);
    // ActiveSettings is global state, so every test loads it again from its own store before the
    // model reads the timers.
    LoadActiveSettings(*m_store, *m_clock);
    m_window.clear();
    m_optionsOpen = false;
    m_model = std::make_unique<CountdownModel>(*m_store, *m_clock);
    m_model->load();
    // The window and an open dialog hear of a change from the model.
    QObject::connect(m_model.get(), &CountdownModel::timerChanged, [this](int position) {
        m_window << u"show %1 %2"_s.arg(position).arg(
            FormatDateText(m_model->timer(position).profile.DateThen));
    });
    QObject::connect(
        m_model.get(), &CountdownModel::activeChanged, [this] { m_window << u"refresh"_s; });
    // The window's callbacks: the first always answers true, the second logs "reset", the third
    // logs "say" with title and text, and the fourth reports m_optionsOpen, which
    // withTheDialogOpen turns on.
    m_control = std::make_unique<RunningControl>(*m_model, *m_clock,
        RunningControl::Window {[] { return true; }, [this] { m_window << u"reset"_s; },
            [this](const QString &title, const QString &text) {
                m_window << u"say %1 %2"_s.arg(title, text);
            },
            [this] { return m_optionsOpen; }});
    // A connection named "copy", apart from the "caller" one that call() opens, so every method
    // goes over the bus and back.
    m_instance
        = std::make_unique<SingleInstance>(QDBusConnection::connectToBus(m_address, u"copy"_s));
    // BringUp's reply is what this returns, which is why the BringUp row expects "true" and a
    // "bring up" entry.
    m_instance->bringUp = [this] {
        m_window << u"bring up"_s;
        return true;
    };
    // On a fresh bus the claim must make this the first owner of the name.
    QCOMPARE(m_instance->claim(), SingleInstance::Outcome::First);
    m_instance->control().setControl(m_control.get());
}

// Reset in reverse order of building: the instance holds the control given to it, the model reads
// the store and the store wraps the backing. The named connections are dropped before the daemon
// stops.
void TestControlInterface::cleanup()
{
    m_instance.reset();
    m_control.reset();
    m_model.reset();
    m_store.reset();
    m_backing.reset();
    m_clock.reset();
    QDBusConnection::disconnectFromBus(u"copy"_s);
    QDBusConnection::disconnectFromBus(u"caller"_s);
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

// A second named connection for the caller, opened afresh or reused by name within a test.
QDBusMessage TestControlInterface::call(const QString &method, const QVariantList &arguments)
{
    QDBusConnection caller = QDBusConnection::connectToBus(m_address, u"caller"_s);
    QDBusMessage message = QDBusMessage::createMethodCall(
        control::Service, control::Path, control::Interface, method);
    message.setArguments(arguments);
    // The copy answers from this thread's event loop: wait without blocking it.
    QDBusPendingCall pending = caller.asyncCall(message, 5000);
    // The deadline is one second longer than the call's own five-second timeout, so a call that
    // hangs ends as the bus's timeout error, not as an unfinished reply.
    QDeadlineTimer deadline(6000);
    while (!pending.isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return pending.reply();
}

// For each method, the reply, the window log in order and the store lines that changed, which are
// compared as one text. The fake clock stands at 12:00 UTC on 15 March 2024.
void TestControlInterface::methods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    /// The reply's first value, or the error's name and message.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("window");
    /// Section/key=value of what changed in the store; empty when nothing did.
    QTest::addColumn<QString>("stored");

    const QString bad = u"org.kestrova.Kestrova.Error.InvalidDate: "
                        u"Error with custom date, re-enter in the correct format."_s;
    const QString far = u"org.kestrova.Kestrova.Error.DateOutOfRange: "
                        u"Error with custom date, maximum 68 years in the future."_s;
    const QString noTimer = u"org.kestrova.Kestrova.Error.InvalidTimer: "_s;
    // A time from now keeps the moment it ends beside its date: seconds from now (12:00 UTC).
    const auto moment = [](const QString &section, qint64 seconds) {
        const qint64 now = QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        return u"\n%1/TargetMoment=%2"_s.arg(section).arg(now + seconds);
    };
    // A snooze keeps the target and stores its own end beside it.
    const auto snoozed = [](const QString &section, qint64 seconds, const QString &target) {
        const qint64 now = QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        return u"%1/SnoozeUntil=%2 %3"_s.arg(section).arg(now + seconds).arg(target);
    };

    QTest::newRow("BringUp") << u"BringUp"_s << QVariantList {} << u"true"_s
                             << QStringList {u"bring up"_s} << QString();
    // Changing the active timer logs "show" and then "refresh"; changing timer 7 in a later row
    // logs only "show".
    QTest::newRow("SetTarget, the active timer, a duration")
        << u"SetTarget"_s << QVariantList {u"25m"_s, -1} << u"3/15/2024 12:25:00 PM"_s
        << QStringList {u"show 2 3/15/2024 12:25:00 PM"_s, u"refresh"_s}
        << u"Timer_2/DateThen=3/15/2024 12:25:00 PM"_s + moment(u"Timer_2"_s, 1500);
    // The rule " Daily " is stored trimmed and lower-case, and DateThen, HeadsUp, Repeat and
    // TargetMoment all arrive in the single write that methods() counts.
    QTest::newRow("SetTargetRepeating, a repeat and a heads-up in the same write")
        << u"SetTargetRepeating"_s << QVariantList {u"25m"_s, -1, u" Daily "_s, 15}
        << u"3/15/2024 12:25:00 PM"_s
        << QStringList {u"show 2 3/15/2024 12:25:00 PM"_s, u"refresh"_s}
        << u"Timer_2/DateThen=3/15/2024 12:25:00 PM\nTimer_2/HeadsUp=15\nTimer_2/Repeat=daily"_s
            + moment(u"Timer_2"_s, 1500);
    // An empty rule and a heads-up of -1 leave both as they are, so only DateThen and TargetMoment
    // change.
    QTest::newRow("SetTargetRepeating, both left as they are")
        << u"SetTargetRepeating"_s << QVariantList {u"25m"_s, -1, QString(), -1}
        << u"3/15/2024 12:25:00 PM"_s
        << QStringList {u"show 2 3/15/2024 12:25:00 PM"_s, u"refresh"_s}
        << u"Timer_2/DateThen=3/15/2024 12:25:00 PM"_s + moment(u"Timer_2"_s, 1500);
    // A rule that does not parse refuses the whole call: no date is stored either and the window
    // hears nothing.
    QTest::newRow("SetTargetRepeating, an unknown rule")
        << u"SetTargetRepeating"_s << QVariantList {u"25m"_s, -1, u"hourly"_s, -1}
        << u"org.kestrova.Kestrova.Error.InvalidRepeat: Error with repeat: 'hourly' is no rule; "
           u"give one such as daily, weekly:fri, monthly, yearly or every:2w."_s
        << QStringList {} << QString();
    // Heads-ups run from 0 to 1440 minutes, one day, so 2000 is refused.
    QTest::newRow("SetTargetRepeating, a heads-up beyond a day")
        << u"SetTargetRepeating"_s << QVariantList {u"25m"_s, -1, QString(), 2000}
        << u"org.kestrova.Kestrova.Error.InvalidRepeat: Error with repeat: a heads-up of 2000 "
           u"minutes; give 0 to 1440."_s
        << QStringList {} << QString();
    // A date with a clock time is stored in the 12-hour form: "12/31/2030 18:30" becomes 6:30 PM.
    // No TargetMoment is written; only the times from now in these rows write one.
    QTest::newRow("SetTarget, the active timer by number, a date")
        << u"SetTarget"_s << QVariantList {u"12/31/2030 18:30"_s, 2} << u"12/31/2030 6:30:00 PM"_s
        << QStringList {u"show 2 12/31/2030 6:30:00 PM"_s, u"refresh"_s}
        << u"Timer_2/DateThen=12/31/2030 6:30:00 PM"_s;
    // "+1:30" is read as 1 hour 30 minutes: 5400 seconds, ending at 1:30 PM.
    QTest::newRow("SetTarget, another timer: the window keeps counting its own")
        << u"SetTarget"_s << QVariantList {u"+1:30"_s, 7} << u"3/15/2024 1:30:00 PM"_s
        << QStringList {u"show 7 3/15/2024 1:30:00 PM"_s}
        << u"Timer_7/DateThen=3/15/2024 1:30:00 PM"_s + moment(u"Timer_7"_s, 5400);
    // These four texts, including a megabyte of nines, all give the same InvalidDate error and
    // change nothing.
    QTest::newRow("SetTarget, not a date")
        << u"SetTarget"_s << QVariantList {u"soon"_s, -1} << bad << QStringList {} << QString();
    QTest::newRow("SetTarget, empty")
        << u"SetTarget"_s << QVariantList {QString(), -1} << bad << QStringList {} << QString();
    QTest::newRow("SetTarget, binary junk")
        << u"SetTarget"_s << QVariantList {QString::fromUtf8("\x01\xff\xfe 5m", 6), -1} << bad
        << QStringList {} << QString();
    QTest::newRow("SetTarget, huge text")
        << u"SetTarget"_s << QVariantList {QString(1 << 20, u'9'), -1} << bad << QStringList {}
        << QString();
    // 25600 days is about 70.1 years, past the 68-year limit, so it is out of range rather than
    // invalid.
    QTest::newRow("SetTarget, beyond 68 years")
        << u"SetTarget"_s << QVariantList {u"25600d"_s, -1} << far << QStringList {} << QString();
    // A count that overflows is reported as out of range, like a count that is merely too far.
    QTest::newRow("SetTarget, a number too big to count")
        << u"SetTarget"_s << QVariantList {u"999999999999999999999999h"_s, -1} << far
        << QStringList {} << QString();
    // Timers are numbered 0 to 9; -1 picks the active timer here, while -2 and 10 are refused with
    // the same error.
    QTest::newRow("SetTarget, timer 10")
        << u"SetTarget"_s << QVariantList {u"5m"_s, 10}
        << noTimer + u"There is no timer 10: the timers are 0 to 9."_s << QStringList {}
        << QString();
    QTest::newRow("SetTarget, timer -2")
        << u"SetTarget"_s << QVariantList {u"5m"_s, -2}
        << noTimer + u"There is no timer -2: the timers are 0 to 9."_s << QStringList {}
        << QString();
    // Both the old and the new active timer are shown, then "refresh"; only Options/Timer changes
    // in the store, and the reply carries no value, so the answer is empty.
    QTest::newRow("SelectTimer") << u"SelectTimer"_s << QVariantList {5} << QString()
                                 << QStringList {u"show 2 1/1/2030"_s, u"show 5 1/1/2038"_s,
                                        u"refresh"_s}
                                 << u"Options/Timer=Timer_5"_s;
    // -1, which means the active timer in SetTarget, is no timer for SelectTimer.
    QTest::newRow("SelectTimer, -1") << u"SelectTimer"_s << QVariantList {-1}
                                     << noTimer + u"There is no timer -1: the timers are 0 to 9."_s
                                     << QStringList {} << QString();
    QTest::newRow("SelectTimer, huge")
        << u"SelectTimer"_s << QVariantList {2147483647}
        << noTimer + u"There is no timer 2147483647: the timers are 0 to 9."_s << QStringList {}
        << QString();
    // Reset only asks the window to reset; nothing is stored, so no write is made.
    QTest::newRow("Reset") << u"Reset"_s << QVariantList {} << QString() << QStringList {u"reset"_s}
                           << QString();
    QTest::newRow("ResetTimer, the active one") << u"ResetTimer"_s << QVariantList {2} << QString()
                                                << QStringList {u"reset"_s} << QString();
    // Resetting a timer that is not active leaves the window alone.
    QTest::newRow("ResetTimer, another: the window's alarm stays")
        << u"ResetTimer"_s << QVariantList {4} << QString() << QStringList {} << QString();
    QTest::newRow("ResetTimer, timer 10")
        << u"ResetTimer"_s << QVariantList {10}
        << noTimer + u"There is no timer 10: the timers are 0 to 9."_s << QStringList {}
        << QString();
    // SnoozeTimer takes unsigned minutes, then the timer: 15 minutes on timer 6 gives SnoozeUntil
    // at now plus 900 seconds.
    QTest::newRow("SnoozeTimer, another timer: the window keeps counting its own")
        << u"SnoozeTimer"_s << QVariantList {QVariant::fromValue(15u), 6} << QString()
        << QStringList {u"show 6 1/1/2038"_s} << snoozed(u"Timer_6"_s, 900, u"1/1/2038"_s);
    QTest::newRow("SnoozeTimer, timer -2")
        << u"SnoozeTimer"_s << QVariantList {QVariant::fromValue(5u), -2}
        << noTimer + u"There is no timer -2: the timers are 0 to 9."_s << QStringList {}
        << QString();
    QTest::newRow("Snooze, 5 minutes")
        << u"Snooze"_s << QVariantList {QVariant::fromValue(5u)} << QString()
        << QStringList {u"show 2 1/1/2030"_s, u"refresh"_s}
        << snoozed(u"Timer_2"_s, 300, u"1/1/2030"_s);
    // Zero minutes snoozes until now, still a change, still one write.
    QTest::newRow("Snooze, 0 minutes: now")
        << u"Snooze"_s << QVariantList {QVariant::fromValue(0u)} << QString()
        << QStringList {u"show 2 1/1/2030"_s, u"refresh"_s}
        << snoozed(u"Timer_2"_s, 0, u"1/1/2030"_s);
    // 4294967295 minutes is about 8166 years, far beyond 68, so it is refused as out of range.
    QTest::newRow("Snooze, the largest count")
        << u"Snooze"_s << QVariantList {QVariant::fromValue(4294967295u)} << far << QStringList {}
        << QString();
}

void TestControlInterface::methods()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, answer);
    QFETCH(QStringList, window);
    QFETCH(QString, stored);

    // A copy of the store taken before the call, so only what the call changed is compared.
    const auto before = m_backing->values;
    const QDBusMessage reply = call(method, arguments);
    // An error reply is compared as "name: message"; any other reply by its first value as text,
    // or an empty text when it carries none.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        QCOMPARE(reply.errorName() + u": "_s + reply.errorMessage(), answer);
    } else {
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const QString first
            = reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
        QCOMPARE(first, answer);
    }
    QCOMPARE(m_window, window);

    QStringList changes;
    // before.value() gives an empty text for a key that was absent, so a key the call added counts
    // as a change.
    for (auto it = m_backing->values.cbegin(); it != m_backing->values.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changes << it.key().first + u'/' + it.key().second + u'=' + it.value();
    }
    QCOMPARE(changes.join(u'\n'), stored);
    // One write for a change, none for anything else.
    QCOMPARE(m_backing->syncs, stored.isEmpty() ? 0 : 1);
}

// From 12:00 UTC on 15 March 2024 to midnight on 1/1/2030 is 2117.5 days, that is 182952000
// seconds.
void TestControlInterface::remainingIsTheJsonObject()
{
    const QDBusMessage reply = call(u"Remaining"_s);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    const QJsonObject object
        = QJsonDocument::fromJson(reply.arguments().constFirst().toString().toUtf8()).object();
    QCOMPARE(object.value(u"caption"_s).toString(), u"Launch"_s);
    QCOMPARE(object.value(u"target"_s).toString(), u"1/1/2030"_s);
    QCOMPARE(object.value(u"alarm_due"_s).toBool(), false);
    QCOMPARE(object.value(u"remaining_seconds"_s).toInteger(), qint64(182952000));
}

// Ten entries, numbered 0 to 9 in list order, each with every listed key; only timer 2 is active,
// and it reports the same seconds left as Remaining.
void TestControlInterface::listHasTheTenTimers()
{
    const QDBusMessage reply = call(u"List"_s);
    const QJsonArray list
        = QJsonDocument::fromJson(reply.arguments().constFirst().toString().toUtf8()).array();
    QCOMPARE(list.size(), 10);
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject timer = list.at(i).toObject();
        QCOMPARE(timer.value(u"timer"_s).toInt(), i);
        QCOMPARE(timer.value(u"active"_s).toBool(), i == 2);
        for (const QString &key :
            {u"caption"_s, u"title"_s, u"target"_s, u"alarm_text"_s, u"interval"_s, u"repeat"_s,
                u"heads_up"_s, u"next"_s, u"state"_s, u"seconds_left"_s})
            QVERIFY2(timer.contains(key), qPrintable(key));
    }
    const QJsonObject launch = list.at(2).toObject();
    QCOMPARE(launch.value(u"caption"_s).toString(), u"Launch"_s);
    QCOMPARE(launch.value(u"state"_s).toString(), u"counting"_s);
    QCOMPARE(launch.value(u"seconds_left"_s).toInteger(), qint64(182952000));
}

// The Qt-side changed and the bus-side Changed both fire once for a good SetTarget and not at all
// for a refused one. AlarmDue is emitted directly to check that its arguments reach a listener.
// Both connections are tied to receiver, which ends with the test.
void TestControlInterface::changedAndAlarmDueAreSignals()
{
    QSignalSpy changed(m_control.get(), &RunningControl::changed);
    int heardChanged = 0;
    QString heardAlarm;
    QObject receiver;
    QVERIFY(QObject::connect(&m_instance->control(), &ControlInterface::Changed, &receiver,
        [&heardChanged] { ++heardChanged; }));
    // -2 is no timer, so it still being -2 would show that the AlarmDue listener never ran.
    int heardTimer = -2;
    QVERIFY(QObject::connect(&m_instance->control(), &ControlInterface::AlarmDue, &receiver,
        [&heardAlarm, &heardTimer](int timer, const QString &text) {
            heardTimer = timer;
            heardAlarm = text;
        }));
    call(u"SetTarget"_s, {u"5m"_s, -1});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(heardChanged, 1);
    call(u"SetTarget"_s, {u"junk"_s, -1});
    QCOMPARE(heardChanged, 1);
    emit m_instance->control().AlarmDue(7, u"Lift-off!"_s);
    QCOMPARE(heardAlarm, u"Lift-off!"_s);
    QCOMPARE(heardTimer, 7);
}

// Checks the interface, every method and signal, and the argument names and types: SetTarget's
// when is a string and Snooze's minutes an unsigned integer.
void TestControlInterface::introspectionNamesEveryMember()
{
    QDBusConnection caller = QDBusConnection::connectToBus(m_address, u"caller"_s);
    QDBusMessage message = QDBusMessage::createMethodCall(
        control::Service, control::Path, u"org.freedesktop.DBus.Introspectable"_s, u"Introspect"_s);
    QDBusPendingCall pending = caller.asyncCall(message, 5000);
    // QTRY_VERIFY keeps the event loop turning while it waits, so the copy on this thread can
    // answer.
    QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 6000);
    const QString xml = pending.reply().arguments().value(0).toString();
    QVERIFY2(xml.contains(uR"(<interface name="org.kestrova.Kestrova">)"_s), qPrintable(xml));
    for (const QString &member :
        {uR"(<method name="BringUp">)"_s, uR"(<method name="Remaining">)"_s,
            uR"(<method name="List">)"_s, uR"(<method name="SetTarget">)"_s,
            uR"(<method name="SelectTimer">)"_s, uR"(<method name="Reset">)"_s,
            uR"(<method name="Snooze">)"_s, uR"(<method name="ResetTimer">)"_s,
            uR"(<method name="SnoozeTimer">)"_s, uR"(<signal name="Changed">)"_s,
            uR"(<signal name="AlarmDue">)"_s, uR"(<arg name="when" type="s" direction="in"/>)"_s,
            uR"(<arg name="minutes" type="u" direction="in"/>)"_s})
        QVERIFY2(xml.contains(member), qPrintable(member));
}

// Each row breaks the method's signature: a missing argument, a number for text, a signed integer
// where an unsigned one is taken, or a method that does not exist.
void TestControlInterface::wrongArgumentsAreRefusedByTheBus_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("SetTarget without a timer") << u"SetTarget"_s << QVariantList {u"5m"_s};
    QTest::newRow("SetTarget with a number for the date") << u"SetTarget"_s << QVariantList {5, -1};
    QTest::newRow("Snooze with a signed number") << u"Snooze"_s << QVariantList {-5};
    QTest::newRow("SelectTimer with text") << u"SelectTimer"_s << QVariantList {u"3"_s};
    QTest::newRow("no such method") << u"Explode"_s << QVariantList {};
}

// The bus refuses these before the control runs, so the window log stays empty and the store is
// unchanged.
void TestControlInterface::wrongArgumentsAreRefusedByTheBus()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    const auto before = m_backing->values;
    const QDBusMessage reply = call(method, arguments);
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    QVERIFY(m_window.isEmpty());
    QCOMPARE(m_backing->values, before);
}

// Clearing the control puts the copy where it is before its window exists: SetTarget answers
// NotReady and writes nothing.
void TestControlInterface::beforeTheWindowTheCopyIsNotReady()
{
    m_instance->control().setControl(nullptr);
    const QDBusMessage reply = call(u"SetTarget"_s, {u"5m"_s, -1});
    QCOMPARE(reply.errorName(), u"org.kestrova.Kestrova.Error.NotReady"_s);
    QCOMPARE(m_backing->syncs, 0);
    // BringUp is answered all the same.
    QCOMPARE(call(u"BringUp"_s).arguments().value(0).toBool(), true);
}

// The notification's snooze keeps DateThen either way; the rows differ in what the window hears.
void TestControlInterface::notificationSnoozeThatIsNotSavedSaysSo_data()
{
    QTest::addColumn<bool>("storeFails");
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QString>("stored");
    QTest::newRow("saved: counts the five minutes, the target kept")
        << false << QStringList {u"show 2 1/1/2030"_s, u"refresh"_s} << u"1/1/2030"_s;
    QTest::newRow("store fails: said, the alarm stays")
        << true << QStringList {u"say Uhoh... Could not save the settings."_s} << u"1/1/2030"_s;
}

// When the store refuses the write, the window is told so, the active target stays, the count is
// not five minutes and changed is never emitted.
void TestControlInterface::notificationSnoozeThatIsNotSavedSaysSo()
{
    QFETCH(bool, storeFails);
    QFETCH(QStringList, window);
    QFETCH(QString, stored);
    m_backing->failWrites = storeFails;
    const SerialDate target = modGlobal::ActiveSettings.TargetDate;
    QSignalSpy changed(m_control.get(), &RunningControl::changed);
    m_control->snoozeAlarm();
    QCOMPARE(m_window, window);
    QCOMPARE(m_backing->values.value({u"Timer_2"_s, u"DateThen"_s}), stored);
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, target);
    // The window counts five minutes only where the snooze was saved.
    const qint64 left = MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(*m_clock))
                            .remainingSeconds;
    QCOMPARE(left == 300, !storeFails);
    QCOMPARE(changed.size(), storeFails ? 0 : 1);
}

// SelectTimer is refused with DialogOpen, even for the timer already active, but a timer number
// out of range is reported first; SetTarget still goes through.
void TestControlInterface::withTheDialogOpen_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    const QString open = u"org.kestrova.Kestrova.Error.DialogOpen: The options dialog is open: "
                         u"choose the timer there, or close the dialog and try again."_s;
    QTest::newRow("SelectTimer waits for the dialog")
        << u"SelectTimer"_s << QVariantList {5} << open << u"Timer_2"_s;
    QTest::newRow("SelectTimer of the active one too")
        << u"SelectTimer"_s << QVariantList {2} << open << u"Timer_2"_s;
    QTest::newRow("a bad timer is still a bad timer")
        << u"SelectTimer"_s << QVariantList {12}
        << u"org.kestrova.Kestrova.Error.InvalidTimer: There is no timer 12: the timers are 0 to 9."_s
        << u"Timer_2"_s;
    // A target only changes a date, which the dialog shows unless the user is typing there.
    QTest::newRow("SetTarget goes through")
        << u"SetTarget"_s << QVariantList {u"1/2/2030"_s, -1} << u"1/2/2030"_s << u"Timer_2"_s;
}

// With the dialog open, Options/Timer in the store and the active settings both keep Timer_2,
// whatever the call answered.
void TestControlInterface::withTheDialogOpen()
{
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    m_optionsOpen = true;
    const QDBusMessage reply = call(method, arguments);
    const QString got = reply.type() == QDBusMessage::ErrorMessage
        ? reply.errorName() + u": "_s + reply.errorMessage()
        : reply.arguments().value(0).toString();
    QCOMPARE(got, answer);
    QCOMPARE(m_backing->values.value({u"Options"_s, u"Timer"_s}), stored);
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, stored);
}

// Each now is a wall time and its UTC offset, so it names one pass of a repeated hour. Example:
// 1:30 at -240 on 3 November in New York is before the fall back, and 45 minutes later is 1:15 at
// -300, in the second pass; a row passes only if exactly 2700 seconds are counted.
void TestControlInterface::timeFromNowAcrossAChange_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    /// A SetTarget text, or empty for the notification's snooze.
    QTest::addColumn<QString>("when");
    QTest::addColumn<qint32>("seconds");
    const auto at = [](int month, int day, int hour, int minute, int offsetMinutes) {
        return QDateTime(
            QDate(2024, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetMinutes * 60);
    };
    const QByteArray newYork = "America/New_York";
    const QByteArray berlin = "Europe/Berlin";
    QTest::newRow("New York, SetTarget 45m at 1:30 before falling back")
        << newYork << at(11, 3, 1, 30, -240) << u"45m"_s << 2700;
    QTest::newRow("New York, snooze at 1:10 in the second pass")
        << newYork << at(11, 3, 1, 10, -300) << QString() << 300;
    QTest::newRow("New York, SetTarget +0:20 across springing forward")
        << newYork << at(3, 10, 1, 50, -300) << u"+0:20"_s << 1200;
    QTest::newRow("Berlin, SetTarget in 30 minutes at 2:40 before falling back")
        << berlin << at(10, 27, 2, 40, 120) << u"in 30 minutes"_s << 1800;
    QTest::newRow("Berlin, snooze at 2:05 in the second pass")
        << berlin << at(10, 27, 2, 5, 60) << QString() << 300;
    QTest::newRow("Berlin, snooze across springing forward")
        << berlin << at(3, 31, 1, 58, 60) << QString() << 300;
}

// TZ and tzset() change the process's zone; then the clock is set and told of the change before
// the snooze or SetTarget runs.
void TestControlInterface::timeFromNowAcrossAChange()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, when);
    QFETCH(qint32, seconds);
    qputenv("TZ", zone);
    tzset();
    m_clock->set(now);
    m_clock->changeZone();
    if (when.isEmpty())
        m_control->snoozeAlarm();
    else
        QCOMPARE(call(u"SetTarget"_s, {when, -1}).type(), QDBusMessage::ReplyMessage);
    // In every row the change is to the active timer, so the window must have been told to
    // refresh.
    QVERIFY(m_window.contains(u"refresh"_s));
    // The window counts the seconds asked, and so does a new start reading the store.
    const auto remaining = [this] {
        return MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(*m_clock))
            .remainingSeconds;
    };
    QCOMPARE(remaining(), seconds);
    // Reloading from the store must give the same count. In a repeated hour the wall-clock date
    // alone names two moments, so the reload needs the moment stored beside it.
    LoadActiveSettings(*m_store, *m_clock);
    QCOMPARE(remaining(), seconds);
    // init() sets UTC again, so a failed comparison that returns before these lines does not carry
    // the zone into the next test.
    qputenv("TZ", "UTC");
    tzset();
}

// GUILESS gives an application object with an event loop, which the bus calls and QTest::qWait
// need, and no display.
QTEST_GUILESS_MAIN(TestControlInterface)
#include "test_control_interface.moc"
