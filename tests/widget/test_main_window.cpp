// The main window: start-up, the tick, the alarm, activation, minimising, the
// tray callbacks and tray menu, exit. Keyboard and screen-reader use of the windows
// opened from here is in test_window_access.cpp.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "platform/Twips.h"
#include "tests/fakes/FixedNow.h"
#include "ui/main/ImageBox.h"
#include "ui/main/frmCountdown.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace kestrova;
using Op = fakes::FakeNotifyIcon::Op;

namespace {

using tests::dateIn;
using tests::Now;

} // namespace

// The fixture gives each test m_platform, whose fakes record the tray calls, clipboard, messages,
// notifications and sound, and m_home, a temporary home. Most tests build their window through
// makeWindow into m_window; a few build a local frmCountdown on the same services.
class TestMainWindow : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpRunsOfferLoadAddThenShows();
    void startupValueDecidesHiddenOrCentred_data();
    void startupValueDecidesHiddenOrCentred();
    void hiddenStartWaitsForThePeriodicTick();
    void layoutAndNames();
    void tickFillsCaptionTitleLabelsAndTip();
    void targetInThePastRaisesTheAlarm();
    void alarmTextIsReadWhole_data();
    void alarmTextIsReadWhole();
    void resetFreezesLabelsAndTooltip();
    void resetComparesTheCaptionExactly();
    void activationRaisesTheAlarmAgain();
    void flashAlternatesWindowIconAndFlashPicture();
    void flashPhaseSurvivesAReset();
    void updateTimeArmsTheTimer_data();
    void updateTimeArmsTheTimer();
    void firstShowActivates();
    void activationAfterAnotherOwnWindow();
    void activationFromAnotherProgramIsNoActivation();
    void trayCallbackDecoding_data();
    void trayCallbackDecoding();
    void restoreCentresEveryTime();
    void trayMenuItems();
    void startInTrayWaitsForALateHost_data();
    void startInTrayWaitsForALateHost();
    void copyPutsTheTrimmedTrayText_data();
    void copyPutsTheTrimmedTrayText();
    void dialogsOpenOnceOverTheMainWindow();
    void minimisedDialogComesBack_data();
    void minimisedDialogComesBack();
    void activationWaitsWhileADialogIsOpen_data();
    void activationWaitsWhileADialogIsOpen();
    void blockedWindowIgnoresItsControls_data();
    void blockedWindowIgnoresItsControls();
    void blockedUntilTheLastDialogCloses_data();
    void blockedUntilTheLastDialogCloses();
    void minimiseWithAndWithoutTray_data();
    void minimiseWithAndWithoutTray();
    void exitRemovesIconAndClosesDialogs_data();
    void exitRemovesIconAndClosesDialogs();
    void firstAlarmNotifiesOnceWithCaptionAndAlarmText_data();
    void firstAlarmNotifiesOnceWithCaptionAndAlarmText();
    void raisingTheSameAlarmAgainDoesNotNotify_data();
    void raisingTheSameAlarmAgainDoesNotNotify();
    void aNewTargetNotifiesAgain_data();
    void aNewTargetNotifiesAgain();
    void withoutATrayTheAlarmStillNotifies();
    void alarmSoundPlaysOncePerTargetReached_data();
    void alarmSoundPlaysOncePerTargetReached();
    void notificationActsOnTheWindow_data();
    void notificationActsOnTheWindow();
    void withoutANotifierTheBalloonSaysIt();
    void layoutFitsItsTexts();
    void layoutFitsItsTextsAtOtherResolutions_data();
    void layoutFitsItsTextsAtOtherResolutions();

private:
    void setProfile(const QString &key, const QString &value);
    void makeWindow();
    /// Form_Load with Startup 1: hidden in the tray, so no activation interferes.
    void loadHidden();
    // Finds a child of m_window of type T by its object name, through tests::childNamed.
    template<typename T> T *child(const QString &name) const
    {
        return tests::childNamed<T>(m_window.get(), name);
    }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    QLabel *label(const char *name) const { return label(QString::fromLatin1(name)); }
    ImageBox *image(const QString &name) const { return child<ImageBox>(name); }
    ImageBox *image(const char *name) const { return image(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const
    {
        return child<QPushButton>(QString::fromLatin1(name));
    }
    const QVector<fakes::FakeNotifyIcon::Call> &calls() const
    {
        // Every call the window made on the fake notify icon, in order, so tests can read the last
        // one or a slice.
        return m_platform->notifyIcon.calls;
    }
    /// The calls that set the tip: one per tick.
    int tickCount() const;
    /// The calls that put the window's icon back: one per ClearAlarm, so one per activation
    /// while no alarm flashes (the periodic tick makes none).
    int activationCount() const;
    // A cache key identifies a picture, so comparing keys tells which of the two pictures is shown
    // without comparing pixels.
    qint64 windowIconKey() const { return m_window->windowIcon().cacheKey(); }
    qint64 flashPictureKey() const { return image("imgFlash")->picture().cacheKey(); }
    void verifyCentred() const;

    // Owned here and reset in cleanup; every helper that reads m_window expects makeWindow to have
    // run first.
    std::unique_ptr<frmCountdown> m_window;
    // m_popups and m_poppedMenu are filled only by the recorder that makeWindow installs.
    int m_popups = 0;
    QMenu *m_poppedMenu = nullptr;
};

// Each test starts on a fresh home with the fake clock at Now, so every dateIn offset is measured
// from the same instant. The popup records are reset so no test sees a menu recorded by an earlier
// one.
void TestMainWindow::init()
{
    setUpHome();
    m_platform->clock.set(Now);
    m_popups = 0;
    m_poppedMenu = nullptr;
}

void TestMainWindow::cleanup()
{
    // The window is destroyed before tearDownHome runs, so it goes while the home it was built on
    // still exists.
    m_window.reset();
    tearDownHome();
}

// Startup lives in the Options section and every other key in Timer_0 of the fake backing store,
// where Form_Load reads them. For example, setProfile("DateThen", x) stores {"Timer_0",
// "DateThen"} = x. Call it before Form_Load or LoadActiveSettings, or the value is not seen.
void TestMainWindow::setProfile(const QString &key, const QString &value)
{
    const QString section = key == keys::Startup ? keys::Options : QStringLiteral("Timer_0");
    m_platform->backing.values.insert({section, key}, value);
}

void TestMainWindow::makeWindow()
{
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    // The window's popup hook is replaced by a recorder: it counts the popups and keeps the menu
    // instead of showing it, so tray-click tests can check which menu would have opened.
    m_window->popupMenu = [this](QMenu *menu, const QPoint &) {
        ++m_popups;
        m_poppedMenu = menu;
    };
}

void TestMainWindow::loadHidden()
{
    setProfile(keys::Startup, QStringLiteral("1"));
    makeWindow();
    m_window->Form_Load();
    // Startup 1 keeps the window off screen, so no window-system activation can run Form_Activate
    // on its own and change the counts the tests read.
    QVERIFY(!m_window->isVisible());
}

int TestMainWindow::tickCount() const
{
    // Each tick sets the tray tip once, so counting SetTip calls counts ticks, including the ticks
    // that activations run.
    return int(m_platform->notifyIcon.callsOf(Op::SetTip).size());
}

int TestMainWindow::activationCount() const
{
    return int(m_platform->notifyIcon.callsOf(Op::SetIcon).size());
}

// The frame, including the window manager's border, must sit in the middle of the screen within
// one pixel, because halving an odd leftover rounds down. For example, on a 1920 pixel screen a
// 531 pixel frame belongs at left (1920 - 531) / 2 = 694.
void TestMainWindow::verifyCentred() const
{
    const QRect screen = m_window->screen()->geometry();
    const QRect frame = m_window->frameGeometry();
    QVERIFY2(qAbs(frame.left() - (screen.left() + (screen.width() - frame.width()) / 2)) <= 1,
        qPrintable(QStringLiteral("left %1").arg(frame.left())));
    QVERIFY2(qAbs(frame.top() - (screen.top() + (screen.height() - frame.height()) / 2)) <= 1,
        qPrintable(QStringLiteral("top %1").arg(frame.top())));
}

// ---- Start-up ------------------------------------------------------------------------------

void TestMainWindow::startUpRunsOfferLoadAddThenShows()
{
    // A settings file in the current directory under SettingsFileName is what makes Form_Load ask
    // whether to import it. The CRLF line endings and the quoted value are the file's own format.
    QFile file(SettingsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Timer_0]\r\nTitlebarText=\"Imported caption\"\r\n");
    file.close();

    auto &messages = m_platform->messages;
    auto &notifyIcon = m_platform->notifyIcon;
    // The window is a local so the hooks can capture it. The guard declared after it is destroyed
    // first, so both hooks are cleared before the window goes.
    frmCountdown window(m_platform->services);

    QStringList steps;
    // When the question is shown, the update timer must not be armed and the caption must still be
    // empty. That proves the question comes before the settings are loaded and before the tick
    // starts.
    messages.onShow = [&](const QString &text) {
        steps << QStringLiteral("ask: ") + text;
        // The periodic tick must not be able to run while the question waits.
        QVERIFY(!window.updateTimer().isArmed());
        QVERIFY(modGlobal::ActiveSettings.TitlebarText.isEmpty());
    };
    QVector<fakes::FakeNotifyIcon::Call> trayCalls;
    // Each tray call is recorded with the caption and visibility at that moment. The Add call must
    // already see the imported caption while the window is still hidden.
    notifyIcon.onCall = [&](const fakes::FakeNotifyIcon::Call &call) {
        steps << QStringLiteral("tray %1, caption %2, visible %3")
                     .arg(call.op == Op::Add ? u"add"_qs : u"other"_qs)
                     .arg(modGlobal::ActiveSettings.TitlebarText)
                     .arg(window.isVisible());
        trayCalls << call;
    };
    // The hooks look at this test's locals, which end before the window and the fakes do.
    const auto unhook = qScopeGuard([&] {
        messages.onShow = nullptr;
        notifyIcon.onCall = nullptr;
    });

    window.Form_Load();
    steps << QStringLiteral("visible %1").arg(window.isVisible());

    // Exactly three steps: the question, one tray Add after the import, then the window shown. No
    // tick has run, so no SetTip appears between them.
    const QStringList expected {
        QStringLiteral("ask: File 'coundown.kst' was found in the current directory.  Would you "
                       "like to load settings from this file?"),
        QStringLiteral("tray add, caption Imported caption, visible 0"),
        QStringLiteral("visible 1"),
    };
    QCOMPARE(steps, expected);
    // The icon is added with an empty tip, because no tick has run yet, and with the window's own
    // icon.
    QCOMPARE(trayCalls[0].tip, QString());
    QCOMPARE(trayCalls[0].icon.cacheKey(), window.windowIcon().cacheKey());
    QVERIFY(window.updateTimer().isArmed());
    // The first tick is armed at one second, whatever update time the settings hold, as
    // hiddenStartWaitsForThePeriodicTick also shows.
    QCOMPARE(window.updateTimer().interval(), 1000);
    window.close();
}

