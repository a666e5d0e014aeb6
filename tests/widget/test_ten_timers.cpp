// Every timer rings, through the window's desktop integration: a timer other than the selected
// one gets its own notification with Open, Snooze and Dismiss and the sound once; the tray's
// Timers submenu lists the live timers and switches the window; the selected timer's
// notification comes once per target, also after a restart.

#include "WindowTestFixture.h"
#include "core/CountdownModel.h"
#include "core/SerialDate.h"
#include "core/TargetMoment.h"
#include "fakes/PlatformFakes.h"
#include "tests/fakes/FixedNow.h"
#include "ui/main/DesktopIntegration.h"
#include "ui/main/frmCountdown.h"
#include "ui/options/frmOptions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kestrova;
using kestrova::tests::childNamed;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime Now(QDate(2026, 6, 10), QTime(12, 0, 0), Qt::UTC);

QString dateIn(qint64 seconds)
{
    return tests::dateIn(seconds, Now);
}

} // namespace

Q_DECLARE_METATYPE(kestrova::TimerAction)

class TestTenTimers : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void anotherTimerRings();
    void notificationActions_data();
    void notificationActions();
    void aSnoozeNotSavedKeepsTheAlarm();
    void openingATimerLeavesTheDialogsTimer_data();
    void openingATimerLeavesTheDialogsTimer();
    void missedTimersAreOneNotification();
    void timersSubmenu_data();
    void timersSubmenu();
    void theSelectedTimerNotifiesOncePerTarget();
    void theSelectedTimerSnoozedRingsAgainKeepingItsTarget();
    void aHeadsUpComesBeforeZero_data();
    void aHeadsUpComesBeforeZero();
    void withoutANotifierTheBalloonSaysIt();

private:
    void setTimer(int position, const QString &key, const QString &value)
    {
        m_platform->backing.values.insert({ProfileSection(position), key}, value);
    }
    /// Every timer's target a day past, taken as rung, so that only the ones a test sets count.
    void quietTimers()
    {
        for (int position = 0; position < ProfileCount; ++position) {
            setTimer(position, u"DateThen"_s, dateIn(-86400));
            setTimer(position, keys::Announced, dateIn(-86400));
        }
    }
    void startWindow()
    {
        setTimer(0, u"TitlebarText"_s, u"Selected"_s);
        m_platform->backing.values.insert({keys::Options, keys::Startup}, u"1"_s);
        m_window = std::make_unique<frmCountdown>(m_platform->services);
        m_window->Form_Load();
    }
    /// The clock moves on and the model's tick comes.
    void advance(qint64 seconds)
    {
        m_platform->clock.advanceSeconds(seconds);
        m_window->model().tick();
    }
    QMenu *timersMenu() const
    {
        for (QAction *action : m_window->trayMenu()->actions()) {
            if (action->menu())
                return action->menu();
        }
        return nullptr;
    }
    fakes::FakeAlarmNotifier &notifier() const { return m_platform->alarmNotifier; }

    std::unique_ptr<frmCountdown> m_window;
};

void TestTenTimers::init()
{
    setUpHome();
    m_platform->clock.set(Now);
    quietTimers();
}

void TestTenTimers::cleanup()
{
    m_window.reset();
    tearDownHome();
}

