// The alarm's desktop notification follows the alarm: it goes when the alarm is reset, when a
// new target replaces the one it told of, and when the program ends; raising the same alarm
// again keeps it.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "tests/fakes/FixedNow.h"
#include "ui/main/frmCountdown.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace kestrova;

namespace {

using tests::dateIn;
using tests::Now;

} // namespace

// Each test builds its own frmCountdown over the fixture's fake platform, and init and cleanup
// bracket it so that no window outlives the fake home the fixture set up.
class TestAlarmNotification : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void notificationFollowsTheAlarm_data();
    void notificationFollowsTheAlarm();
    void notificationCarriesTheWindowIcon();

private:
    // The Startup key is stored under the Options section and every other key under Timer_0. For
    // example, setProfile("DateThen", x) inserts x at ("Timer_0", "DateThen") in the fake store's
    // backing values, where the window reads it when it loads.
    void setProfile(const QString &key, const QString &value)
    {
        const QString section = key == keys::Startup ? keys::Options : QStringLiteral("Timer_0");
        m_platform->backing.values.insert({section, key}, value);
    }
    QPushButton *button(const char *name) const
    {
        return m_window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // The fake records each alarm notification it is asked for in alarms, and whether one is on
    // display in shown. The tests read both after the steps.
    fakes::FakeAlarmNotifier &notifier() const { return m_platform->alarmNotifier; }

    std::unique_ptr<frmCountdown> m_window;
};

void TestAlarmNotification::init()
{
    setUpHome();
    // The fake clock is set before any window is built, so the targets the tests write with dateIn
    // and the time the window reads come from the same moment.
    m_platform->clock.set(Now);
}

void TestAlarmNotification::cleanup()
{
    // The window is destroyed before the fixture is torn down because it keeps the services it was
    // built with.
    m_window.reset();
    tearDownHome();
}

void TestAlarmNotification::notificationFollowsTheAlarm_data()
{
    // Each step name maps to one branch in notificationFollowsTheAlarm. An unknown name fails the
    // row.
    QTest::addColumn<QStringList>("steps");
    // This column says whether a notification is still displayed after the last step.
    QTest::addColumn<bool>("shown");
    // This column counts every alarm notification posted over the whole run, the first one
    // included. A count of 2 means that a new alarm posted a second notification.
    QTest::addColumn<int>("notifications");

    // Ways the alarm ends.
    QTest::newRow("the window's Reset") << QStringList {u"reset"_qs} << false << 1;
    QTest::newRow("the notification's Reset")
        << QStringList {u"notification reset"_qs} << false << 1;
    QTest::newRow("Reset, then an activation raises the alarm but not its notification")
        << QStringList {u"reset"_qs, u"activate"_qs} << false << 1;
    QTest::newRow("OK with a future target: the activation after the dialog")
        << QStringList {u"future target"_qs, u"activate"_qs} << false << 1;
    QTest::newRow("Apply with a future target while the alarm flashes")
        << QStringList {u"future target"_qs, u"flash"_qs} << false << 1;
    // The past target raises a new alarm with its own notification, so 2 are posted. The later
    // flash and activation keep that new notification on display.
    QTest::newRow("Apply with another past target, then the dialog closes")
        << QStringList {u"past target"_qs, u"flash"_qs, u"activate"_qs} << true << 2;
    QTest::newRow("Exit") << QStringList {u"exit"_qs} << false << 1;
    QTest::newRow("Exit from the tray menu") << QStringList {u"menu exit"_qs} << false << 1;
    QTest::newRow("Exit after a Reset") << QStringList {u"reset"_qs, u"exit"_qs} << false << 1;

    // Ways the same alarm is raised again: its notification stays.
    QTest::newRow("an activation") << QStringList {u"activate"_qs} << true << 1;
    QTest::newRow("ticks and flashes")
        << QStringList {u"tick"_qs, u"flash"_qs, u"flash"_qs, u"tick"_qs} << true << 1;
    QTest::newRow("a click on the notification") << QStringList {u"open"_qs} << true << 1;
    QTest::newRow("another past target: the new alarm replaces the old")
        << QStringList {u"past target"_qs, u"activate"_qs} << true << 2;
}

