// The options dialog's row for a timer's repeat and heads-up: below the written controls, read
// from the store as the slider moves, checked by Apply and OK as the date is, and saved in the
// same one write, only where they changed.

#include "WindowTestFixture.h"
#include "core/TimerSchedule.h"
#include "fakes/PlatformFakes.h"
#include "ui/options/frmOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

using Values = QMap<fakes::MemoryBacking::Key, QString>;

// Timer_3 is active with a repeat and a 60 minute heads-up, while Timer_5 has neither key, so it
// shows the defaults.
Values storeBefore()
{
    return {
        {{u"Options"_s, u"Timer"_s}, u"Timer_3"_s},
        {{u"Timer_3"_s, u"TitlebarText"_s}, u"Birthday"_s},
        {{u"Timer_3"_s, u"DateThen"_s}, u"2/29/2028 9:00:00 AM"_s},
        {{u"Timer_3"_s, u"Repeat"_s}, u"yearly:mar1"_s},
        {{u"Timer_3"_s, u"HeadsUp"_s}, u"60"_s},
        {{u"Timer_5"_s, u"TitlebarText"_s}, u"Stand-up"_s},
        {{u"Timer_5"_s, u"DateThen"_s}, u"1/5/2029 9:30:00 AM"_s},
    };
}

} // namespace

class TestOptionsRepeat : public QObject, private tests::OptionsDialogFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theRowSitsBelowTheWrittenControls();
    void theSliderShowsEachTimersRepeat();
    void applySavesWhatChanged_data();
    void applySavesWhatChanged();
    void aRuleOutsideTheGrammarIsRefused_data();
    void aRuleOutsideTheGrammarIsRefused();
    void defaultTakesTheRepeatOff();

private:
    QComboBox *rule() const { return find<QComboBox>("cboRepeat"); }
    QSpinBox *headsUp() const { return find<QSpinBox>("spnHeadsUp"); }
};

void TestOptionsRepeat::init()
{
    setUpDialog();
    m_platform->backing.values = storeBefore();
}

void TestOptionsRepeat::cleanup()
{
    tearDownDialog();
}

void TestOptionsRepeat::theRowSitsBelowTheWrittenControls()
{
    openDialog();
    const int lowestWritten = find<QPushButton>("cmdImport")->geometry().bottom();
    for (const char *name : {"lblRepeat", "cboRepeat", "lblHeadsUp", "spnHeadsUp"}) {
        auto *control = find<QWidget>(name);
        QVERIFY2(control, name);
        QVERIFY2(control->geometry().top() > lowestWritten, name);
        // Each control must lie wholly inside the dialog, so the new row is not clipped off its
        // bottom edge.
        QVERIFY2(m_dialog->rect().contains(control->geometry()), name);
    }
    // Named for a screen reader; their captions are their buddies.
    QCOMPARE(find<QLabel>("lblRepeat")->buddy(), rule());
    QCOMPARE(find<QLabel>("lblHeadsUp")->buddy(), headsUp());
    QCOMPARE(rule()->accessibleName(), u"Repeat:"_s);
    QCOMPARE(headsUp()->accessibleName(), u"Heads-up (minutes):"_s);
    QVERIFY(!rule()->toolTip().isEmpty());
    QVERIFY(!headsUp()->toolTip().isEmpty());
    // After the written controls in the tab order, which keeps theirs.
    const auto nextTabStop = [](QWidget *widget) {
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy());
        return widget;
    };
    QCOMPARE(nextTabStop(find<QPushButton>("cmdImport")), rule());
    QCOMPARE(nextTabStop(rule()), headsUp());
}

void TestOptionsRepeat::theSliderShowsEachTimersRepeat()
{
    openDialog();
    QCOMPARE(rule()->currentText(), u"yearly:mar1"_s);
    QCOMPARE(headsUp()->value(), 60);
    // The slider value is the timer number; two steps right move from Timer_3 to Timer_5.
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Right);
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Right);
    QCOMPARE(rule()->currentText(), u"never"_s);
    QCOMPARE(headsUp()->value(), 0);
    // A heads-up of 0 is shown as the word "none" instead of a number.
    QCOMPARE(headsUp()->text(), u"none"_s);
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Left);
    QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Left);
    QCOMPARE(rule()->currentText(), u"yearly:mar1"_s);
}

