// Apply and OK save the profile in one write of the store: all of it or, when the
// store fails part way, none of it.

#include "WindowTestFixture.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "ui/options/frmOptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

using Values = QMap<fakes::MemoryBacking::Key, QString>;

/// Timer_3 active with every value set, and Timer_5 holding a profile of its own.
Values storeBefore()
{
    return {
        {{u"Options"_s, u"Startup"_s}, u"1"_s},
        {{u"Options"_s, u"Timer"_s}, u"Timer_3"_s},
        {{u"Timer_3"_s, u"TitlebarText"_s}, u"Holiday"_s},
        {{u"Timer_3"_s, u"TitleText"_s}, u"Time until the holiday"_s},
        {{u"Timer_3"_s, u"UpdateTime"_s}, u"2000"_s},
        {{u"Timer_3"_s, u"DateThen"_s}, u"12/13/2030 11:41:00 AM"_s},
        {{u"Timer_3"_s, u"AlarmText"_s}, u"Off we go!"_s},
        {{u"Timer_5"_s, u"TitlebarText"_s}, u"Exam"_s},
        {{u"Timer_5"_s, u"AlarmText"_s}, u"Pens down"_s},
    };
}

} // namespace

class TestOptionsSave : public QObject, private tests::OptionsDialogFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedWriteLeavesTheStoreAsBefore_data();
    void failedWriteLeavesTheStoreAsBefore();
    void savedInOneWrite_data();
    void savedInOneWrite();

private:
    /// Opens the dialog over the store, moves to Timer_5 and types a whole new profile.
    void openAndEdit();
};

void TestOptionsSave::init()
{
    setUpDialog();
    m_platform->backing.values = storeBefore();
}

void TestOptionsSave::cleanup()
{
    tearDownDialog();
}

void TestOptionsSave::openAndEdit()
{
    openDialog();
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Right);
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Right);
    find<QCheckBox>("chkStart")->setChecked(false);
    find<QLineEdit>("txtTitlebar")->setText(u"Launch"_s);
    find<QLineEdit>("txtTitle")->setText(u"Time until launch"_s);
    find<QLineEdit>("txtUpdate")->setText(u"5"_s);
    find<QLineEdit>("txtDate")->setText(u"7/4/2031 9:30:00 AM"_s);
    find<QLineEdit>("txtAlarm")->setText(u"Lift-off!"_s);
}

void TestOptionsSave::failedWriteLeavesTheStoreAsBefore_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("failingText"); // the text of the save at which the store fails

    // The save's texts in order: Startup, Timer, TitlebarText, TitleText, UpdateTime,
    // DateThen, AlarmText.
    const char *const texts[]
        = {"Startup", "Timer", "TitlebarText", "TitleText", "UpdateTime", "DateThen", "AlarmText"};
    for (const char *button : {"cmdApply", "cmdOK"}) {
        for (int n = 1; n <= 7; ++n) {
            QTest::addRow("%s, store fails at %s", button, texts[n - 1])
                << QString::fromLatin1(button) << n;
        }
    }
}

void TestOptionsSave::failedWriteLeavesTheStoreAsBefore()
{
    QFETCH(QString, button);
    QFETCH(int, failingText);
    openAndEdit();
    // Like a disk that fills up: the store takes the texts before this one, then fails.
    m_platform->backing.roomForWrites = failingText - 1;
    find<QPushButton>(button.toLatin1().constData())->click();

    // Nothing of the save is in the store: "Timer" still names Timer_3, with its texts.
    QCOMPARE(m_platform->backing.values, storeBefore());
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].title, u"Uhoh..."_s);
    QCOMPARE(m_platform->messages.shown[0].text, u"Could not save the settings."_s);
    QCOMPARE(m_platform->messages.shown[0].buttons, MessageButtons::OK);
    // A save that failed does not close the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
}

void TestOptionsSave::savedInOneWrite_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Apply") << u"cmdApply"_s;
    QTest::newRow("OK") << u"cmdOK"_s;
}

void TestOptionsSave::savedInOneWrite()
{
    QFETCH(QString, button);
    openAndEdit();
    const int syncsBefore = m_platform->backing.syncs;
    find<QPushButton>(button.toLatin1().constData())->click();

    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(m_platform->backing.syncs - syncsBefore, 1);
    Values expected = storeBefore();
    expected[{u"Options"_s, u"Startup"_s}] = u"0"_s;
    expected[{u"Options"_s, u"Timer"_s}] = u"Timer_5"_s;
    expected[{u"Timer_5"_s, u"TitlebarText"_s}] = u"Launch"_s;
    expected[{u"Timer_5"_s, u"TitleText"_s}] = u"Time until launch"_s;
    expected[{u"Timer_5"_s, u"UpdateTime"_s}] = u"5000"_s;
    expected[{u"Timer_5"_s, u"DateThen"_s}] = u"7/4/2031 9:30:00 AM"_s;
    expected[{u"Timer_5"_s, u"AlarmText"_s}] = u"Lift-off!"_s;
    QCOMPARE(m_platform->backing.values, expected);
}

QTEST_MAIN(TestOptionsSave)
#include "test_options_save.moc"