void TestMainWindow::startupValueDecidesHiddenOrCentred_data()
{
    // Only the value 1 starts in the tray. An absent key, 0, and values outside 0 and 1 such as 2
    // and -1 all give a normal, centred window.
    QTest::addColumn<QString>("startup");
    QTest::addColumn<bool>("shown");

    QTest::newRow("absent: normal") << QString() << true;
    QTest::newRow("0: normal") << QStringLiteral("0") << true;
    QTest::newRow("1: in the tray") << QStringLiteral("1") << false;
    QTest::newRow("2: normal") << QStringLiteral("2") << true;
    QTest::newRow("-1: normal") << QStringLiteral("-1") << true;
}

void TestMainWindow::startupValueDecidesHiddenOrCentred()
{
    QFETCH(QString, startup);
    QFETCH(bool, shown);

    // A null string leaves the key absent, which differs from storing an empty value.
    if (!startup.isNull())
        setProfile(keys::Startup, startup);
    makeWindow();
    m_window->Form_Load();

    QCOMPARE(m_window->isVisible(), shown);
    QVERIFY(!m_window->isMinimized());
    // A native window minimised before it was ever mapped would map iconic when restored.
    QCOMPARE(m_window->testAttribute(Qt::WA_WState_Created), shown);
    // Whatever the startup value, Form_Load makes exactly one tray call, the Add.
    QCOMPARE(calls().size(), 1);
    QCOMPARE(calls()[0].op, Op::Add);
    if (shown)
        verifyCentred();
}

// The stored update time is 5000 ms, yet the first tick is armed at 1000 ms. Only after that tick
// has run does the stored interval take over.
void TestMainWindow::hiddenStartWaitsForThePeriodicTick()
{
    setProfile(QStringLiteral("UpdateTime"), QStringLiteral("5000"));
    loadHidden();
    // Pending events run here, so a tick queued by Form_Load itself would show up in tickCount
    // below.
    QCoreApplication::processEvents();

    QVERIFY(!m_window->isVisible());
    QCOMPARE(tickCount(), 0);
    QCOMPARE(calls()[0].tip, QString());
    QVERIFY(m_window->updateTimer().isArmed());
    QCOMPARE(m_window->updateTimer().interval(), 1000);

    // Emitting the timer's signal runs the tick at once, without waiting a real second.
    emit m_window->updateTimer().Timer();

    QCOMPARE(tickCount(), 1);
    QCOMPARE(m_window->updateTimer().interval(), 5000);
    QVERIFY(!m_window->isVisible());
}