void TestOptionsRepeat::applySavesWhatChanged_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("minutes");
    /// The store's Repeat and HeadsUp of the timer after Apply; empty: not written.
    QTest::addColumn<QString>("storedRule");
    QTest::addColumn<QString>("storedMinutes");

    // In the first row nothing differs from the store, yet one write still happens and leaves the
    // values as they were.
    QTest::newRow("nothing changed: nothing more written")
        << 3 << u"yearly:mar1"_s << 60 << u"yearly:mar1"_s << u"60"_s;
    // The typed rule is trimmed, lower-cased and its days put in week order; Timer_5's heads-up
    // stays 0, as before, so no HeadsUp key is written.
    QTest::newRow("a weekly rule typed with odd spacing and case")
        << 5 << u"  Weekly : Fri, mon "_s << 0 << u"weekly:mon,fri"_s << QString();
    QTest::newRow("every 3 days and a day's heads-up")
        << 5 << u"every:3d"_s << 1440 << u"every:3d"_s << u"1440"_s;
    // Timer_3's heads-up changes from 60 to 0, so "0" is written.
    QTest::newRow("taken off") << 3 << u"never"_s << 0 << u"never"_s << u"0"_s;
    // A blank rule is saved as never, while the unchanged 60 minute heads-up keeps its old value.
    QTest::newRow("an empty rule is never") << 3 << u"   "_s << 60 << u"never"_s << u"60"_s;
}

void TestOptionsRepeat::applySavesWhatChanged()
{
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(int, minutes);
    QFETCH(QString, storedRule);
    QFETCH(QString, storedMinutes);

    openDialog();
    while (find<QSlider>("sldTimer")->value() < position)
        QTest::keyClick(find<QSlider>("sldTimer"), Qt::Key_Right);
    rule()->setEditText(typed);
    headsUp()->setValue(minutes);
    // Counting syncs from here checks that Apply makes exactly one store write, whatever changed.
    const int syncs = m_platform->backing.syncs;
    find<QPushButton>("cmdApply")->click();

    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(m_platform->backing.syncs - syncs, 1);
    const QString section = u"Timer_%1"_s.arg(position);
    const auto stored = [&](const QString &key) {
        return m_platform->backing.values.value({section, key});
    };
    QCOMPARE(stored(keys::Repeat), storedRule);
    QCOMPARE(stored(keys::HeadsUp), storedMinutes);
    // Shown back in the grammar's own words.
    QCOMPARE(rule()->currentText(), storedRule.isEmpty() ? u"never"_s : storedRule);
}

void TestOptionsRepeat::aRuleOutsideTheGrammarIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a misspelt day") << u"weekly:fry"_s;
    QTest::newRow("every 0 days") << u"every:0d"_s;
    QTest::newRow("Cyrillic") << u"ежедневно"_s;
    QTest::newRow("fortnightly") << u"fortnightly"_s;
}

void TestOptionsRepeat::aRuleOutsideTheGrammarIsRefused()
{
    QFETCH(QString, typed);
    openDialog();
    rule()->setEditText(typed);
    // A snapshot before OK, so the comparison proves the refused rule wrote nothing.
    const Values before = m_platform->backing.values;
    find<QPushButton>("cmdOK")->click();

    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].title, u"Error!"_s);
    QCOMPARE(m_platform->messages.shown[0].text,
        u"Error with repeat: '%1' is no rule; give one such as daily, weekly:fri, monthly, "
        u"yearly or every:2w."_s.arg(typed));
    QCOMPARE(m_dialog->validationResult(), 4);
    QCOMPARE(m_platform->backing.values, before);
    // Refused: the dialog stays, with what was typed.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(rule()->currentText(), typed);
}

void TestOptionsRepeat::defaultTakesTheRepeatOff()
{
    openDialog();
    // Default resets the repeat row to never and no heads-up.
    find<QPushButton>("cmdDefault")->click();
    QCOMPARE(rule()->currentText(), u"never"_s);
    QCOMPARE(headsUp()->value(), 0);
    // Nothing saved until Apply.
    QCOMPARE(m_platform->backing.values, storeBefore());
}

QTEST_MAIN(TestOptionsRepeat)
#include "test_options_repeat.moc"
