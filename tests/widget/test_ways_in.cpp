// Every way into the program from outside (the tray host's menu and Activate, the notification's
// actions, a second start, a signal) while a message box waits for its answer: the table of
// modal loops by ways in. With the fake boxes a box runs its own event loop until answered,
// and the way in arrives through that loop, as it does on a desktop. Then the keyboard after
// boxes and dialogs: it goes back where a person expects it.

#include "ModalBoxAnswerer.h"
#include "WindowTestFixture.h"
#include "core/CountdownModel.h"
#include "core/SettingsFile.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "platform/NotifyIcon.h"
#include "platform/QtMessageBoxes.h"
#include "tests/fakes/FixedNow.h"
#include "ui/main/frmCountdown.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

using tests::dateIn;
using tests::Now;

/// Another timer than the selected one, ringing with its own notification when the box opens.
constexpr int OtherTimer = 4;

const QString StartupQuestion = u"File 'coundown.kst' was found in the current directory.  Would "
                                "you like to load settings from this file?"_s;
const QString ExportQuestion = u"Exporting will erase any old data in the file 'countdown.kst'.  "
                               "Are You sure you want to do this?"_s;
const QString ExportedReport
    = u"Done exporting to file 'countdown.kst', click the Edit Button to edit the file now."_s;
const QString ImportQuestion = u"Importing will overwrite any settings currently in the registry. "
                               " Are You sure you want to do this?"_s;
const QString ImportedReport = u"Done importing from file 'countdown.kst'."_s;
const QString MissingFile = u"File doesn't exist, try exporting some settings first."_s;
const QString DateError = u"Error with custom date, re-enter in the correct format."_s;
const QString SysInfoMessage = u"System Information Is Unavailable At This Time"_s;

const QByteArray FileContent = "[Timer_0]\r\nTitlebarText=\"From the file\"\r\n";

/// How a way in ends.
enum class Outcome {
    /// The program ends: the box closes as answered No, the window unloads.
    Exits,
    /// The box keeps waiting, brought to the front.
    BoxInFront,
    /// The box keeps waiting; the way in did its harmless work.
    BoxWaits,
};

/// The program's own message boxes with fakes for the rest, for what only a real box shows:
/// who owns it, and where the keyboard goes after it.
struct RealBoxes
{
    explicit RealBoxes(fakes::FakePlatform &f)
        : services {f.clock, f.store, boxes, f.files, f.fileAccess, f.launcher, f.clipboard,
            f.notifyIcon, f.sysInfo, &f.alarmSound, &f.alarmNotifier}
    { }

    QtMessageBoxes boxes;
    Services services;
};

} // namespace

class TestWaysIn : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wayInWhileABoxWaits_data();
    void wayInWhileABoxWaits();
    void exitWithARealBoxOpenEndsCleanly_data();
    void exitWithARealBoxOpenEndsCleanly();
    void keyboardGoesBackToTheControlAfterABox_data();
    void keyboardGoesBackToTheControlAfterABox();
    void keyboardReturnsToTheMainWindowAfterADialog_data();
    void keyboardReturnsToTheMainWindowAfterADialog();

private:
    /// Makes and loads the main window (shown), then opens the modal loop named `loop`; the box
    /// opens inside this call, so `whileOpen` runs from the box's loop.
    void openLoop(const QString &loop);
    void wayIn(const QString &way);
    QAction *menuItem(const char *name) const
    {
        return m_window->trayMenu()->findChild<QAction *>(QString::fromLatin1(name));
    }
    template<typename T> T *find(QWidget *window, const char *name) const
    {
        return tests::childNamed<T>(window, name);
    }
    int openDialogs() const;

    std::unique_ptr<frmCountdown> m_window;
};

void TestWaysIn::init()
{
    setUpHome();
    m_platform->clock.set(Now);
    m_platform->backing.values.insert({u"Timer_0"_s, u"TitlebarText"_s}, u"Stored caption"_s);
    m_platform->backing.values.insert({u"Timer_0"_s, u"DateThen"_s}, u"1/1/2030"_s);
    m_platform->backing.values.insert({u"Timer_4"_s, u"TitlebarText"_s}, u"Tee"_s);
    m_platform->backing.values.insert({u"Timer_4"_s, u"DateThen"_s}, dateIn(1));
}

void TestWaysIn::cleanup()
{
    m_platform->messages.onShow = nullptr;
    m_platform->messages.onClose = nullptr;
    m_window.reset();
    // Dialogs closed by an unload go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tearDownHome();
}

int TestWaysIn::openDialogs() const
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QString name = widget->objectName();
        if ((name == u"frmOptions"_s || name == u"frmAbout"_s) && widget->isVisible())
            ++count;
    }
    return count;
}