// The geometry is stated in twips through TwipsRect, the units of the form's design. The window
// has a fixed size (minimum equals maximum) and a title bar with minimise and close buttons but no
// maximise button.
void TestMainWindow::layoutAndNames()
{
    makeWindow();
    QCOMPARE(m_window->objectName(), QStringLiteral("frmCountdown"));
    QCOMPARE(m_window->size(), TwipsRect(0, 0, 5295, 2175).size());
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(label("lblTitle")->geometry(), TwipsRect(120, 120, 5055, 375));
    QCOMPARE(label("lblTitle")->font().pointSizeF(), 12.0);
    for (int i = 0; i < 4; ++i) {
        QLabel *timer = label(QStringLiteral("lblTimer%1").arg(i));
        QVERIFY(timer);
        // The four timer rows are 360 twips apart, at 600, 960, 1320 and 1680. The last shares
        // 1680 with the two buttons, which layoutFitsItsTexts checks for overlap.
        QCOMPARE(timer->geometry(), TwipsRect(120, 600 + 360 * i, 5055, 375));
        QCOMPARE(timer->font().pointSizeF(), 9.75);
        QVERIFY(timer->alignment() & Qt::AlignHCenter);
    }
    QCOMPARE(label("lblWhoo")->geometry(), TwipsRect(120, 720, 5055, 615));
    QCOMPARE(label("lblWhoo")->font().pointSizeF(), 20.25);
    QVERIFY(label("lblWhoo")->isHidden());
    // Comic Neue follows Comic Sans MS as a fallback family, for systems without the first.
    QCOMPARE(label("lblWhoo")->font().families(),
        QStringList({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")}));
    for (int i = 0; i < 5; ++i) {
        ImageBox *whoo = image(QStringLiteral("imgWhoo%1").arg(i));
        QVERIFY(whoo);
        // The pictures run from 1200 to 3600 + 495 = 4095 twips, clear of cmdConfig, which ends at
        // 120 + 975 = 1095, and of cmdExit, which starts at 4200. They start empty and get their
        // picture only when the alarm flashes.
        QCOMPARE(whoo->geometry(), TwipsRect(1200 + 600 * i, 1680, 495, 495));
        QVERIFY(whoo->picture().isNull());
    }
    QVERIFY(image("imgFlash")->isHidden());
    QVERIFY(!image("imgFlash")->picture().isNull());
    // The flash picture must differ from the window icon, or the flashing tests could not tell the
    // two phases apart by cache key.
    QVERIFY(flashPictureKey() != windowIconKey());
    QVERIFY(!m_window->windowIcon().isNull());
    // The icon offers both the 16 and the 32 pixel size, so the tray and title bar do not have to
    // scale one picture.
    for (int size : {16, 32})
        QCOMPARE(m_window->windowIcon().pixmap(size).size(), QSize(size, size));
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Configure"));
    QCOMPARE(button("cmdConfig")->geometry(), TwipsRect(120, 1680, 975, 375));
    QCOMPARE(button("cmdExit")->text(), QStringLiteral("E&xit"));
    QCOMPARE(button("cmdExit")->geometry(), TwipsRect(4200, 1680, 975, 375));
    QVERIFY(!m_window->hasMouseTracking());
    // Neither timer runs before Form_Load; the flash timer's interval is already set to 750 ms.
    QVERIFY(!m_window->updateTimer().isEnabled());
    QVERIFY(!m_window->flashTimer().isEnabled());
    QCOMPARE(m_window->flashTimer().interval(), 750);
}

// ---- The tick and the alarm ------------------------------------------------------------

void TestMainWindow::tickFillsCaptionTitleLabelsAndTip()
{
    // Qt's windowTitle treats "[*]" as the placeholder for the modified mark. Reading the native
    // window's title proves the stored text reaches the window manager literally.
    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("My caption [*]"));
    setProfile(QStringLiteral("TitleText"), QStringLiteral("Until the holidays"));
    setProfile(QStringLiteral("UpdateTime"), QStringLiteral("3000"));
    // 183845 seconds is 2 days (172800) + 3 hours (10800) + 4 minutes (240) + 5 seconds. Each
    // lower row folds the larger units in: 48 + 3 = 51 hours, 183840 / 60 = 3064 minutes.
    setProfile(QStringLiteral("DateThen"), dateIn(183845));
    loadHidden();

    m_window->tmrUpdate_Timer();

    QCOMPARE(m_window->updateTimer().interval(), 3000);
    // The caption shows exactly what was stored, "[*]" included.
    m_window->winId(); // the native window carries the title as the window manager shows it
    QCOMPARE(m_window->windowHandle()->title(), QStringLiteral("My caption [*]"));
    QCOMPARE(label("lblTitle")->text(), QStringLiteral("Until the holidays"));
    const QStringList expected {
        QStringLiteral("2 days,  3 hours,  4 minutes,  5 seconds!"),
        QStringLiteral("51 hours,  4 minutes,  5 seconds!"),
        QStringLiteral("3064 minutes,  5 seconds!"),
        QStringLiteral("183845 seconds!"),
    };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(label(QStringLiteral("lblTimer%1").arg(i))->text(), expected[i]);
    // Tray text index 0 picks the first form, the days row, as the tip.
    QCOMPARE(m_window->trayTextIndex(), 0);
    QCOMPARE(calls().last().op, Op::SetTip);
    QCOMPARE(calls().last().tip, expected[0]);
    // The window is hidden, so isVisibleTo is needed: it tells whether the label would show once
    // the window does.
    QVERIFY(!label("lblWhoo")->isVisibleTo(m_window.get()));
}

void TestMainWindow::alarmTextIsReadWhole_data()
{
    // fullSize says whether the 20.25 point size is kept; designedBox says whether the label keeps
    // its designed geometry.
    QTest::addColumn<QString>("alarmText");
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<bool>("designedBox");
    // One short line keeps both. The default text needs more lines and keeps the size but not the
    // box. A long text must also shrink the font.
    QTest::newRow("one line keeps size and box") << QStringLiteral("Done!") << true << true;
    QTest::newRow("default text wraps at full size") << DefaultProfile().AlarmText << true << false;
    QTest::newRow("long text shrinks") << QStringLiteral(
        "Happy birthday to the best colleague this team ever had, see you at "
        "the party tonight!") << false << false;
}

void TestMainWindow::alarmTextIsReadWhole()
{
    QFETCH(QString, alarmText);
    QFETCH(bool, fullSize);
    QFETCH(bool, designedBox);
    setProfile(QStringLiteral("AlarmText"), alarmText);
    // A target a minute in the past makes the activation raise the alarm.
    setProfile(QStringLiteral("DateThen"), dateIn(-60));
    loadHidden();
    m_window->Form_Activate();

    QLabel *whoo = label("lblWhoo");
    QVERIFY(!whoo->isHidden());
    QCOMPARE(whoo->font().pointSizeF() == 20.25, fullSize);
    QCOMPARE(whoo->geometry() == TwipsRect(120, 720, 5055, 615), designedBox);
    // Every line of the text lies inside the label, and the label above the pictures.
    const QRect needed = QFontMetrics(whoo->font())
                             .boundingRect(QRect(0, 0, whoo->width(), 1 << 20),
                                 Qt::AlignHCenter | Qt::TextWordWrap, alarmText);
    QVERIFY2(needed.height() <= whoo->height(),
        qPrintable(QStringLiteral("needs %1 px, has %2").arg(needed.height()).arg(whoo->height())));
    // The label's bottom must stay above the first picture's top.
    QVERIFY(whoo->geometry().bottom() < image("imgWhoo0")->geometry().top());
}

void TestMainWindow::targetInThePastRaisesTheAlarm()
{
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("It's here!"));
    setProfile(QStringLiteral("DateThen"), dateIn(-3600));
    loadHidden();
    m_window->Form_Activate();

    // During the alarm the four timer rows are hidden; the first still holds the zero count,
    // because past targets count as zero rather than negative.
    for (int i = 0; i < 4; ++i) {
        QLabel *timer = label(QStringLiteral("lblTimer%1").arg(i));
        QVERIFY(timer->isHidden());
    }
    QCOMPARE(
        label("lblTimer0")->text(), QStringLiteral("0 days,  0 hours,  0 minutes,  0 seconds!"));
    QVERIFY(!label("lblWhoo")->isHidden());
    QCOMPARE(label("lblWhoo")->text(), QStringLiteral("It's here!"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!image(QStringLiteral("imgWhoo%1").arg(i))->isHidden());
    // Activation starts the update timer again after the tick stopped it.
    QVERIFY(m_window->updateTimer().isEnabled());
    // The tick that finds the alarm stops the update timer and arms the flash timer. The caption
    // becomes Reset, and tray index 4 puts the alarm text in the tip.
    m_window->tmrUpdate_Timer();
    QVERIFY(!m_window->updateTimer().isEnabled());
    QVERIFY(m_window->flashTimer().isArmed());
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    QCOMPARE(m_window->trayTextIndex(), 4);
    QCOMPARE(calls().last().tip, QStringLiteral("It's here!"));
}

// Reset turns the caption back to Configure, stops both timers, hides the alarm and shows the
// timer rows again. It puts the window icon back in the tray without a new tick and opens no
// options dialog.
void TestMainWindow::resetFreezesLabelsAndTooltip()
{
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    loadHidden();
    m_window->tmrUpdate_Timer();
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    const int ticks = tickCount();

    button("cmdConfig")->click();

    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Configure"));
    QVERIFY(!m_window->flashTimer().isEnabled());
    QVERIFY(!m_window->updateTimer().isEnabled());
    QVERIFY(label("lblWhoo")->isHidden());
    for (int i = 0; i < 5; ++i)
        QVERIFY(image(QStringLiteral("imgWhoo%1").arg(i))->isHidden());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!label(QStringLiteral("lblTimer%1").arg(i))->isHidden());
    // The rows keep the last text they had; the one-second-past target shows as zero.
    QCOMPARE(label("lblTimer3")->text(), QStringLiteral("0 seconds!"));
    QCOMPARE(calls().last().op, Op::SetIcon);
    QCOMPARE(calls().last().icon.cacheKey(), windowIconKey());
    QCOMPARE(tickCount(), ticks);
    QVERIFY(m_window->optionsDialog() == nullptr);

    // Time goes on, but nothing refreshes until the next activation.
    m_platform->clock.advanceSeconds(3600);
    QCoreApplication::processEvents();
    QCOMPARE(tickCount(), ticks);
    QCOMPARE(label("lblTimer3")->text(), QStringLiteral("0 seconds!"));
}

void TestMainWindow::resetComparesTheCaptionExactly()
{
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    loadHidden();
    m_window->tmrUpdate_Timer();
    // The caption differs from "&Reset" only in case. The click is taken for Configure, so the
    // comparison is exact and case-sensitive.
    button("cmdConfig")->setText(QStringLiteral("&reset"));

    m_window->cmdConfig_Click();

    // Not the Reset action: the alarm keeps flashing and the options dialog opens.
    QVERIFY(m_window->flashTimer().isEnabled());
    QVERIFY(m_window->optionsDialog() != nullptr);
}

// Target in 10 s: the first activation is no alarm. After 20 s the tick raises it and Reset
// silences it. The next activation finds the target past and raises the alarm again, so Reset
// silences only until then.
void TestMainWindow::activationRaisesTheAlarmAgain()
{
    setProfile(QStringLiteral("DateThen"), dateIn(10));
    loadHidden();
    m_window->Form_Activate();
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Configure"));

    m_platform->clock.advanceSeconds(20);
    m_window->tmrUpdate_Timer();
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    m_window->cmdConfig_Click();
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Configure"));

    m_window->Form_Activate();

    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    QVERIFY(!label("lblWhoo")->isHidden());
    QVERIFY(m_window->flashTimer().isArmed());
    QVERIFY(m_window->updateTimer().isEnabled());
}

// The flash phase starts false. Each flash call alternates the window icon and the flash picture,
// the same one in the tray and in all five pictures. After an even number of calls the phase is
// false again.
void TestMainWindow::flashAlternatesWindowIconAndFlashPicture()
{
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    loadHidden();
    m_window->tmrUpdate_Timer();
    QVERIFY(!m_window->flashPhase());

    const qint64 expected[]
        = {windowIconKey(), flashPictureKey(), windowIconKey(), flashPictureKey()};
    for (const qint64 picture : expected) {
        m_window->tmrFlash_Timer();
        QCOMPARE(calls().last().op, Op::SetIcon);
        QCOMPARE(calls().last().icon.cacheKey(), picture);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(image(QStringLiteral("imgWhoo%1").arg(i))->picture().cacheKey(), picture);
    }
    QVERIFY(!m_window->flashPhase());
}

void TestMainWindow::flashPhaseSurvivesAReset()
{
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    loadHidden();
    m_window->tmrUpdate_Timer();
    // After one flash the phase is true. Reset keeps it, so the first flash after the next
    // activation shows the flash picture and carries on the alternation.
    m_window->tmrFlash_Timer(); // the window's icon; the flash picture is next

    m_window->cmdConfig_Click();
    QVERIFY(m_window->flashPhase());
    m_window->Form_Activate();
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));

    m_window->tmrFlash_Timer();
    QCOMPARE(calls().last().icon.cacheKey(), flashPictureKey());
    // The pictures stay in the images after a reset; only the images are hidden.
    m_window->cmdConfig_Click();
    // After Reset the images still hold the picture of the last flash.
    QCOMPARE(image("imgWhoo2")->picture().cacheKey(), flashPictureKey());
}

void TestMainWindow::updateTimeArmsTheTimer_data()
{
    QTest::addColumn<QString>("updateTime");
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<bool>("armed");

    // The stored text is read as a number and truncated, so 2500.9 gives 2500 ms. Zero and
    // negative values leave the timer enabled but not armed. -0.5 first becomes -1 and then reads
    // back as 0, as every negative interval does.
    QTest::newRow("1000") << QStringLiteral("1000") << qint64(1000) << true;
    QTest::newRow("2500.9 rounds down") << QStringLiteral("2500.9") << qint64(2500) << true;
    QTest::newRow("0: silent") << QStringLiteral("0") << qint64(0) << false;
    QTest::newRow("-5000: silent") << QStringLiteral("-5000") << qint64(0) << false;
    QTest::newRow("-0.5 floors to -1: silent") << QStringLiteral("-0.5") << qint64(0) << false;
}

