// What a screen reader gets from the windows: a name and a fitting role for every control, the
// count as the time left and within reach of Tab, no flood of changes while it counts, and the
// alarm and the Reset button's return to Configure told once each.

#include "ModalBoxAnswerer.h"
#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "platform/QtMessageBoxes.h"
#include "tests/fakes/FixedNow.h"
#include "ui/common/Accessibility.h"
#include "ui/main/frmCountdown.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Qt's accessibility is switched on only by a platform's bridge; the tests stand in for one.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

using namespace kestrova;

namespace {

using tests::dateIn;
using tests::Now;

/// One event as an assistive tool would have received it.
struct Heard
{
    // The event's type, the name of the object it came from, or empty when it has none, and the
    // accessible name at the moment the event was sent.
    QAccessible::Event type;
    QString objectName;
    QString name;
};

// Kept global because the update handler is a plain function with no place for state. `init`
// clears it.
QList<Heard> heard;

// Once it is installed, Qt passes every accessibility update to this function, which records each
// one in order.
void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *accessible = event->accessibleInterface();
    heard.append({event->type(), event->object() ? event->object()->objectName() : QString(),
        accessible ? accessible->text(QAccessible::Name) : QString()});
}

// Matches by prefix, so an empty prefix counts every event of `type`.
qsizetype countHeard(QAccessible::Event type, const QString &objectPrefix = QString())
{
    return std::count_if(heard.cbegin(), heard.cend(),
        [&](const Heard &h) { return h.type == type && h.objectName.startsWith(objectPrefix); });
}

// The Alert events, in the order they were heard.
QList<Heard> alerts()
{
    QList<Heard> found;
    for (const Heard &h : heard)
        if (h.type == QAccessible::Alert)
            found.append(h);
    return found;
}

// The first `arg` fills %1 and %2 with the object name and class, or "?" and empty when there is
// no object; the second fills %3 with the role number.
QString describe(QAccessibleInterface *accessible)
{
    QObject *object = accessible->object();
    return QStringLiteral("%1 (%2, role %3)")
        .arg(object ? object->objectName() : QStringLiteral("?"),
            object ? QString::fromLatin1(object->metaObject()->className()) : QString())
        .arg(int(accessible->role()));
}

/// The showing objects under `accessible` that a reader could not tell: a control without a
/// name, or a role that says nothing.
void findUnnamed(QAccessibleInterface *accessible, QStringList &problems)
{
    // A depth-first walk. Null children are skipped, and so are invisible ones together with
    // everything under them.
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface *child = accessible->child(i);
        if (!child || child->state().invisible)
            continue;
        const QString name = child->text(QAccessible::Name);
        switch (child->role()) {
        case QAccessible::Graphic:
        case QAccessible::Separator:
            // A picture or a line without a name is decoration, which readers pass over.
            break;
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::Slider:
        case QAccessible::EditableText:
        case QAccessible::StaticText:
        case QAccessible::Link:
        case QAccessible::Dialog:
        case QAccessible::Window:
            // Trimming means a name made only of spaces counts as no name.
            if (name.trimmed().isEmpty())
                problems << QStringLiteral("no name: ") + describe(child);
            break;
        // A leaf with no name is flagged whatever its role. A container is not flagged, but its
        // children are still checked by the recursion below.
        default:
            // Containers (the dialog's button box) are read through what they hold.
            if (child->childCount() == 0 && name.trimmed().isEmpty())
                problems << QStringLiteral("neither name nor telling role: ") + describe(child);
        }
        findUnnamed(child, problems);
    }
}

QStringList unnamedIn(QWidget *window)
{
    QStringList problems;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
    if (!accessible)
        return {QStringLiteral("no accessible interface")};
    // The walk checks only the children, so the window's own name is checked here.
    if (accessible->text(QAccessible::Name).isEmpty())
        problems << QStringLiteral("the window has no name");
    findUnnamed(accessible, problems);
    return problems;
}

} // namespace

// Inherits the fixture privately to get the temporary home and a fresh set of fakes for each test.
class TestAccessibility : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyShowingControlHasANameAndATellingRole_data();
    void everyShowingControlHasANameAndATellingRole();
    void messageBoxesAreNamed_data();
    void messageBoxesAreNamed();
    void countReadsAsTheTimeLeftAtTheMomentAsked();
    void countJoinsTheTabOrderOnlyForAssistiveTools_data();
    void countJoinsTheTabOrderOnlyForAssistiveTools();
    void focusedCountIsToldEachMinuteNotEachSecond();
    void alarmAndTheReturnToConfigureAreAlertedOnce();
    void alarmInTheTrayIsNotToldAgainWhenTheWindowShows();