void TestWaysIn::openLoop(const QString &loop)
{
    auto &platform = *m_platform;
    const auto writeFile = [] {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FileContent);
    };
    if (loop == u"start-up question"_s) {
        writeFile();
        m_window = std::make_unique<frmCountdown>(platform.services);
        m_window->Form_Load();
        return;
    }

    m_window = std::make_unique<frmCountdown>(platform.services);
    m_window->Form_Load();
    QVERIFY(m_window->isVisible());
    // The other timer's target comes, and its notification is up before the box opens.
    platform.clock.advanceSeconds(1);
    m_window->model().tick();
    QVERIFY(platform.alarmNotifier.showingTimers.contains(OtherTimer));
    if (loop == u"System Info"_s) {
        menuItem("mnuAbout")->trigger();
        find<QPushButton>(m_window->aboutBox(), "cmdSysInfo")->click();
        return;
    }

    // The options dialog's boxes. Import and Edit are enabled when the dialog opens with a file.
    if (loop != u"Exported!"_s)
        writeFile();
    menuItem("mnuConfig")->trigger();
    frmOptions *options = m_window->optionsDialog();
    QVERIFY(options);
    if (loop == u"Error!"_s) {
        find<QLineEdit>(options, "txtDate")->setText(u"not a date"_s);
        find<QPushButton>(options, "cmdApply")->click();
    } else if (loop == u"Are you sure?"_s || loop == u"Exported!"_s) {
        find<QPushButton>(options, "cmdExport")->click();
    } else if (loop == u"Imported!"_s) {
        find<QPushButton>(options, "cmdImport")->click();
    } else if (loop == u"Uhoh..."_s) {
        QVERIFY(QFile::remove(SettingsFileName));
        find<QPushButton>(options, "cmdImport")->click();
    } else {
        QFAIL(qPrintable(u"no such modal loop: "_s + loop));
    }
}

void TestWaysIn::wayIn(const QString &way)
{
    auto &platform = *m_platform;
    if (way == u"tray Open..."_s)
        menuItem("mnuOpen")->trigger();
    else if (way == u"tray Copy"_s)
        menuItem("mnuCopy")->trigger();
    else if (way == u"tray Configure..."_s)
        menuItem("mnuConfig")->trigger();
    else if (way == u"tray About..."_s)
        menuItem("mnuAbout")->trigger();
    else if (way == u"tray Exit"_s)
        menuItem("mnuExit")->trigger();
    else if (way == u"tray Activate"_s)
        m_window->TrayIcon_Click(TrayClick::Left);
    else if (way == u"notification Open"_s)
        platform.alarmNotifier.clickNotification();
    else if (way == u"notification Reset"_s)
        platform.alarmNotifier.chooseReset();
    else if (way == u"another timer's Open"_s)
        QVERIFY(platform.alarmNotifier.chooseTimerAction(OtherTimer, TimerAction::Open));
    else if (way == u"another timer's Snooze"_s)
        QVERIFY(platform.alarmNotifier.chooseTimerAction(OtherTimer, TimerAction::Snooze));
    else if (way == u"another timer's Dismiss"_s)
        QVERIFY(platform.alarmNotifier.chooseTimerAction(OtherTimer, TimerAction::Dismiss));
    else if (way == u"second start"_s)
        QVERIFY(m_window->bringUpFromOutside());
    else if (way == u"signal"_s)
        m_window->exitFromOutside();
    else
        QFAIL(qPrintable(u"no such way in: "_s + way));
}

void TestWaysIn::wayInWhileABoxWaits_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::addColumn<Outcome>("outcome");

    struct Loop
    {
        const char16_t *name;
        const QString &box;
    };
    const Loop loops[] = {
        {u"start-up question", StartupQuestion},
        {u"Are you sure?", ExportQuestion},
        {u"Exported!", ExportedReport},
        {u"Imported!", ImportedReport},
        {u"Uhoh...", MissingFile},
        {u"Error!", DateError},
        {u"System Info", SysInfoMessage},
    };
    struct Way
    {
        const char16_t *name;
        Outcome outcome;
    };
    const Way ways[] = {
        {u"tray Open...", Outcome::BoxInFront},
        {u"tray Copy", Outcome::BoxWaits},
        {u"tray Configure...", Outcome::BoxInFront},
        {u"tray About...", Outcome::BoxInFront},
        {u"tray Exit", Outcome::Exits},
        {u"tray Activate", Outcome::BoxInFront},
        {u"notification Open", Outcome::BoxInFront},
        {u"notification Reset", Outcome::BoxWaits},
        {u"another timer's Open", Outcome::BoxInFront},
        {u"another timer's Snooze", Outcome::BoxWaits},
        {u"another timer's Dismiss", Outcome::BoxWaits},
        {u"second start", Outcome::BoxInFront},
        {u"signal", Outcome::Exits},
    };
    for (const Loop &loop : loops) {
        for (const Way &way : ways) {
            const QString name = QString::fromUtf16(loop.name);
            // Before the start-up question is answered no timer has been read, and none rings.
            if (name == u"start-up question"_s
                && QString::fromUtf16(way.name).startsWith(u"another timer"_s))
                continue;
            QTest::addRow("%s, %s", qPrintable(name), qPrintable(QString::fromUtf16(way.name)))
                << name << loop.box << QString::fromUtf16(way.name) << way.outcome;
        }
    }
}