void TestMainWindow::updateTimeArmsTheTimer()
{
    QFETCH(QString, updateTime);
    QFETCH(qint64, interval);
    QFETCH(bool, armed);

    setProfile(QStringLiteral("UpdateTime"), updateTime);
    loadHidden();
    m_window->Form_Activate();

    // The activation enables the update timer whatever the interval; isArmed says whether it will
    // fire.
    QVERIFY(m_window->updateTimer().isEnabled());
    QCOMPARE(m_window->updateTimer().interval(), interval);
    QCOMPARE(m_window->updateTimer().isArmed(), armed);
    // Whole seconds tick on the clock's second boundaries, so the labels never skip one.
    QCOMPARE(m_window->updateTimer().isAligned(), armed && interval % 1000 == 0);
    // A silent timer must not fire on every pass of the event loop either.
    const int ticks = tickCount();
    // Five passes of the event loop with a silent timer must add no tick.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(tickCount(), ticks);
}

// ---- Activation ------------------------------------------------------------------------

void TestMainWindow::firstShowActivates()
{
    // Form_Load itself runs no activation. The window system's activation after the first show
    // runs Form_Activate once, which fills the labels and the caption from the default profile.
    makeWindow();
    m_window->Form_Load();
    QCOMPARE(activationCount(), 0);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(activationCount(), 1);
    // From Now to the default target, midnight on 1 January 2038.
    QCOMPARE(label("lblTimer0")->text(),
        QStringLiteral("4952 days,  12 hours,  0 minutes,  0 seconds!"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Default timer!"));
}

void TestMainWindow::activationAfterAnotherOwnWindow()
{
    makeWindow();
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(activationCount(), 1);

    // Another top-level window of the program takes the activation. When the main window is
    // activated again afterwards, that counts as a second activation.
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("A dialog of the program"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(activationCount(), 2);
}

void TestMainWindow::activationFromAnotherProgramIsNoActivation()
{
    makeWindow();
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(activationCount(), 1);

    // What arrives when the user comes back from another program's window.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(m_window.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_window.get(), &activate);
    QCoreApplication::processEvents();
    QCOMPARE(activationCount(), 1);
}

// ---- Tray callbacks and menu -----------------------------------------------------------

void TestMainWindow::trayCallbackDecoding_data()
{
    // click holds the raw value handed to the fake tray; the other columns say whether it restores
    // the window, pops up the menu, and whether the host draws the menu itself.
    QTest::addColumn<int>("click");
    QTest::addColumn<bool>("restores");
    QTest::addColumn<bool>("popsUp");
    QTest::addColumn<bool>("hostDrawsMenu");

    // What the toolkit's reports mean, and that nothing else reaches the window, is in
    // test_notify_icon.cpp and test_tray_clicks.cpp.
    QTest::newRow("left click") << int(TrayClick::Left) << true << false << false;
    QTest::newRow("left double-click") << int(TrayClick::Double) << true << false << false;
    QTest::newRow("right click") << int(TrayClick::Right) << false << true << false;
    // A value outside the three clicks does nothing at all.
    QTest::newRow("a value outside the three") << 1000 << false << false << false;
    // A D-Bus host has drawn the program's menu itself: a second one must not open.
    QTest::newRow("right click, host draws the menu")
        << int(TrayClick::Right) << false << false << true;
    QTest::newRow("left click, host draws the menu")
        << int(TrayClick::Left) << true << false << true;
}

void TestMainWindow::trayCallbackDecoding()
{
    QFETCH(int, click);
    QFETCH(bool, restores);
    QFETCH(bool, popsUp);
    QFETCH(bool, hostDrawsMenu);

    // The host's menu drawing is set before the window is built and loaded.
    m_platform->notifyIcon.drawsMenu = hostDrawsMenu;
    loadHidden();
    QVERIFY(m_platform->notifyIcon.click(static_cast<TrayClick>(click)));

    QCOMPARE(m_window->isVisible(), restores);
    QCOMPARE(m_popups, popsUp ? 1 : 0);
    // What would pop up is the window's own tray menu, not a menu of its own.
    if (popsUp)
        QCOMPARE(m_poppedMenu, m_window->trayMenu());
    if (restores) {
        QVERIFY(!m_window->isMinimized());
        // A restored window is not minimised and is centred.
        verifyCentred();
    }
}

void TestMainWindow::restoreCentresEveryTime()
{
    loadHidden();
    // A double-click comes as a left click, the double-click and a left click again.
    for (const TrayClick click : {TrayClick::Left, TrayClick::Double, TrayClick::Left})
        QVERIFY(m_platform->notifyIcon.click(click));
    QVERIFY(m_window->isVisible());
    verifyCentred();
    // Shown again from the tray: the activation that follows runs Form_Activate once.
    QTRY_COMPARE(activationCount(), 1);

    // Moved away after the first restore, Open... centres it again, so restoring centres every
    // time, not only the first.
    m_window->move(0, 0);
    m_window->trayMenu()->findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
    verifyCentred();
}

void TestMainWindow::trayMenuItems()
{
    makeWindow();
    QMenu *menu = m_window->trayMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("mnuSystray"));
    QCOMPARE(menu->title(), QStringLiteral("System Tray Popup"));
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->objectName() + u'=' + (action->isSeparator() ? u"-"_qs : action->text());
    const QStringList expected {
        u"mnuOpen=Open..."_qs,
        u"mnuTimers=Timers"_qs,
        u"mnuCopy=Copy"_qs,
        u"mnuSeparator0=-"_qs,
        u"mnuConfig=Configure..."_qs,
        u"mnuSeparator1=-"_qs,
        u"mnuAbout=About..."_qs,
        u"mnuExit=Exit"_qs,
    };
    QCOMPARE(items, expected);
    // The same menu is the one a tray host that draws menus shows.
    QCOMPARE(m_platform->notifyIcon.menu, menu);
}

void TestMainWindow::startInTrayWaitsForALateHost_data()
{
    QTest::addColumn<QString>("startup");
    QTest::addColumn<bool>("hostComes");
    QTest::addColumn<bool>("shown");

    // With Startup 1 and no tray yet, the window waits. If the panel comes it stays hidden; if
    // not, it shows as a normal window. Startup 0 never waits.
    QTest::newRow("in the tray, the panel comes late") << QStringLiteral("1") << true << false;
    QTest::newRow("in the tray, no panel comes") << QStringLiteral("1") << false << true;
    QTest::newRow("normal start waits for nothing") << QStringLiteral("0") << false << true;
}

void TestMainWindow::startInTrayWaitsForALateHost()
{
    QFETCH(QString, startup);
    QFETCH(bool, hostComes);
    QFETCH(bool, shown);

    // With no tray and holdWaits, the fake keeps the wait open until finishWaits, so the test can
    // look at the state during it.
    m_platform->notifyIcon.available = false;
    m_platform->notifyIcon.holdWaits = true;
    setProfile(keys::Startup, startup);
    makeWindow();
    m_window->Form_Load();
    // The icon is added once, whatever comes of the wait.
    QCOMPARE(calls().size(), 1);
    QCOMPARE(calls()[0].op, Op::Add);

    if (startup == u"1") {
        // Exactly one wait is asked for, lasting at least 5000 ms.
        QCOMPARE(m_platform->notifyIcon.graces.size(), 1);
        QVERIFY(m_platform->notifyIcon.graces[0] >= 5000);
        // Waiting, the window stays hidden and the tick already runs for the icon's tooltip.
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_window->updateTimer().isArmed());
        m_platform->notifyIcon.finishWaits(hostComes);
    } else {
        QVERIFY(m_platform->notifyIcon.graces.isEmpty());
    }
    QCOMPARE(m_window->isVisible(), shown);
    if (shown)
        verifyCentred();
    // However the wait ends, the icon is added only once.
    QCOMPARE(m_platform->notifyIcon.callsOf(Op::Add).size(), 1);
}

void TestMainWindow::copyPutsTheTrimmedTrayText_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<QString>("alarmText");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("copied");

    // Index 1 with 3600 s gives the singular "1 hour", and index 2 with 61 s gives "1 minute, 1
    // second!". Before the first tick nothing has been filled, so the copy is empty.
    const QString alarm = QStringLiteral("Whoohoo!");
    QTest::newRow("before the first tick: empty")
        << false << qint64(183845) << alarm << 0 << QString();
    QTest::newRow("index 0") << true << qint64(183845) << alarm << 0
                             << QStringLiteral("2 days,  3 hours,  4 minutes,  5 seconds!");
    QTest::newRow("index 1") << true << qint64(3600) << alarm << 1
                             << QStringLiteral("1 hour,  0 minutes,  0 seconds!");
    QTest::newRow("index 2") << true << qint64(61) << alarm << 2
                             << QStringLiteral("1 minute,  1 second!");
    QTest::newRow("index 3") << true << qint64(59) << alarm << 3 << QStringLiteral("59 seconds!");
    // From index 4 the alarm text is copied. Only spaces are trimmed from its ends, so tabs stay
    // and a text of spaces alone copies as empty. At 0 seconds left the target counts as reached.
    QTest::newRow("index 4: alarm text, blanks trimmed")
        << true << qint64(-5) << QStringLiteral("   Party  time!  ") << 4
        << QStringLiteral("Party  time!");
    QTest::newRow("index 4: only blanks are trimmed")
        << true << qint64(0) << QStringLiteral("\tParty\t ") << 4 << QStringLiteral("\tParty\t");
    QTest::newRow("index 4: all blanks")
        << true << qint64(-5) << QStringLiteral("    ") << 4 << QString();
}