void TestTenTimers::anotherTimerRings()
{
    setTimer(3, u"DateThen"_s, dateIn(5));
    setTimer(3, u"TitlebarText"_s, u"Geburtstag Жени"_s);
    setTimer(3, u"AlarmText"_s, u"  Happy birthday!  "_s);
    startWindow();
    QSignalSpy announced(m_window.get(), &frmCountdown::alarmAnnounced);

    advance(4);
    QCOMPARE(notifier().timerNotes.size(), 0);
    advance(1);
    QCOMPARE(notifier().timerNotes.size(), 1);
    const auto &note = notifier().timerNotes.front();
    QCOMPARE(note.key, 3);
    QCOMPARE(note.title, u"Geburtstag Жени"_s);
    QCOMPARE(note.text, u"  Happy birthday!  "_s);
    QCOMPARE(note.actions,
        (QList<TimerAction> {TimerAction::Open, TimerAction::Snooze, TimerAction::Dismiss}));
    QCOMPARE(m_platform->alarmSound.plays, 1);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), 3);
    // The selected timer's alarm is not touched: no alarm notification, no Reset button.
    QCOMPARE(notifier().alarms.size(), 0);

    advance(1);
    advance(60);
    QCOMPARE(notifier().timerNotes.size(), 1);
    QCOMPARE(m_platform->alarmSound.plays, 1);
}

void TestTenTimers::notificationActions_data()
{
    QTest::addColumn<TimerAction>("action");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("windowShown");

    QTest::newRow("Open: the timer becomes the selected one")
        << TimerAction::Open << u"Timer_4"_s << u"idle"_s << true;
    QTest::newRow("Snooze: five minutes more")
        << TimerAction::Snooze << u"Timer_0"_s << u"snoozed"_s << false;
    QTest::newRow("Dismiss") << TimerAction::Dismiss << u"Timer_0"_s << u"idle"_s << false;
}

void TestTenTimers::notificationActions()
{
    QFETCH(TimerAction, action);
    QFETCH(QString, selected);
    QFETCH(QString, state);
    QFETCH(bool, windowShown);

    setTimer(4, u"DateThen"_s, dateIn(2));
    setTimer(4, u"TitlebarText"_s, u"Tea"_s);
    startWindow();
    advance(2);
    QVERIFY(notifier().showingTimers.contains(4));

    QVERIFY(notifier().chooseTimerAction(4, action));
    QCOMPARE(
        m_platform->backing.values.value({keys::Options, keys::Timer}, u"Timer_0"_s), selected);
    QCOMPARE(TimerStateName(m_window->model().state(4, CurrentDateTime(m_platform->clock))), state);
    QVERIFY(!notifier().showingTimers.contains(4));
    QCOMPARE(m_window->isVisible(), windowShown);
    if (windowShown)
        QCOMPARE(m_window->windowTitle(), u"Tea"_s);
    if (action == TimerAction::Snooze) {
        // The target stays; the timer rings again when the five minutes are over.
        QCOMPARE(m_platform->backing.values.value({u"Timer_4"_s, u"DateThen"_s}), dateIn(2));
        // The Timers menu counts down the snooze.
        emit timersMenu()->aboutToShow();
        const auto *item = timersMenu()->findChild<QAction *>(u"mnuTimer4"_s);
        QVERIFY(item);
        QVERIFY2(item->text().contains(u"5 minutes"_s), qPrintable(item->text()));
        advance(299);
        QCOMPARE(notifier().timerNotes.size(), 1);
        advance(1);
        QCOMPARE(notifier().timerNotes.size(), 2);
        QVERIFY(notifier().showingTimers.contains(4));
        QCOMPARE(m_platform->backing.values.value({u"Timer_4"_s, u"DateThen"_s}), dateIn(2));
    }
}