void TestWaysIn::wayInWhileABoxWaits()
{
    QFETCH(QString, loop);
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(Outcome, outcome);

    auto &messages = m_platform->messages;
    messages.modal = true;
    const bool startup = loop == u"start-up question"_s;
    if (!startup) {
        // No settings file yet, unless the loop writes one.
        QVERIFY(!QFile::exists(SettingsFileName));
    }

    // What the store and the file hold when the box opens: an exit leaves both as they are.
    QMap<fakes::MemoryBacking::Key, QString> storeAtBox;
    QByteArray fileAtBox;
    bool fileExistedAtBox = false;
    QPointer<QWidget> asker;
    int dialogsAtBox = -1;
    int raisesAtBox = -1;
    bool boxSeen = false;
    bool checked = false;
    bool askerAliveAtClose = false;
    bool boxEndedByExit = true;
    // Should an exit leave the box waiting, the user answers it at last, and the test goes on.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [&] {
        if (messages.isWaiting()) {
            boxEndedByExit = false;
            messages.answerWaiting(MessageAnswer::No);
        }
    });
    messages.onClose = [&](const QString &text) {
        if (text == box)
            askerAliveAtClose = !asker.isNull();
    };

    messages.onShow = [&](const QString &text) {
        if (text != box) {
            // A question on the way to the box under test: answered Yes.
            QTimer::singleShot(0, [&messages] { messages.answerWaiting(MessageAnswer::Yes); });
            return;
        }
        boxSeen = true;
        storeAtBox = m_platform->backing.values;
        QFile file(SettingsFileName);
        fileExistedAtBox = file.exists();
        if (file.open(QIODevice::ReadOnly))
            fileAtBox = file.readAll();
        asker = QApplication::activeWindow();
        if (m_window && m_window->optionsDialog())
            asker = m_window->optionsDialog();
        else if (m_window && m_window->aboutBox())
            asker = m_window->aboutBox();
        dialogsAtBox = openDialogs();
        raisesAtBox = messages.raises;
        // The way in arrives through the box's own event loop.
        QTimer::singleShot(0, [&, this] {
            wayIn(way);
            if (outcome == Outcome::Exits) {
                checked = true;
                safety.start(1000);
                return;
            }
            QVERIFY2(messages.isWaiting(), "the box stopped waiting");
            // The options dialog shows one timer; a timer opened from outside does not change
            // the selection under it.
            if (way == u"another timer's Open"_s && m_window->optionsOpen())
                QCOMPARE(m_window->model().selected(), 0);
            if (outcome == Outcome::BoxInFront)
                QVERIFY2(messages.raises > raisesAtBox, "the box was not brought to the front");
            // Nothing new opens over a box that waits.
            QCOMPARE(openDialogs(), dialogsAtBox);
            QVERIFY(!m_window->isUnloaded());
            checked = true;
            // The user answers the box after all.
            messages.answerWaiting(MessageAnswer::No);
        });
    };
    // The window must exist before the spy; the start-up question opens inside openLoop.
    std::unique_ptr<QSignalSpy> unloadSpy;
    const auto hookSpy = [&] {
        if (m_window && !unloadSpy)
            unloadSpy = std::make_unique<QSignalSpy>(m_window.get(), &frmCountdown::unloaded);
    };
    m_platform->notifyIcon.onCall = [&](const fakes::FakeNotifyIcon::Call &) { hookSpy(); };
    const auto unhook = qScopeGuard([this] { m_platform->notifyIcon.onCall = nullptr; });

    openLoop(loop);
    hookSpy();
    QVERIFY2(boxSeen, qPrintable(u"no box: "_s + box));
    QVERIFY2(checked, "the way in never arrived while the box waited");
    QVERIFY(!messages.isWaiting());

    if (outcome != Outcome::Exits) {
        QVERIFY(!m_window->isUnloaded());
        QVERIFY(!m_window->isExitPending());
        return;
    }

    QVERIFY2(boxEndedByExit, "the exit left the box waiting for its answer");
    // The window that asked the box outlived it: it goes only after the box has closed.
    if (!startup)
        QVERIFY2(askerAliveAtClose, "the window that asked the box went while the box was open");
    // The unload follows once the handler that asked the box has returned.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isUnloaded(), 2000);
    QCOMPARE(unloadSpy ? unloadSpy->count() : 0, 1);
    // Nothing else was asked or reported after the exit.
    QCOMPARE(messages.shown.last().text, box);
    // The store and the settings file are as they were when the box opened.
    QCOMPARE(m_platform->backing.values, storeAtBox);
    QCOMPARE(QFile::exists(SettingsFileName), fileExistedAtBox);
    if (fileExistedAtBox) {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fileAtBox);
    }
    // The icon goes with the program; it was never added when the question was asked.
    const auto &calls = m_platform->notifyIcon.calls;
    if (startup) {
        QVERIFY(calls.isEmpty());
        QVERIFY(!m_window->isVisible());
    } else {
        QVERIFY(calls.last().op == fakes::FakeNotifyIcon::Op::Remove);
    }
    QCOMPARE(openDialogs(), 0);
}