void TestMainWindow::copyPutsTheTrimmedTrayText()
{
    QFETCH(bool, tick);
    QFETCH(qint64, secondsLeft);
    QFETCH(QString, alarmText);
    QFETCH(int, index);
    QFETCH(QString, copied);

    setProfile(QStringLiteral("DateThen"), dateIn(secondsLeft));
    setProfile(QStringLiteral("AlarmText"), alarmText);
    loadHidden();
    if (tick)
        m_window->tmrUpdate_Timer();
    QCOMPARE(m_window->trayTextIndex(), index);
    // The log is cleared so only the copy's own clipboard actions remain: a clear, then a set with
    // the text, in that order.
    m_platform->clipboard.log.clear();

    m_window->trayMenu()->findChild<QAction *>(QStringLiteral("mnuCopy"))->trigger();

    QCOMPARE(m_platform->clipboard.log,
        QStringList({QStringLiteral("clear"), QStringLiteral("set:") + copied}));
    QCOMPARE(m_platform->clipboard.text, copied);
}

void TestMainWindow::dialogsOpenOnceOverTheMainWindow()
{
    loadHidden();
    m_window->cmdConfig_Click();
    // A QPointer, so the test can tell when the self-deleting dialog is gone.
    QPointer<frmOptions> options = m_window->optionsDialog();
    QVERIFY(options);
    QVERIFY(options->isVisible());
    // It belongs to the main window: a window manager keeps it above and minimises it along.
    QCOMPARE(options->parentWidget(), m_window.get());
    m_window->mnuConfig_Click();
    // A second Configure brings up the same dialog; only one exists at a time.
    QCOMPARE(m_window->optionsDialog(), options.data());
    // The dialog blocks the main window, but the tray menu must still open (Exit is there).
    QVERIFY(tests::takesNoInput(m_window.get()));
    QVERIFY(m_window->trayMenu()->isEnabled());
    QVERIFY(m_window->trayMenu()->findChild<QAction *>(QStringLiteral("mnuExit"))->isEnabled());

    m_window->mnuAbout_Click();
    QPointer<frmAbout> about = m_window->aboutBox();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), m_window.get());
    // The same holds for the About box.
    m_window->mnuAbout_Click();
    QCOMPARE(m_window->aboutBox(), about.data());

    // Once closed (the dialog deletes itself), Configure opens a new one.
    options->close();
    QTRY_VERIFY(options.isNull());
    QVERIFY(m_window->optionsDialog() == nullptr);
    // With the old dialog deleted, the pointer the window hands out is null and Configure opens a
    // new one.
    m_window->mnuConfig_Click();
    QVERIFY(m_window->optionsDialog() != nullptr);
}

void TestMainWindow::minimisedDialogComesBack_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");

    // The first column names the menu action that opens the dialog; the second says how it is
    // brought back. Where both are the same, the same action is triggered again.
    QTest::newRow("Options, Configure... again") << u"mnuConfig"_qs << u"mnuConfig"_qs;
    QTest::newRow("About, About... again") << u"mnuAbout"_qs << u"mnuAbout"_qs;
    QTest::newRow("Options, Open...") << u"mnuConfig"_qs << u"mnuOpen"_qs;
    QTest::newRow("About, a left click on the icon") << u"mnuAbout"_qs << u"left click"_qs;
    QTest::newRow("Options, a double-click on the icon") << u"mnuConfig"_qs << u"double-click"_qs;
}

void TestMainWindow::minimisedDialogComesBack()
{
    QFETCH(QString, dialog);
    QFETCH(QString, way);

    makeWindow();
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->trayMenu()->findChild<QAction *>(dialog)->trigger();
    // Both branches are cast to QWidget so the conditional has one type.
    QWidget *const opened = dialog == u"mnuConfig"_qs
        ? static_cast<QWidget *>(m_window->optionsDialog())
        : static_cast<QWidget *>(m_window->aboutBox());
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowActive(opened));

    // Minimised with the main window, which then hides in the tray, or on its own.
    opened->setWindowState(Qt::WindowMinimized);
    // When it comes back any other way, the main window is minimised too, which hides it in the
    // tray; the wait ends once it is hidden.
    if (way != dialog) {
        m_window->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!m_window->isVisible());
    }
    // The window system's own reports of the minimising come in before the user can act again.
    QCoreApplication::processEvents();
    QVERIFY(opened->isMinimized());

    if (way == u"left click")
        QVERIFY(m_platform->notifyIcon.click(TrayClick::Left));
    else if (way == u"double-click")
        QVERIFY(m_platform->notifyIcon.click(TrayClick::Double));
    else
        m_window->trayMenu()->findChild<QAction *>(way)->trigger();

    // The window system answers the main window's activation: the dialog comes up with it.
    QTRY_VERIFY(!opened->isMinimized());
    QVERIFY(opened->isVisible());
    // The dialog comes back active, and the main window is back on screen but still blocked by it.
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    QVERIFY(m_window->isVisible());
    QVERIFY(tests::takesNoInput(m_window.get()));

    if (way != dialog) {
        // A window manager may give the restored main window the keyboard after the dialog
        // asked for it; the dialog takes it back.
        bool mainWindowHadIt = false;
        // The connection only watches which window gets the keyboard; it is removed once the
        // dialog has it again.
        const auto watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [&](QWindow *window) { mainWindowHadIt |= window == m_window->windowHandle(); });
        m_window->activateWindow();
        QTRY_VERIFY(mainWindowHadIt);
        QTRY_COMPARE(QApplication::activeWindow(), opened);
        disconnect(watch);
    }
}

void TestMainWindow::activationWaitsWhileADialogIsOpen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("closedFromItself");

    // The first two rows close the dialog from its own button and then hand the activation back by
    // hand. The others close it at once, with no hand-back.
    QTest::newRow("Options, closed by Cancel") << u"mnuConfig"_qs << true;
    QTest::newRow("About, closed by OK") << u"mnuAbout"_qs << true;
    QTest::newRow("Options, closed right after the click on the main window")
        << u"mnuConfig"_qs << false;
    QTest::newRow("About, closed right after the click on the main window")
        << u"mnuAbout"_qs << false;
}

void TestMainWindow::activationWaitsWhileADialogIsOpen()
{
    QFETCH(QString, dialog);
    QFETCH(bool, closedFromItself);

    setProfile(QStringLiteral("DateThen"), dateIn(-60));
    makeWindow();
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The first activation's tick raises the alarm for the past target.
    QTRY_COMPARE(tickCount(), 1);
    QCOMPARE(button("cmdConfig")->text(), u"&Reset"_qs);
    // Silenced: no tick and no alarm until the next activation, so each tick counted from
    // here on is an activation.
    button("cmdConfig")->click();
    QCOMPARE(button("cmdConfig")->text(), u"&Configure"_qs);
    const int ticks = tickCount();

    m_window->trayMenu()->findChild<QAction *>(dialog)->trigger();
    QWidget *const opened = dialog == u"mnuConfig"_qs
        ? static_cast<QWidget *>(m_window->optionsDialog())
        : static_cast<QWidget *>(m_window->aboutBox());
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QVERIFY(tests::takesNoInput(m_window.get()));

    // A click on the blocked main window, which a window manager answers by activating it: the
    // activation goes on to the dialog, and the main window runs no activation of its own.
    bool mainWindowHadIt = false;
    const auto watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
        [&](QWindow *window) { mainWindowHadIt |= window == m_window->windowHandle(); });
    m_window->activateWindow();
    QTRY_VERIFY(mainWindowHadIt);
    disconnect(watch);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    // 20 ms gives any stray activation time to tick before the count is checked.
    QTest::qWait(20);
    QCOMPARE(tickCount(), ticks);
    QCOMPARE(button("cmdConfig")->text(), u"&Configure"_qs);

    // The dialog deletes itself on close, so only a QPointer can say when it is gone.
    const QPointer<QWidget> guard(opened);
    if (closedFromItself) {
        opened->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opened));
        QTest::qWait(20);
        QCOMPARE(tickCount(), ticks);
        // The Options dialog closes through cmdCancel and the About box through cmdOK.
        const char *closer = dialog == u"mnuConfig"_qs ? "cmdCancel" : "cmdOK";
        opened->findChild<QPushButton *>(QString::fromLatin1(closer))->click();
        QTRY_VERIFY(guard.isNull());
        // The window manager hands the activation back to the main window.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    } else {
        // Closed by its close box with no window manager to hand the activation back: the main
        // window takes it back itself.
        opened->close();
        QTRY_VERIFY(guard.isNull());
    }

    // Free and active again: activation runs, once, and the alarm is back.
    QTRY_COMPARE(tickCount(), ticks + 1);
    QCOMPARE(button("cmdConfig")->text(), u"&Reset"_qs);
}