private:
    void setProfile(const QString &key, const QString &value);
    void loadShown();
    QLabel *label(const char *name) const
    {
        return tests::childNamed<QLabel>(m_window.get(), name);
    }

    std::unique_ptr<frmCountdown> m_window;
};

void TestAccessibility::initTestCase()
{
    // The test installs its handler before switching accessibility on, so that events sent from
    // the moment it is active go to `hear`.
    QPlatformAccessibility *platform
        = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    QAccessible::installUpdateHandler(&hear);
    platform->setActive(true);
    // Without an active state, Qt builds no accessible interfaces and sends no events.
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::init()
{
    setUpHome();
    m_platform->clock.set(Now);
    // Each test starts with assistive tools off and with nothing heard yet.
    AssistiveTools::instance().setOn(false);
    heard.clear();
}

void TestAccessibility::cleanup()
{
    // The window was built over the fakes, so it goes before `tearDownHome` releases them.
    m_window.reset();
    AssistiveTools::instance().setOn(false);
    tearDownHome();
}

void TestAccessibility::setProfile(const QString &key, const QString &value)
{
    // Writes one value into the fake store's backing, under the section "Timer_0".
    m_platform->backing.values.insert({QStringLiteral("Timer_0"), key}, value);
}

void TestAccessibility::loadShown()
{
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    // A no-op in place of the context menu, so no menu is opened while a test runs.
    m_window->popupMenu = [](QMenu *, const QPoint &) {};
    m_window->Form_Load();
    QVERIFY(m_window->isVisible());
    // Focus and Tab tests need an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestAccessibility::everyShowingControlHasANameAndATellingRole_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window counting") << u"main"_qs;
    QTest::newRow("main window with the alarm") << u"alarm"_qs;
    QTest::newRow("options dialog") << u"options"_qs;
    QTest::newRow("About box") << u"about"_qs;
}

void TestAccessibility::everyShowingControlHasANameAndATellingRole()
{
    QFETCH(QString, window);
    // The alarm row sets its date 60 seconds before the clock so the alarm is already up. The
    // other rows count down 3 days and 5 seconds.
    if (window == u"alarm"_qs) {
        setProfile(QStringLiteral("AlarmText"), QStringLiteral("Zeit für Tee, Ёжик!"));
        setProfile(QStringLiteral("DateThen"), dateIn(-60));
    } else {
        setProfile(QStringLiteral("DateThen"), dateIn(3 * 86400 + 5));
    }
    loadShown();
    // Called directly so the labels show the count at once, without waiting for the timer.
    m_window->tmrUpdate_Timer();

    QWidget *inspected = m_window.get();
    if (window == u"options"_qs) {
        m_window->mnuConfig_Click();
        inspected = m_window->optionsDialog();
    } else if (window == u"about"_qs) {
        m_window->mnuAbout_Click();
        inspected = m_window->aboutBox();
    }
    QVERIFY(inspected);
    // Only an exposed window has visibility states that the walk can rely on.
    QVERIFY(QTest::qWaitForWindowExposed(inspected));
    const QStringList problems = unnamedIn(inspected);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));

    if (window == u"alarm"_qs) {
        QAccessibleInterface *whoo = QAccessible::queryAccessibleInterface(label("lblWhoo"));
        QCOMPARE(whoo->text(QAccessible::Name), u"Zeit für Tee, Ёжик!"_qs);
        // The flashing pictures are decoration.
        for (int i = 0; i < 5; ++i) {
            // The five pictures, `imgWhoo0` to `imgWhoo4`, must be graphics with empty names.
            QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(
                tests::childNamed<QWidget>(m_window.get(), QStringLiteral("imgWhoo%1").arg(i)));
            QCOMPARE(picture->role(), QAccessible::Graphic);
            QVERIFY(picture->text(QAccessible::Name).isEmpty());
        }
    }
}

void TestAccessibility::messageBoxesAreNamed_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::newRow("OK") << false;
    QTest::newRow("Yes and No") << true;
}