void TestTenTimers::aSnoozeNotSavedKeepsTheAlarm()
{
    setTimer(7, u"DateThen"_s, dateIn(3));
    setTimer(7, u"TitlebarText"_s, u"Zähne putzen"_s);
    startWindow();
    advance(3);
    QVERIFY(notifier().showingTimers.contains(7));

    // The disk is full: the snooze could not be kept, so it is not made, and the user hears why.
    m_platform->backing.failWrites = true;
    QVERIFY(notifier().chooseTimerAction(7, TimerAction::Snooze));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown.front().title, u"Uhoh..."_s);
    QVERIFY2(m_platform->messages.shown.front().text.contains(u"Could not save"_s),
        qPrintable(m_platform->messages.shown.front().text));
    // The alarm is still there to act on: its notification stays, and the timer rings.
    QVERIFY(notifier().showingTimers.contains(7));
    QCOMPARE(TimerStateName(m_window->model().state(7, CurrentDateTime(m_platform->clock))),
        u"ringing"_s);
    QVERIFY(!m_platform->backing.values.contains({u"Timer_7"_s, SnoozeKey}));

    // Once the store takes it, the same choice snoozes.
    m_platform->backing.failWrites = false;
    QVERIFY(notifier().chooseTimerAction(7, TimerAction::Snooze));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QVERIFY(!notifier().showingTimers.contains(7));
    QCOMPARE(TimerStateName(m_window->model().state(7, CurrentDateTime(m_platform->clock))),
        u"snoozed"_s);
}

void TestTenTimers::openingATimerLeavesTheDialogsTimer_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Open on the timer's notification") << false;
    QTest::newRow("the timer chosen in the tray's Timers menu") << true;
}

void TestTenTimers::openingATimerLeavesTheDialogsTimer()
{
    QFETCH(bool, fromMenu);

    setTimer(4, u"DateThen"_s, dateIn(2));
    setTimer(4, u"TitlebarText"_s, u"Tee"_s);
    startWindow();
    // The user edits the selected timer in the options dialog.
    for (QAction *action : m_window->trayMenu()->actions()) {
        if (action->objectName() == u"mnuConfig"_s)
            action->trigger();
    }
    frmOptions *options = m_window->optionsDialog();
    QVERIFY(options);
    auto *title = options->findChild<QLineEdit *>(u"txtTitlebar"_s);
    QVERIFY(title);
    title->setText(u"Zeitplan für Montag"_s);

    advance(2);
    if (fromMenu) {
        emit timersMenu()->aboutToShow();
        auto *item = timersMenu()->findChild<QAction *>(u"mnuTimer4"_s);
        QVERIFY(item);
        item->trigger();
        QCoreApplication::processEvents();
    } else {
        QVERIFY(notifier().chooseTimerAction(4, TimerAction::Open));
    }
    // The dialog shows and saves the timer it shows; the user moves its slider to change it.
    QCOMPARE(m_window->model().selected(), 0);
    QVERIFY(options->isVisible());
    options->findChild<QPushButton *>(u"cmdOK"_s)->click();
    QCOMPARE(m_platform->backing.values.value({u"Timer_0"_s, u"TitlebarText"_s}),
        u"Zeitplan für Montag"_s);
    QCOMPARE(m_platform->backing.values.value({u"Timer_4"_s, u"TitlebarText"_s}), u"Tee"_s);
    // The window's next second counts the dialog's timer, with what the user typed.
    m_window->tmrUpdate_Timer();
    QCOMPARE(m_window->windowTitle(), u"Zeitplan für Montag"_s);
}

void TestTenTimers::missedTimersAreOneNotification()
{
    for (int position : {2, 6}) {
        setTimer(position, u"DateThen"_s, dateIn(-600));
        setTimer(position, keys::Announced, QString());
        setTimer(position, u"TitlebarText"_s, u"Timer %1"_s.arg(position));
        setTimer(position, u"AlarmText"_s, u"Alarm %1"_s.arg(position));
    }
    startWindow();
    QCOMPARE(notifier().timerNotes.size(), 1);
    const auto &note = notifier().timerNotes.front();
    QCOMPARE(note.key, DesktopIntegration::MissedKey);
    QCOMPARE(note.text, u"Timer 2: Alarm 2\nTimer 6: Alarm 6"_s);
    QCOMPARE(m_platform->alarmSound.plays, 1);

    // Dismissing it is over for both, and the next start tells of neither.
    QVERIFY(notifier().chooseTimerAction(DesktopIntegration::MissedKey, TimerAction::Dismiss));
    QVERIFY(notifier().showingTimers.isEmpty());
    m_window.reset();
    startWindow();
    QCOMPARE(notifier().timerNotes.size(), 1);
}