void TestAlarmNotification::notificationFollowsTheAlarm()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, shown);
    QFETCH(int, notifications);

    // The Startup option is set to 1 so that the window takes this path when it loads.
    setProfile(keys::Startup, QStringLiteral("1"));
    // The target is 60 seconds before the fixed clock, so the first timer tick already finds the
    // alarm due.
    setProfile(QStringLiteral("DateThen"), dateIn(-60));
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    m_window->Form_Load();
    m_window->tmrUpdate_Timer();
    // The run starts from one posted notification that is displayed. Each row's expected values
    // are measured from this point.
    QCOMPARE(notifier().alarms.size(), 1);
    QVERIFY(notifier().shown);

    const auto newTarget = [this](qint64 seconds) {
        // What the options dialog's Apply and OK do: a new profile in ActiveSettings.
        setProfile(QStringLiteral("DateThen"), dateIn(seconds));
        LoadActiveSettings(m_platform->store, m_platform->clock);
    };
    // The steps run in the order the data row lists them, on the same window.
    for (const QString &step : std::as_const(steps)) {
        if (step == u"reset") {
            button("cmdConfig")->click();
        } else if (step == u"notification reset") {
            QVERIFY(notifier().chooseReset());
        } else if (step == u"open") {
            QVERIFY(notifier().clickNotification());
            // Clicking the notification is followed by the activation that brings the window
            // forward, as in the program.
            m_window->Form_Activate();
        } else if (step == u"activate") {
            m_window->Form_Activate();
        } else if (step == u"tick") {
            m_window->tmrUpdate_Timer();
        } else if (step == u"flash") {
            m_window->tmrFlash_Timer();
        } else if (step == u"future target") {
            // 3600 puts the new target an hour ahead, so no alarm is due. -10 puts it ten seconds
            // in the past.
            newTarget(3600);
        } else if (step == u"past target") {
            newTarget(-10);
        } else if (step == u"exit") {
            button("cmdExit")->click();
        } else if (step == u"menu exit") {
            m_window->trayMenu()->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        } else {
            QFAIL(qPrintable(u"unknown step " + step));
        }
    }

    QCOMPARE(notifier().shown, shown);
    QCOMPARE(notifier().alarms.size(), notifications);
}

void TestAlarmNotification::notificationCarriesTheWindowIcon()
{
    // This notifier records the icon of every alarm and timer notification. An icon count of 1
    // therefore also shows that nothing else was posted.
    class IconNotifier final : public AlarmNotifier
    {
    public:
        void notifyAlarm(const QString &, const QString &, const QIcon &icon) override
        {
            icons.append(icon);
        }
        void withdrawAlarm() override { }
        void setHandlers(std::function<void()>, std::function<void()>) override { }
        void notifyTimer(int, const QString &, const QString &, const QIcon &icon,
            const QList<TimerAction> &) override
        {
            icons.append(icon);
        }
        void withdrawTimer(int) override { }
        void setTimerHandler(std::function<void(int, TimerAction)>) override { }
        QList<QIcon> icons;
    } notifier;
    // A copy of the fixture's services is made with only the notifier swapped, so the rest of the
    // platform stays fake.
    Services services = m_platform->services;
    services.alarmNotifier = &notifier;

    setProfile(keys::Startup, QStringLiteral("1"));
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    m_window = std::make_unique<frmCountdown>(services);
    // The window keeps the services and notifier it was given: it goes before they do.
    const auto release = qScopeGuard([this] { m_window.reset(); });
    m_window->Form_Load();
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier.icons.size(), 1);
    QVERIFY(!notifier.icons[0].isNull());
    // Equal cache keys show that the notification got the window's own icon, not merely a non-null
    // one.
    QCOMPARE(notifier.icons[0].cacheKey(), m_window->windowIcon().cacheKey());
}

QTEST_MAIN(TestAlarmNotification)
#include "test_alarm_notification.moc"