void TestAccessibility::messageBoxesAreNamed()
{
    QFETCH(bool, yesNo);
    QStringList problems;
    QStringList buttons;
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::First, [&](QMessageBox *box) {
        problems = unnamedIn(box);
        for (QAbstractButton *button : box->buttons())
            buttons << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        // Closes either kind of box, so the wait inside `show` ends.
        box->done(QMessageBox::No);
    });
    QtMessageBoxes boxes;
    boxes.show(u"Überschreiben? Файл уже есть."_qs, u"Export"_qs,
        yesNo ? MessageButtons::YesNo : MessageButtons::OK);
    driver.stop();

    QCOMPARE(driver.answered(), 1);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));
    // Sorted so that the order of the buttons in the box does not matter.
    buttons.sort();
    const QStringList expected = yesNo ? QStringList {u"No"_qs, u"Yes"_qs} : QStringList {u"OK"_qs};
    QCOMPARE(buttons, expected);
}

void TestAccessibility::countReadsAsTheTimeLeftAtTheMomentAsked()
{
    // 90061 seconds is 1 day, 1 hour, 1 minute and 1 second; the four labels give it as 25 hours
    // (24 + 1), 1501 minutes (25 x 60 + 1), and 90061 seconds.
    setProfile(QStringLiteral("DateThen"), dateIn(86400 + 3600 + 60 + 1));
    loadShown();
    m_window->tmrUpdate_Timer();
    const QStringList expected {u"1 day,  1 hour,  1 minute,  1 second!"_qs,
        u"25 hours,  1 minute,  1 second!"_qs, u"1501 minutes,  1 second!"_qs,
        u"90061 seconds!"_qs};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *count = QAccessible::queryAccessibleInterface(
            label(QStringLiteral("lblTimer%1").arg(i).toLatin1().constData()));
        QCOMPARE(count->role(), QAccessible::StaticText);
        QCOMPARE(count->text(QAccessible::Name), expected[i]);
        QCOMPARE(count->text(QAccessible::Description), u"Time left"_qs);
    }
    // A second later the reader gets the new count, though nobody was told of it.
    m_platform->clock.advanceSeconds(1);
    // The name is read at the moment it is asked for, so it changes without any event being sent.
    m_window->tmrUpdate_Timer();
    QCOMPARE(QAccessible::queryAccessibleInterface(label("lblTimer3"))->text(QAccessible::Name),
        u"90060 seconds!"_qs);
}

void TestAccessibility::countJoinsTheTabOrderOnlyForAssistiveTools_data()
{
    QTest::addColumn<bool>("assistiveTools");
    QTest::addColumn<bool>("switchedOnLater");
    QTest::addColumn<QStringList>("reached");
    const QStringList buttons {u"cmdConfig"_qs, u"cmdExit"_qs};
    const QStringList all {u"cmdConfig"_qs, u"cmdExit"_qs, u"lblTimer0"_qs, u"lblTimer1"_qs,
        u"lblTimer2"_qs, u"lblTimer3"_qs};
    QTest::newRow("no screen reader: the buttons alone") << false << false << buttons;
    QTest::newRow("screen reader from the start") << true << false << all;
    QTest::newRow("screen reader started after the program") << true << true << all;
}

void TestAccessibility::countJoinsTheTabOrderOnlyForAssistiveTools()
{
    QFETCH(bool, assistiveTools);
    QFETCH(bool, switchedOnLater);
    QFETCH(QStringList, reached);

    setProfile(QStringLiteral("DateThen"), dateIn(600));
    // When the tools are switched on later, they start off here and are turned on after loading.
    AssistiveTools::instance().setOn(assistiveTools && !switchedOnLater);
    loadShown();
    m_window->tmrUpdate_Timer();
    if (switchedOnLater)
        AssistiveTools::instance().setOn(true);

    QStringList focused;
    // Twelve Tabs go round six controls at least twice. Each distinct focused name is collected
    // and then sorted, so the Tab order itself is not checked.
    for (int i = 0; i < 12; ++i) {
        // Keys go to the window itself while nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(),
            Qt::Key_Tab);
        if (QWidget *now = QApplication::focusWidget(); now && !focused.contains(now->objectName()))
            focused << now->objectName();
    }
    focused.sort();
    QCOMPARE(focused, reached);

    if (assistiveTools) {
        // A reader that reaches the count hears the time left, and whoever looks on sees where
        // it is.
        const QImage unfocused = label("lblTimer2")->grab().toImage();
        // A focused count must look different from an unfocused one.
        label("lblTimer2")->setFocus(Qt::TabFocusReason);
        QVERIFY(label("lblTimer2")->grab().toImage() != unfocused);
        QAccessibleInterface *focusedCount
            = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        // The clock has not moved, so the 600 seconds set above read as 10 minutes.
        QCOMPARE(focusedCount->text(QAccessible::Name), u"10 minutes,  0 seconds!"_qs);
        QVERIFY(focusedCount->state().focused);
    }
}

