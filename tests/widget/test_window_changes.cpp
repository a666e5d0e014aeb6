// The main window and an open options dialog around changes of the timers: the window says when
// the user stored a change in the dialog (listeners on the bus hear of it), and a target set
// from outside shows in the dialog's date box when the dialog shows that timer.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "ui/main/frmCountdown.h"
#include "ui/options/frmOptions.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

// Drives the countdown window and its options dialog through faked platform services. Each test
// seeds the fake store with two timers, builds and loads the window, and opens the dialog through
// the config button. The first table counts timersChanged signals after Apply, OK, Cancel or an
// import, with good and bad dates, a No answer, or a store that takes no writes. The second table
// sets a target through the window's model and reads the dialog's date box back. cleanup deletes
// any dialog before the window that hands it out.
class TestWindowChanges : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void timersChangedAfterAStoredChange_data();
    void timersChangedAfterAStoredChange();
    void targetFromOutsideShowsInTheDialog_data();
    void targetFromOutsideShowsInTheDialog();

private:
    frmOptions *openOptions();
    template<typename T> T *find(const char *name) const
    {
        return tests::childNamed<T>(m_window->optionsDialog(), name);
    }

    std::unique_ptr<frmCountdown> m_window;
};

void TestWindowChanges::init()
{
    setUpHome();
    // The store is filled before the window exists, so Form_Load reads these two timers and finds
    // Timer_0 named as the current one.
    m_platform->backing.values = {
        {{u"Options"_s, u"Timer"_s}, u"Timer_0"_s},
        {{u"Timer_0"_s, u"TitlebarText"_s}, u"Holiday"_s},
        {{u"Timer_0"_s, u"DateThen"_s}, u"12/24/2030"_s},
        {{u"Timer_3"_s, u"TitlebarText"_s}, u"Exam"_s},
        {{u"Timer_3"_s, u"DateThen"_s}, u"6/1/2031 9:00:00 AM"_s},
    };
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    // The menu hook is given a lambda that does nothing, so no menu can open while a test runs.
    m_window->popupMenu = [](QMenu *, const QPoint &) {};
    m_window->Form_Load();
}

void TestWindowChanges::cleanup()
{
    // optionsDialog() can be null when no dialog was opened or the dialog has gone.
    if (m_window && m_window->optionsDialog())
        delete m_window->optionsDialog();
    m_window.reset();
    tearDownHome();
}

frmOptions *TestWindowChanges::openOptions()
{
    // Goes through the same handler as the config button; a null result fails the calling test at
    // its QVERIFY.
    m_window->cmdConfig_Click();
    return m_window->optionsDialog();
}

void TestWindowChanges::timersChangedAfterAStoredChange_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("date"); // typed in the date box first
    QTest::addColumn<bool>("storeFails");
    QTest::addColumn<bool>("importAnswer");
    QTest::addColumn<int>("changes");

    QTest::newRow("Apply saves") << u"cmdApply"_s << u"1/2/2031"_s << false << true << 1;
    QTest::newRow("OK saves") << u"cmdOK"_s << u"in 3 days"_s << false << true << 1;
    // Text that is not read as a date stores nothing, so no signal comes.
    QTest::newRow("Apply with no date in the box")
        << u"cmdApply"_s << u"next tuesday"_s << false << true << 0;
    QTest::newRow("OK with a date past 68 years")
        << u"cmdOK"_s << u"1/1/2199"_s << false << true << 0;
    // With no room for writes the store fails, and no change may be announced.
    QTest::newRow("Apply when the store cannot be written")
        << u"cmdApply"_s << u"1/2/2031"_s << true << true << 0;
    QTest::newRow("Cancel") << u"cmdCancel"_s << u"1/2/2031"_s << false << true << 0;
    QTest::newRow("import answered Yes") << u"import"_s << QString() << false << true << 1;
    // Answering No to the import question imports nothing.
    QTest::newRow("import answered No") << u"import"_s << QString() << false << false << 0;
    QTest::newRow("import when the store cannot be written")
        << u"import"_s << QString() << true << true << 0;
}

void TestWindowChanges::timersChangedAfterAStoredChange()
{
    QFETCH(QString, action);
    QFETCH(QString, date);
    QFETCH(bool, storeFails);
    QFETCH(bool, importAnswer);
    QFETCH(int, changes);

    // The spy starts before the dialog opens, so a signal sent while opening would also count and
    // break the rows that expect zero.
    QSignalSpy changed(m_window.get(), &frmCountdown::timersChanged);
    QVERIFY(openOptions());
    if (action == u"import"_s) {
        // A settings file of the timers as they are, with a new title for the active one.
        find<QPushButton>("cmdExport")->click();
        QVERIFY(QFile::exists(SettingsFileName));
        // The store's title changes only after the export, so the file and the store differ when
        // the import reads the file back.
        m_platform->backing.values.insert({u"Timer_0"_s, u"TitlebarText"_s}, u"Party"_s);
        // The fake message box hands this queued answer to the import's question.
        m_platform->messages.answers.enqueue(importAnswer ? MessageAnswer::Yes : MessageAnswer::No);
        if (storeFails)
            m_platform->backing.roomForWrites = 0;
        find<QPushButton>("cmdImport")->click();
    } else {
        find<QLineEdit>("txtDate")->setText(date);
        if (storeFails)
            m_platform->backing.roomForWrites = 0;
        // For these rows the action column holds the object name of the button to click.
        find<QPushButton>(action.toLatin1().constData())->click();
    }
    QCOMPARE(changed.size(), changes);
}

void TestWindowChanges::targetFromOutsideShowsInTheDialog_data()
{
    QTest::addColumn<int>("dialogTimer");
    QTest::addColumn<int>("changedTimer");
    QTest::addColumn<QString>("stored"); // the date text the store took
    QTest::addColumn<QString>("shown");

    QTest::newRow("the dialog's timer, a date") << 0 << 0 << u"1/15/2031"_s << u"1/15/2031"_s;
    QTest::newRow("the dialog's timer, a date and time")
        << 3 << 3 << u"7/4/2031 9:30:00 PM"_s << u"7/4/2031 9:30:00 PM"_s;
    // A change to timer 3 while the dialog shows timer 0 leaves the box with timer 0's stored
    // date.
    QTest::newRow("another timer: the box is left alone")
        << 0 << 3 << u"7/4/2031 9:30:00 PM"_s << u"12/24/2030"_s;
    // The dialog shows timer 3, so a change to timer 0 does not reach the box, which keeps timer
    // 3's date.
    QTest::newRow("the dialog moved to another timer")
        << 3 << 0 << u"1/15/2031"_s << u"6/1/2031 9:00:00 AM"_s;
}

void TestWindowChanges::targetFromOutsideShowsInTheDialog()
{
    QFETCH(int, dialogTimer);
    QFETCH(int, changedTimer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    QVERIFY(openOptions());
    auto *slider = find<QSlider>("sldTimer");
    // Each Right key moves the slider one step, so dialogTimer presses reach that timer; the
    // compare below checks it.
    for (int step = 0; step < dialogTimer; ++step)
        QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), dialogTimer);

    // As the control interface and the notifications' snooze store a target: through the model.
    QVERIFY(m_window->model().setTarget(stored, changedTimer).has_value());
    QCOMPARE(find<QLineEdit>("txtDate")->text(), shown);
}

QTEST_MAIN(TestWindowChanges)
#include "test_window_changes.moc"