void TestWaysIn::exitWithARealBoxOpenEndsCleanly_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("way");

    for (const char16_t *loop : {u"Exported!", u"Are you sure?", u"Error!", u"System Info"}) {
        for (const char16_t *way : {u"tray Exit", u"signal"}) {
            QTest::addRow(
                "%s, %s", qPrintable(QString::fromUtf16(loop)), qPrintable(QString::fromUtf16(way)))
                << QString::fromUtf16(loop) << QString::fromUtf16(way);
        }
    }
}

/// The real boxes: a box owned by a dialog that closes while the box waits must not be deleted
/// twice, and the exit waits for the box's caller.
void TestWaysIn::exitWithARealBoxOpenEndsCleanly()
{
    QFETCH(QString, loop);
    QFETCH(QString, way);

    RealBoxes real(*m_platform);
    m_window = std::make_unique<frmCountdown>(real.services);
    // The window goes before the services it was given.
    const auto release = qScopeGuard([this] { m_window.reset(); });
    QSignalSpy unloaded(m_window.get(), &frmCountdown::unloaded);
    m_window->Form_Load();
    // Written after the start, which would otherwise ask about it.
    if (loop == u"Are you sure?"_s) {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(FileContent);
    }

    bool boxEndedByExit = true;
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::First, [&](QMessageBox *box) {
        wayIn(way);
        // Should the exit not end the box, the test must not hang.
        QTimer::singleShot(3000, box, [box, &boxEndedByExit] {
            boxEndedByExit = false;
            box->done(QMessageBox::Cancel);
        });
    });

    // The box belongs to the dialog that is active when it opens.
    if (loop == u"System Info"_s) {
        menuItem("mnuAbout")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(m_window->aboutBox()));
        find<QPushButton>(m_window->aboutBox(), "cmdSysInfo")->click();
    } else {
        menuItem("mnuConfig")->trigger();
        frmOptions *options = m_window->optionsDialog();
        QVERIFY(QTest::qWaitForWindowActive(options));
        if (loop == u"Error!"_s) {
            find<QLineEdit>(options, "txtDate")->setText(u"not a date"_s);
            find<QPushButton>(options, "cmdApply")->click();
        } else {
            find<QPushButton>(options, "cmdExport")->click();
        }
    }
    driver.stop();

    QVERIFY2(driver.answered() == 1, "no box opened");
    QVERIFY2(boxEndedByExit, "the exit left the box waiting for its answer");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isUnloaded(), 2000);
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(real.boxes.isWaiting(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(openDialogs(), 0);
    // A question closed by the exit counts as No: the file is as it was.
    if (loop == u"Are you sure?"_s) {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), FileContent);
    }
}

void TestWaysIn::keyboardGoesBackToTheControlAfterABox_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("mainActivatedLate");

    QTest::newRow("System Info, from its button") << u"System Info"_s << "cmdSysInfo"_ba << false;
    QTest::newRow("Error!, from Apply") << u"Error!"_s << "cmdApply"_ba << false;
    QTest::newRow("Exported!, from Export") << u"Exported!"_s << "cmdExport"_ba << false;
    // xfwm4 answers the opener's request with the main window, after the box has gone.
    QTest::newRow("System Info, main window activated after the box went")
        << u"System Info"_s << "cmdSysInfo"_ba << true;
    QTest::newRow("Error!, main window activated after the box went")
        << u"Error!"_s << "cmdApply"_ba << true;
    QTest::newRow("Exported!, main window activated after the box went")
        << u"Exported!"_s << "cmdExport"_ba << true;
}