void TestMainWindow::blockedWindowIgnoresItsControls_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("input");

    // Two dialogs times three inputs give six rows.
    for (const QString &dialog : {u"mnuConfig"_qs, u"mnuAbout"_qs}) {
        for (const QString &input :
            {u"click on Exit"_qs, u"Space on the focused Exit"_qs, u"click on Configure"_qs})
            QTest::newRow(qPrintable(dialog + u", "_qs + input)) << dialog << input;
    }
}

/// While a dialog is loaded the main window takes no click and no key, and goes on ticking;
/// once the dialog has closed, the same input works again, with the keyboard where it was.
void TestMainWindow::blockedWindowIgnoresItsControls()
{
    QFETCH(QString, dialog);
    QFETCH(QString, input);

    makeWindow();
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Exit or Space on Exit would unload the window, which this spy counts.
    QSignalSpy unloaded(m_window.get(), &frmCountdown::unloaded);
    QPushButton *const exitButton = button("cmdExit");
    // Focus is put on Exit before the dialog opens, so Space goes to Exit and the test can check
    // that focus comes back there.
    exitButton->setFocus();
    m_window->trayMenu()->findChild<QAction *>(dialog)->trigger();
    QWidget *const opened = dialog == u"mnuConfig"_qs
        ? static_cast<QWidget *>(m_window->optionsDialog())
        : static_cast<QWidget *>(m_window->aboutBox());
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    const QPointer<QWidget> guard(opened);

    // As the user does it, through the window system; the controls keep their look.
    const auto give = [this, &input] {
        QWindow *const window = m_window->windowHandle();
        if (input == u"Space on the focused Exit"_qs) {
            QTest::keyClick(window, Qt::Key_Space);
            return;
        }
        QPushButton *const target = button(input.endsWith(u"Exit"_qs) ? "cmdExit" : "cmdConfig");
        QTest::mouseClick(window, Qt::LeftButton, {}, target->geometry().center());
    };
    give();
    QVERIFY(button("cmdExit")->isEnabled() && button("cmdConfig")->isEnabled());
    QCOMPARE(unloaded.size(), 0);
    // A click on Configure while About is open must not open an Options dialog; while Options is
    // open, it stays the same dialog.
    QCOMPARE(
        static_cast<QWidget *>(m_window->optionsDialog()) == opened, dialog == u"mnuConfig"_qs);
    QVERIFY(dialog == u"mnuConfig"_qs || !m_window->optionsDialog());
    // The countdown goes on meanwhile.
    QVERIFY(m_window->updateTimer().isArmed());

    opened->close();
    QTRY_VERIFY(guard.isNull());
    // After the close, the main window is active again with the keyboard on Exit, where it was.
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(exitButton));
    give();
    // The same input now acts: Configure opens Options, and either Exit input unloads the window
    // once.
    if (input == u"click on Configure"_qs) {
        QVERIFY(m_window->optionsDialog());
        QCOMPARE(unloaded.size(), 0);
    } else {
        QCOMPARE(unloaded.size(), 1);
    }
}

void TestMainWindow::blockedUntilTheLastDialogCloses_data()
{
    QTest::addColumn<QString>("closedFirst");

    QTest::newRow("Options closed first, About still open") << u"Options"_qs;
    QTest::newRow("About closed first, Options still open") << u"About"_qs;
}

/// With both dialogs open, the one closed first leaves the main window blocked by the other:
/// the main window takes input again only once the last dialog has closed.
void TestMainWindow::blockedUntilTheLastDialogCloses()
{
    QFETCH(QString, closedFirst);

    makeWindow();
    m_window->Form_Load();
    m_window->mnuConfig_Click();
    m_window->mnuAbout_Click();
    const QPointer<frmOptions> options = m_window->optionsDialog();
    const QPointer<frmAbout> about = m_window->aboutBox();
    QVERIFY(options && about);
    QVERIFY(tests::takesNoInput(m_window.get()));

    // The dialogs are closed through their own handlers, as their buttons would close them.
    if (closedFirst == u"Options"_qs)
        options->cmdCancel_Click();
    else
        about->cmdOK_Click();
    QTRY_VERIFY(closedFirst == u"Options"_qs ? options.isNull() : about.isNull());
    // The other dialog still blocks the main window.
    QVERIFY(tests::takesNoInput(m_window.get()));

    if (options)
        options->cmdCancel_Click();
    if (about)
        about->cmdOK_Click();
    QTRY_VERIFY(options.isNull() && about.isNull());
    // Only now, with both gone, does the main window take input again.
    QVERIFY(tests::takesInput(m_window.get()));
}

void TestMainWindow::minimiseWithAndWithoutTray_data()
{
    QTest::addColumn<bool>("trayAtLoad");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<bool>("trayAtMinimise");
    QTest::addColumn<bool>("shownAfterLoad");
    QTest::addColumn<bool>("shownAfterMinimise");

    // Minimising hides the window only while a tray is there at that moment, whatever was there at
    // load. Startup 1 without a tray gives a normal window.
    QTest::newRow("tray, Startup 1: only the icon")
        << true << QStringLiteral("1") << true << false << false;
    QTest::newRow("tray, Startup 0: minimise hides")
        << true << QStringLiteral("0") << true << true << false;
    QTest::newRow("no tray, Startup 1: a normal window")
        << false << QStringLiteral("1") << false << true << true;
    QTest::newRow("no tray, Startup 0: minimise keeps it on the task bar")
        << false << QStringLiteral("0") << false << true << true;
    QTest::newRow("tray appears later: minimise hides")
        << false << QStringLiteral("1") << true << true << false;
    QTest::newRow("tray goes away: minimise keeps it")
        << true << QStringLiteral("0") << false << true << true;
}

void TestMainWindow::minimiseWithAndWithoutTray()
{
    QFETCH(bool, trayAtLoad);
    QFETCH(QString, startup);
    QFETCH(bool, trayAtMinimise);
    QFETCH(bool, shownAfterLoad);
    QFETCH(bool, shownAfterMinimise);

    setProfile(keys::Startup, startup);
    m_platform->notifyIcon.available = trayAtLoad;
    makeWindow();
    m_window->Form_Load();
    QCOMPARE(m_window->isVisible(), shownAfterLoad);
    if (shownAfterLoad)
        verifyCentred();

    // The tray's availability changes between load and minimise, so the choice to hide is made
    // when the window is minimised.
    m_platform->notifyIcon.available = trayAtMinimise;
    m_window->setWindowState(Qt::WindowMinimized);
    QCOMPARE(m_window->isVisible(), shownAfterMinimise);
    // Hidden or not, the window is in the minimised state.
    QVERIFY(m_window->isMinimized());
}

void TestMainWindow::exitRemovesIconAndClosesDialogs_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withDialogs");

    // Each way of exiting runs once with no dialog and once with both dialogs open.
    for (const QString &how : {u"Exit button"_qs, u"tray menu Exit"_qs, u"close box"_qs}) {
        QTest::newRow(qPrintable(how)) << how << false;
        QTest::newRow(qPrintable(how + u" with both dialogs open")) << how << true;
    }
}

void TestMainWindow::exitRemovesIconAndClosesDialogs()
{
    QFETCH(QString, how);
    QFETCH(bool, withDialogs);

    makeWindow();
    m_window->Form_Load();
    QSignalSpy unloaded(m_window.get(), &frmCountdown::unloaded);
    // A tick and a flash run first, so the exit finds the timers running and the tray icon
    // flashing.
    m_window->tmrUpdate_Timer();
    m_window->tmrFlash_Timer();
    QPointer<frmOptions> options;
    QPointer<frmAbout> about;
    if (withDialogs) {
        m_window->mnuConfig_Click();
        m_window->mnuAbout_Click();
        options = m_window->optionsDialog();
        about = m_window->aboutBox();
        QVERIFY(options && about);
    }

    if (how == u"Exit button")
        m_window->cmdExit_Click(); // the handler: the dialogs block a click on the button itself
    else if (how == u"tray menu Exit")
        m_window->trayMenu()->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
    else
        m_window->close();

    // One unload, the window hidden, and exactly one Remove, as the last tray call. The update
    // timer is disarmed; the dialogs are deleted later, hence the waits.
    QCOMPARE(unloaded.size(), 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(calls().last().op, Op::Remove);
    QCOMPARE(m_platform->notifyIcon.callsOf(Op::Remove).size(), 1);
    QVERIFY(!m_window->updateTimer().isArmed());
    if (withDialogs) {
        QTRY_VERIFY(options.isNull());
        QTRY_VERIFY(about.isNull());
    }

    // Unloading happens once, however the window is closed again.
    const auto callsAfterExit = calls().size();
    m_window->close();
    QCOMPARE(unloaded.size(), 1);
    QCOMPARE(calls().size(), callsAfterExit);
    // A click that was queued before the exit finds the window unloaded and brings nothing up.
    QVERIFY(m_platform->notifyIcon.click(TrayClick::Left));
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestMainWindow)
// ---- Desktop notification of the alarm ------------------------------------------------------

namespace {
using Balloons = QList<QPair<QString, QString>>;
}

void TestMainWindow::firstAlarmNotifiesOnceWithCaptionAndAlarmText_data()
{
    // targetIn places the target relative to Now; a positive waitBeforeTick advances the clock
    // before a second tick.
    QTest::addColumn<qint64>("targetIn");
    QTest::addColumn<qint64>("waitBeforeTick");

    QTest::newRow("target already past at the first tick") << qint64(-3600) << qint64(0);
    // Target in 30 s with a 31 s wait: reached only by the second tick.
    QTest::newRow("target reached by a later periodic tick") << qint64(30) << qint64(31);
    // A target of exactly now counts as reached.
    QTest::newRow("target exactly now") << qint64(0) << qint64(0);
}

void TestMainWindow::firstAlarmNotifiesOnceWithCaptionAndAlarmText()
{
    QFETCH(qint64, targetIn);
    QFETCH(qint64, waitBeforeTick);

    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("Launch day"));
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Lift-off <now> & go!"));
    setProfile(QStringLiteral("DateThen"), dateIn(targetIn));
    loadHidden();
    m_window->tmrUpdate_Timer();
    if (waitBeforeTick > 0) {
        // No notification goes out before the target is reached.
        QVERIFY(m_platform->alarmNotifier.alarms.isEmpty());
        m_platform->clock.advanceSeconds(waitBeforeTick);
        m_window->tmrUpdate_Timer();
    }

    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    // The text goes out as the user typed it; escaping is the notification layer's job.
    QCOMPARE(m_platform->alarmNotifier.alarms,
        Balloons({{QStringLiteral("Launch day"), QStringLiteral("Lift-off <now> & go!")}}));
    // The alarm display of the same tick is unchanged by the notification.
    QCOMPARE(label("lblWhoo")->text(), QStringLiteral("Lift-off <now> & go!"));

    // The alarm's own periodic tick raises it once more; nothing new for the desktop.
    m_window->tmrUpdate_Timer();
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);
}