void TestTenTimers::timersSubmenu_data()
{
    QTest::addColumn<QList<int>>("counting");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("none") << QList<int> {} << QStringList {u"No timer is counting"_s};
    QTest::newRow("two, in order, the selected one checked")
        << QList<int> {0, 5}
        << QStringList {u"[x] Selected — 1 day,  0 hours,  0 minutes,  0 seconds!"_s,
               u"[ ] T&&5 — 5 days,  0 hours,  0 minutes,  0 seconds!"_s};
}

void TestTenTimers::timersSubmenu()
{
    QFETCH(QList<int>, counting);
    QFETCH(QStringList, items);

    for (int position : counting) {
        setTimer(position, u"DateThen"_s, dateIn(86400 * qMax(1, position)));
        setTimer(position, u"TitlebarText"_s, u"T&%1"_s.arg(position));
    }
    startWindow();
    QMenu *menu = timersMenu();
    QVERIFY(menu);
    // After Open..., before the written items that follow it.
    const QList<QAction *> tray = m_window->trayMenu()->actions();
    QCOMPARE(tray.at(0)->objectName(), u"mnuOpen"_s);
    QCOMPARE(tray.at(1)->menu(), menu);
    QCOMPARE(tray.at(2)->objectName(), u"mnuCopy"_s);
    QCOMPARE(tray.at(1)->text(), u"Timers"_s);

    emit menu->aboutToShow();
    QStringList shown;
    for (QAction *item : menu->actions()) {
        shown << (item->isCheckable() ? (item->isChecked() ? u"[x] "_s : u"[ ] "_s) : QString())
                + item->text();
    }
    QCOMPARE(shown, items);

    if (counting.size() > 1) {
        // Choosing one switches the window to it, saved as Apply saves the Timer option.
        menu->actions().at(1)->trigger();
        QTRY_COMPARE(m_window->windowTitle(), u"T&5"_s);
        QCOMPARE(m_platform->backing.values.value({keys::Options, keys::Timer}), u"Timer_5"_s);
        QVERIFY(m_window->isVisible());
        emit menu->aboutToShow();
        QVERIFY(!menu->actions().at(0)->isChecked());
        QVERIFY(menu->actions().at(1)->isChecked());
    }
}

void TestTenTimers::theSelectedTimerNotifiesOncePerTarget()
{
    setTimer(0, u"DateThen"_s, dateIn(-30));
    setTimer(0, keys::Announced, QString());
    startWindow();
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier().alarms.size(), 1);
    QCOMPARE(m_platform->alarmSound.plays, 1);

    // Reset, Exit, a new start: the window's alarm shows again, the desktop hears nothing.
    m_window->resetFromOutside();
    m_window->close();
    m_window.reset();
    startWindow();
    m_window->tmrUpdate_Timer();
    QVERIFY(childNamed<QLabel>(m_window.get(), "lblWhoo")->isVisibleTo(m_window.get()));
    QCOMPARE(notifier().alarms.size(), 1);
    QCOMPARE(m_platform->alarmSound.plays, 1);
}