/// After a real box closes, the window that opened it is active again with the keyboard on the
/// control that had it, even when the window manager gave the activation to the main window.
void TestWaysIn::keyboardGoesBackToTheControlAfterABox()
{
    QFETCH(QString, loop);
    QFETCH(QByteArray, control);
    QFETCH(bool, mainActivatedLate);

    RealBoxes real(*m_platform);
    m_window = std::make_unique<frmCountdown>(real.services);
    // The window goes before the services it was given.
    const auto release = qScopeGuard([this] { m_window.reset(); });
    m_window->Form_Load();

    QWidget *dialog = nullptr;
    if (loop == u"System Info"_s) {
        menuItem("mnuAbout")->trigger();
        dialog = m_window->aboutBox();
    } else {
        menuItem("mnuConfig")->trigger();
        dialog = m_window->optionsDialog();
        if (loop == u"Error!"_s)
            find<QLineEdit>(dialog, "txtDate")->setText(u"not a date"_s);
    }
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *button = find<QPushButton>(dialog, control.constData());
    button->setFocus();
    QCOMPARE(QApplication::focusWidget(), button);

    QPointer<QMessageBox> answered;
    bool mainActivated = false;
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::Each, [&](QMessageBox *box) {
        answered = box;
        // What xfwm4 does when the box goes: it activates the main window.
        connect(box, &QDialog::finished, m_window.get(), [this, mainActivatedLate, &mainActivated] {
            const auto activateMain = [this, &mainActivated] {
                m_window->activateWindow();
                mainActivated = true;
            };
            // Late: once the dialog is active again, as the box asked for it.
            if (mainActivatedLate)
                QTimer::singleShot(50, m_window.get(), activateMain);
            else
                activateMain();
        });
        QTest::keyClick(box, Qt::Key_Return);
        QTimer::singleShot(1000, box, [box] { box->done(QMessageBox::Cancel); });
    });
    QTest::keyClick(button, Qt::Key_Space);
    driver.stop();
    QCOMPARE(driver.answered(), 1);
    QVERIFY(answered.isNull());
    QTRY_VERIFY(mainActivated);

    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
}

void TestWaysIn::keyboardReturnsToTheMainWindowAfterADialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("activatedWhileBlocked");

    QTest::newRow("About, main window activated while About was open") << u"About"_s << true;
    QTest::newRow("Options, main window activated while Options was open") << u"Options"_s << true;
    QTest::newRow("About, closed plainly") << u"About"_s << false;
    QTest::newRow("Options, closed plainly") << u"Options"_s << false;
}

/// After a dialog closes, the main window has the keyboard on a control of its own, so that
/// Tab and the access keys work without a click.
void TestWaysIn::keyboardReturnsToTheMainWindowAfterADialog()
{
    QFETCH(QString, dialog);
    QFETCH(bool, activatedWhileBlocked);

    m_window = std::make_unique<frmCountdown>(m_platform->services);
    m_window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *exitButton = find<QPushButton>(m_window.get(), "cmdExit");
    exitButton->setFocus();
    QCOMPARE(QApplication::focusWidget(), exitButton);

    QWidget *opened = nullptr;
    if (dialog == u"About"_s) {
        menuItem("mnuAbout")->trigger();
        opened = m_window->aboutBox();
    } else {
        menuItem("mnuConfig")->trigger();
        opened = m_window->optionsDialog();
    }
    QVERIFY(QTest::qWaitForWindowActive(opened));
    QVERIFY(tests::takesNoInput(m_window.get()));
    if (activatedWhileBlocked) {
        // As xfwm4 does after a box over the dialog: it activates the main window, and the
        // activation goes on to the dialog.
        bool mainWindowHadIt = false;
        const auto watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [&](QWindow *window) { mainWindowHadIt |= window == m_window->windowHandle(); });
        m_window->activateWindow();
        QTRY_VERIFY(mainWindowHadIt);
        disconnect(watch);
        QTRY_COMPARE(QApplication::activeWindow(), opened);
    }
    // Escape closes the About box; in the options dialog it presses Default, and Cancel closes.
    if (dialog == u"Options"_s)
        find<QPushButton>(opened, "cmdCancel")->click();
    else
        QTest::keyClick(opened, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->optionsDialog() && !m_window->aboutBox());
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(exitButton));
    m_window.reset();
}

QTEST_MAIN(TestWaysIn)
#include "test_ways_in.moc"