void TestMainWindow::raisingTheSameAlarmAgainDoesNotNotify_data()
{
    QTest::addColumn<QStringList>("steps");

    // Each row is a list of steps run in order after the first alarm: activate, reset, tick, later
    // (an hour on the clock) and reload (LoadActiveSettings with the same target).
    QTest::newRow("activation") << QStringList {u"activate"_qs};
    QTest::newRow("Reset, then activation") << QStringList {u"reset"_qs, u"activate"_qs};
    QTest::newRow("activation, periodic tick, activation")
        << QStringList {u"activate"_qs, u"tick"_qs, u"activate"_qs};
    QTest::newRow("an hour later, Reset, activation")
        << QStringList {u"later"_qs, u"reset"_qs, u"activate"_qs};
    QTest::newRow("settings reloaded with the same target, activation")
        << QStringList {u"reload"_qs, u"activate"_qs};
}

// Unknown step names fail the test, so a typo in the rows cannot pass unnoticed.
void TestMainWindow::raisingTheSameAlarmAgainDoesNotNotify()
{
    QFETCH(QStringList, steps);

    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Done"));
    setProfile(QStringLiteral("DateThen"), dateIn(-60));
    loadHidden();
    m_window->Form_Activate();
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);

    for (const QString &step : std::as_const(steps)) {
        if (step == u"activate")
            m_window->Form_Activate();
        else if (step == u"reset")
            button("cmdConfig")->click();
        else if (step == u"tick")
            m_window->tmrUpdate_Timer();
        else if (step == u"later")
            m_platform->clock.advanceSeconds(3600);
        else if (step == u"reload")
            LoadActiveSettings(m_platform->store, m_platform->clock);
        else
            QFAIL(qPrintable(u"unknown step " + step));
    }

    // After each sequence the past target still shows the alarm, yet there is still one
    // notification: a reload of settings with the same target does not count as a new one.
    QCOMPARE(button("cmdConfig")->text(), QStringLiteral("&Reset"));
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);
}

void TestMainWindow::aNewTargetNotifiesAgain_data()
{
    QTest::addColumn<qint64>("newTargetIn");
    QTest::addColumn<qint64>("waitAfterActivation");
    QTest::addColumn<bool>("alarmAtActivation");

    // A future target 10 s ahead, reached 20 s later by a tick, or another past target reached at
    // the activation itself.
    QTest::newRow("future target, reached later") << qint64(10) << qint64(20) << false;
    QTest::newRow("another past target, at the activation") << qint64(-10) << qint64(0) << true;
}

void TestMainWindow::aNewTargetNotifiesAgain()
{
    QFETCH(qint64, newTargetIn);
    QFETCH(qint64, waitAfterActivation);
    QFETCH(bool, alarmAtActivation);

    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("First"));
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("First is here"));
    setProfile(QStringLiteral("DateThen"), dateIn(-60));
    loadHidden();
    m_window->Form_Activate();
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);

    // What the options dialog does on Apply or OK: a new profile in ActiveSettings.
    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("Second"));
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Second is here"));
    setProfile(QStringLiteral("DateThen"), dateIn(newTargetIn));
    // LoadActiveSettings reads the stored profile into ActiveSettings, as the options dialog's
    // Apply or OK does.
    LoadActiveSettings(m_platform->store, m_platform->clock);
    m_window->Form_Activate();
    QCOMPARE(button("cmdConfig")->text(),
        alarmAtActivation ? QStringLiteral("&Reset") : QStringLiteral("&Configure"));
    // A future target raises no alarm and no notification at the activation; the tick after 20 s
    // reaches it.
    if (!alarmAtActivation) {
        QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);
        m_platform->clock.advanceSeconds(waitAfterActivation);
        m_window->tmrUpdate_Timer();
    }

    // Both notifications are kept in order, each with its own caption and text.
    QCOMPARE(m_platform->alarmNotifier.alarms,
        Balloons({{QStringLiteral("First"), QStringLiteral("First is here")},
            {QStringLiteral("Second"), QStringLiteral("Second is here")}}));
}

void TestMainWindow::withoutATrayTheAlarmStillNotifies()
{
    // The notification service is not the tray: a desktop without a tray host still shows
    // notifications, and the window that cannot hide in the tray still shows the alarm.
    m_platform->notifyIcon.available = false;
    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("No tray"));
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Time!"));
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    makeWindow();
    m_window->Form_Load();
    QVERIFY(m_window->isVisible());
    m_window->Form_Activate();

    QVERIFY(!label("lblWhoo")->isHidden());
    QCOMPARE(m_platform->alarmNotifier.alarms,
        Balloons({{QStringLiteral("No tray"), QStringLiteral("Time!")}}));
}

void TestMainWindow::alarmSoundPlaysOncePerTargetReached_data()
{
    QTest::addColumn<qint64>("targetIn");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("sounds");

    // A week away, nothing sounds. Once reached, however many ticks and activations raise the
    // alarm again, it sounds once per target; a new past target sounds again, making two.
    QTest::newRow("target not reached: silence")
        << qint64(7 * 86400) << QStringList {u"tick"_qs, u"later"_qs, u"tick"_qs, u"activate"_qs}
        << 0;
    QTest::newRow("reached, raised again by ticks and activations")
        << qint64(-60) << QStringList {u"tick"_qs, u"tick"_qs, u"activate"_qs, u"tick"_qs} << 1;
    QTest::newRow("reached, Reset, activation")
        << qint64(-60) << QStringList {u"tick"_qs, u"reset"_qs, u"activate"_qs} << 1;
    // Target 30 s ahead, an hour passes, then two ticks: the first reaches it and the second is a
    // repeat, so one sound.
    QTest::newRow("reached by a later tick")
        << qint64(30) << QStringList {u"tick"_qs, u"later"_qs, u"tick"_qs, u"tick"_qs} << 1;
    QTest::newRow("reached, then a new past target")
        << qint64(-60)
        << QStringList {u"tick"_qs, u"new past target"_qs, u"activate"_qs, u"tick"_qs} << 2;
}

void TestMainWindow::alarmSoundPlaysOncePerTargetReached()
{
    QFETCH(qint64, targetIn);
    QFETCH(QStringList, steps);
    QFETCH(int, sounds);

    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Tea is ready"));
    setProfile(QStringLiteral("DateThen"), dateIn(targetIn));
    loadHidden();
    for (const QString &step : std::as_const(steps)) {
        if (step == u"tick")
            m_window->tmrUpdate_Timer();
        else if (step == u"activate")
            m_window->Form_Activate();
        else if (step == u"reset")
            button("cmdConfig")->click();
        else if (step == u"later")
            m_platform->clock.advanceSeconds(3600);
        else if (step == u"new past target") {
            setProfile(QStringLiteral("DateThen"), dateIn(-10));
            LoadActiveSettings(m_platform->store, m_platform->clock);
        } else
            QFAIL(qPrintable(u"unknown step " + step));
    }

    // The fake sound counts its plays.
    QCOMPARE(m_platform->alarmSound.plays, sounds);
    // The sound and the notification tell of the same targets.
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), sounds);
}