void TestTenTimers::theSelectedTimerSnoozedRingsAgainKeepingItsTarget()
{
    setTimer(0, u"DateThen"_s, dateIn(-30));
    setTimer(0, keys::Announced, QString());
    startWindow();
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier().alarms.size(), 1);
    const auto *alarm = childNamed<QLabel>(m_window.get(), "lblWhoo");
    QVERIFY(alarm->isVisibleTo(m_window.get()));

    QVERIFY(m_window->model().snooze(5, -1).has_value());
    // The window counts down the snooze; the alarm and its notification are gone.
    QVERIFY(!alarm->isVisibleTo(m_window.get()));
    QVERIFY(!notifier().shown);
    const auto *minutes = childNamed<QLabel>(m_window.get(), "lblTimer2");
    QVERIFY2(minutes->text().startsWith(u"5 minutes"_s), qPrintable(minutes->text()));
    QCOMPARE(m_platform->backing.values.value({u"Timer_0"_s, u"DateThen"_s}), dateIn(-30));

    m_platform->clock.advanceSeconds(299);
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier().alarms.size(), 1);
    m_platform->clock.advanceSeconds(1);
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier().alarms.size(), 2);
    QCOMPARE(m_platform->alarmSound.plays, 2);
    QVERIFY(alarm->isVisibleTo(m_window.get()));
    QCOMPARE(m_platform->backing.values.value({u"Timer_0"_s, u"DateThen"_s}), dateIn(-30));

    // Once: a restart shows the alarm, but the desktop hears nothing more.
    m_window->close();
    m_window.reset();
    startWindow();
    m_window->tmrUpdate_Timer();
    QCOMPARE(notifier().alarms.size(), 2);
}

void TestTenTimers::aHeadsUpComesBeforeZero_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");

    QTest::newRow("another timer") << 3 << u"Zahnarzt — Ärztehaus"_s;
    QTest::newRow("the selected timer") << 0 << u"Selected"_s;
}

void TestTenTimers::aHeadsUpComesBeforeZero()
{
    QFETCH(int, position);
    QFETCH(QString, caption);

    setTimer(position, u"DateThen"_s, dateIn(15 * 60));
    setTimer(position, keys::Announced, QString());
    setTimer(position, keys::HeadsUp, u"10"_s);
    setTimer(position, u"TitlebarText"_s, caption);
    startWindow();
    const int key = DesktopIntegration::HeadsUpKeys + position;

    advance(5 * 60 - 1);
    QCOMPARE(notifier().timerNotes.size(), 0);
    advance(1);
    QCOMPARE(notifier().timerNotes.size(), 1);
    const auto &note = notifier().timerNotes.front();
    QCOMPARE(note.key, key);
    QCOMPARE(note.title, caption);
    QCOMPARE(note.text, u"10 minutes left"_s);
    // A word ahead, not the alarm: no sound.
    QCOMPARE(m_platform->alarmSound.plays, 0);
    advance(60);
    QCOMPARE(notifier().timerNotes.size(), 1);

    // Opening it shows the timer; its alarm, when it comes, takes the heads-up away anyway.
    advance(9 * 60);
    if (position == 0)
        m_window->tmrUpdate_Timer();
    QCOMPARE(m_platform->alarmSound.plays, 1);
    QVERIFY(!notifier().showingTimers.contains(key));

    // Given once per target, also across a restart before the target.
    m_window.reset();
    m_platform->clock.advanceSeconds(-5 * 60);
    startWindow();
    advance(1);
    QCOMPARE(notifier().timerNotes.count(), position == 0 ? 1 : 2);
}

void TestTenTimers::withoutANotifierTheBalloonSaysIt()
{
    Services services = m_platform->services;
    services.alarmNotifier = nullptr;
    setTimer(8, u"DateThen"_s, dateIn(1));
    setTimer(8, u"TitlebarText"_s, u"Oven"_s);
    setTimer(8, u"AlarmText"_s, u"Done"_s);
    m_platform->backing.values.insert({keys::Options, keys::Startup}, u"1"_s);
    m_window = std::make_unique<frmCountdown>(services);
    // The window keeps the services it was given: it goes before they do, a failed check too.
    const auto release = qScopeGuard([this] { m_window.reset(); });
    m_window->Form_Load();
    advance(1);
    QCOMPARE(m_platform->notifyIcon.balloons.size(), 1);
    QCOMPARE(
        m_platform->notifyIcon.balloons.front(), (QPair<QString, QString> {u"Oven"_s, u"Done"_s}));
}

QTEST_MAIN(TestTenTimers)
#include "test_ten_timers.moc"