void TestAccessibility::focusedCountIsToldEachMinuteNotEachSecond()
{
    setProfile(QStringLiteral("DateThen"), dateIn(2 * 3600 + 30));
    AssistiveTools::instance().setOn(true);
    loadShown();
    m_window->tmrUpdate_Timer();
    // Cleared after focusing, so the focus events themselves are not counted.
    label("lblTimer1")->setFocus(Qt::TabFocusReason);
    QVERIFY(label("lblTimer1")->hasFocus());
    heard.clear();

    // Three minutes, second by second.
    for (int second = 0; second < 180; ++second) {
        // 180 one-second steps cross three minute marks, giving three name changes on the focused
        // count and none on the unfocused ones.
        m_platform->clock.advanceSeconds(1);
        m_window->tmrUpdate_Timer();
    }
    QCOMPARE(countHeard(QAccessible::NameChanged, u"lblTimer1"_qs), 3);
    for (const char *quiet : {"lblTimer0", "lblTimer2", "lblTimer3"})
        QCOMPARE(countHeard(QAccessible::NameChanged, QString::fromLatin1(quiet)), 0);
    // 2 hours 30 seconds less 180 seconds leaves 1 hour, 57 minutes and 30 seconds.
    QCOMPARE(QAccessible::queryAccessibleInterface(label("lblTimer1"))->text(QAccessible::Name),
        u"1 hour,  57 minutes,  30 seconds!"_qs);
}

void TestAccessibility::alarmAndTheReturnToConfigureAreAlertedOnce()
{
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Ça y est — время!"));
    setProfile(QStringLiteral("DateThen"), dateIn(5));
    loadShown();
    // Five seconds before the alarm, no alert has been sent.
    m_window->tmrUpdate_Timer();
    QVERIFY(alerts().isEmpty());

    m_platform->clock.advanceSeconds(5);
    m_window->tmrUpdate_Timer();
    QCOMPARE(alerts().size(), 1);
    // The alert carries the alarm text, outside ASCII, as its name.
    QCOMPARE(alerts().constFirst().name, u"Ça y est — время!"_qs);

    // Each activation raises the alarm again; it was told already.
    for (int i = 0; i < 3; ++i) {
        // Repeating activation, update and flash three times must not alert again.
        m_window->Form_Activate();
        m_window->tmrUpdate_Timer();
        m_window->tmrFlash_Timer();
    }
    QCOMPARE(alerts().size(), 1);

    auto *config = tests::childNamed<QPushButton>(m_window.get(), "cmdConfig");
    QCOMPARE(config->text(), u"&Reset"_qs);
    config->setFocus(Qt::TabFocusReason);
    // Space on the focused button clicks it, which turns Reset back into Configure.
    QTest::keyClick(config, Qt::Key_Space);
    QCOMPARE(config->text(), u"&Configure"_qs);
    QCOMPARE(alerts().size(), 2);
    // The second alert is named without the mnemonic ampersand.
    QCOMPARE(alerts().constLast().name, u"Configure"_qs);

    m_window->Form_Activate();
    m_window->tmrUpdate_Timer();
    QCOMPARE(alerts().size(), 2);
}

void TestAccessibility::alarmInTheTrayIsNotToldAgainWhenTheWindowShows()
{
    setProfile(QStringLiteral("AlarmText"), QStringLiteral("Pause café"));
    setProfile(QStringLiteral("DateThen"), dateIn(-1));
    // Startup set to "1" makes `Form_Load` leave the window hidden, as the next check confirms.
    m_platform->backing.values.insert({keys::Options, keys::Startup}, QStringLiteral("1"));
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    m_window->popupMenu = [](QMenu *, const QPoint &) {};
    m_window->Form_Load();
    QVERIFY(!m_window->isVisible());
    m_window->tmrUpdate_Timer();
    // The alarm is alerted once even while the window is hidden.
    QCOMPARE(alerts().size(), 1);

    m_window->RestoreMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->tmrUpdate_Timer();
    QCOMPARE(alerts().size(), 1);
    // Showing the window must not send a show event from any object whose name begins with
    // "announcer".
    QCOMPARE(countHeard(QAccessible::ObjectShow, u"announcer"_qs), 0);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