void TestMainWindow::notificationActsOnTheWindow_data()
{
    QTest::addColumn<bool>("alarmShown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");

    // alarmShown says whether the alarm still shows when the notification's action comes; caption
    // and visible are the expected results.
    QTest::newRow("Reset during the alarm clears it")
        << true << u"reset"_qs << u"&Configure"_qs << false;
    QTest::newRow("Reset after the alarm was cleared opens nothing")
        << false << u"reset"_qs << u"&Configure"_qs << false;
    QTest::newRow("a click on the notification brings the window up, the alarm on it")
        << true << u"open"_qs << u"&Reset"_qs << true;
    QTest::newRow("a click on a notification of a cleared alarm brings the window up")
        << false << u"open"_qs << u"&Configure"_qs << true;
}

void TestMainWindow::notificationActsOnTheWindow()
{
    QFETCH(bool, alarmShown);
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(bool, visible);

    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("Oven"));
    setProfile(QStringLiteral("DateThen"), dateIn(-5));
    loadHidden();
    m_window->tmrUpdate_Timer();
    QCOMPARE(m_platform->alarmNotifier.alarms.size(), 1);
    // For the rows with a cleared alarm, Reset on the window clears it first.
    if (!alarmShown)
        button("cmdConfig")->click();
    // Tray calls from here on must be only tip and icon changes.
    const auto callsBefore = calls().size();

    // chooseReset acts like the Reset button of the notification; clickNotification like a click
    // on its body.
    if (action == u"reset")
        QVERIFY(m_platform->alarmNotifier.chooseReset());
    else
        QVERIFY(m_platform->alarmNotifier.clickNotification());

    QCOMPARE(button("cmdConfig")->text(), caption);
    QCOMPARE(m_window->isVisible(), visible);
    // The alarm label is hidden exactly when the button reads Configure.
    QCOMPARE(label("lblWhoo")->isHidden(), caption == u"&Configure");
    // Neither action opens a dialog: only the user's own click on Configure does.
    QVERIFY(!m_window->optionsDialog());
    // The tray icon stays as it was: no second icon, no removal.
    for (qsizetype i = callsBefore; i < calls().size(); ++i)
        QVERIFY(calls()[i].op == Op::SetTip || calls()[i].op == Op::SetIcon);
}

// The services are copied and given a null notifier for a local window only; m_platform keeps its
// own.
void TestMainWindow::withoutANotifierTheBalloonSaysIt()
{
    // A window given no notifier still tells the desktop, through the tray icon's balloon.
    Services services = m_platform->services;
    services.alarmNotifier = nullptr;
    setProfile(QStringLiteral("TitlebarText"), QStringLiteral("Balloon"));
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Pop"));
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    frmCountdown window(services);
    window.Form_Load();
    // Two ticks, yet one balloon, with the caption as its title and the alarm text as its body,
    // and nothing reaches the notifier.
    window.tmrUpdate_Timer();
    window.tmrUpdate_Timer();
    QCOMPARE(m_platform->notifyIcon.balloons,
        Balloons({{QStringLiteral("Balloon"), QStringLiteral("Pop")}}));
    QVERIFY(m_platform->alarmNotifier.alarms.isEmpty());
    window.close();
}

// ---- Layout at any screen resolution ---------------------------------------------------------

namespace {

// Removes every ampersand, so "E&xit" becomes "Exit", the text actually drawn.
QString withoutAccessKey(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

void TestMainWindow::layoutFitsItsTexts()
{
    // Run again by layoutFitsItsTextsAtOtherResolutions on a screen of another resolution.
    const QByteArray expectedDpi = qgetenv("KESTROVA_EXPECTED_DPI");
    // The variable is set only in the child runs; a normal run checks no resolution.
    if (!expectedDpi.isEmpty()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(qRound(screen->logicalDotsPerInchX()), expectedDpi.toInt());
        QCOMPARE(screen->devicePixelRatio(), qgetenv("KESTROVA_EXPECTED_DPR").toDouble());
    }

    // The widest texts the labels can get: the longest span there is.
    setProfile(QStringLiteral("DateThen"), dateIn(MaxSpanSeconds));
    loadHidden();
    m_window->tmrUpdate_Timer();
    // The first row shows the longest span, so the labels hold their widest texts.
    QVERIFY(label("lblTimer0")->text().startsWith(u"24855 days"));

    const QRect client = m_window->rect();
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>();
    // The form has fourteen widgets, so more than ten shows that findChildren found the controls
    // and the checks below are not empty.
    QVERIFY(controls.size() > 10);
    for (const QWidget *control : controls) {
        QVERIFY2(client.contains(control->geometry()),
            qPrintable(control->objectName() + u" lies outside the window"));
    }

    QPushButton *configure = button("cmdConfig");
    QPushButton *exit = button("cmdExit");
    QVERIFY(!configure->geometry().intersects(exit->geometry()));
    for (const QPushButton *command : {configure, exit}) {
        // Each button must fit its current caption and Reset, which Configure turns into during
        // the alarm, with 4 pixels to spare across.
        for (const QString &caption : {command->text(), u"&Reset"_qs}) {
            const QFontMetrics metrics(command->font());
            QVERIFY2(metrics.horizontalAdvance(withoutAccessKey(caption)) + 4 <= command->width()
                    && metrics.height() <= command->height(),
                qPrintable(caption + u" does not fit its button"));
        }
    }

    for (int i = 0; i < 4; ++i) {
        const QLabel *timer = label(QStringLiteral("lblTimer%1").arg(i));
        const QFontMetrics metrics(timer->font());
        const int textWidth = metrics.horizontalAdvance(timer->text());
        // One line each, and the line clear of the next row.
        QVERIFY2(textWidth <= timer->width(), qPrintable(timer->text()));
        // For the last row, the window's bottom + 1 is the first row below it, since
        // rect().bottom() is the last row inside.
        const int nextTop
            = i < 3 ? label(QStringLiteral("lblTimer%1").arg(i + 1))->y() : client.bottom() + 1;
        QVERIFY2(timer->y() + metrics.height() <= nextTop, qPrintable(timer->objectName()));
        if (i == 3) {
            // The bottom row's centred text falls between the two buttons.
            const int left = timer->x() + (timer->width() - textWidth) / 2;
            QVERIFY2(left > configure->geometry().right() && left + textWidth < exit->x(),
                qPrintable(u"'" + timer->text() + u"' runs into a button"));
        }
    }
    const QLabel *title = label("lblTitle");
    // The title's line must end above the first timer row.
    QVERIFY(title->y() + QFontMetrics(title->font()).height() <= label("lblTimer0")->y());

    // The alarm label holds one line of its large font, clear of the pictures below.
    const QLabel *alarm = label("lblWhoo");
    const QFontMetrics alarmMetrics(alarm->font());
    QVERIFY(alarmMetrics.height() <= alarm->height());
    QVERIFY(alarm->y() + alarmMetrics.height() <= image("imgWhoo0")->y());
}

void TestMainWindow::layoutFitsItsTextsAtOtherResolutions_data()
{
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("logicalDpi");
    QTest::addColumn<double>("devicePixelRatio");

    // Qt turns a screen's higher resolution into a device pixel ratio over 96 dpi; with
    // that scaling off, the logical resolution grows and twips and points grow alike.
    const QStringList scalingOff {u"QT_ENABLE_HIGHDPI_SCALING=0"_qs};
    // At 144 dpi with scaling on, Qt keeps 96 logical dpi and a pixel ratio of 144 / 96 = 1.5.
    // With scaling off, the logical dpi follows the screen and the ratio stays 1.
    QTest::newRow("144 dpi screen") << 144 << QStringList() << 96 << 1.5;
    QTest::newRow("192 dpi screen") << 192 << QStringList() << 96 << 2.0;
    QTest::newRow("120 dpi, scaling off") << 120 << scalingOff << 120 << 1.0;
    QTest::newRow("144 dpi, scaling off") << 144 << scalingOff << 144 << 1.0;
    QTest::newRow("192 dpi, scaling off") << 192 << scalingOff << 192 << 1.0;
    QTest::newRow("QT_SCALE_FACTOR=2") << 96 << QStringList {u"QT_SCALE_FACTOR=2"_qs} << 96 << 2.0;
}

void TestMainWindow::layoutFitsItsTextsAtOtherResolutions()
{
    QFETCH(int, screenDpi);
    QFETCH(QStringList, environment);
    QFETCH(int, logicalDpi);
    QFETCH(double, devicePixelRatio);

    // The screen's resolution is fixed when the application starts: a child run of
    // layoutFitsItsTexts gets an offscreen screen of its own.
    const QString config = m_home->filePath(QStringLiteral("screen.json"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 3840,
        "height": 2160, "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screenDpi)
                   .toUtf8());
    file.close();

    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    // The parent's own scaling variables are removed, so only the row decides the child's screen.
    for (const char *name : {"QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        childEnvironment.remove(QString::fromLatin1(name));
    childEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), u"offscreen:configfile=" + config);
    childEnvironment.insert(QStringLiteral("KESTROVA_EXPECTED_DPI"), QString::number(logicalDpi));
    childEnvironment.insert(
        QStringLiteral("KESTROVA_EXPECTED_DPR"), QString::number(devicePixelRatio));
    for (const QString &setting : std::as_const(environment))
        childEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("layoutFitsItsTexts")});
    // Up to 60 s. A clean exit is not enough: the PASS line proves that the named test ran in the
    // child and passed.
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(
        child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestMainWindow::layoutFitsItsTexts()"), output.constData());
}

#include "test_main_window.moc"
