// The options dialog on the offscreen platform, over a plain main window, with
// the settings store in memory, a fixed clock and recorded message boxes.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "platform/Twips.h"
#include "ui/options/frmOptions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

using Values = QMap<fakes::MemoryBacking::Key, QString>;

/// The boxes that take free text, each with the key it is saved under: the one
/// table of the tests that type into each of them.
void addFreeTextRows()
{
    // Each row names a free-text box and the key, inside the active profile's section, that its
    // text is saved under. The date and interval boxes are left out because they are parsed rather
    // than saved as typed. Both typedBlanksTrimmedOnSave_data and otherWhiteSpaceKeptOnSave_data
    // call this, so a row added here is covered by both tests.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("txtTitlebar") << u"txtTitlebar"_s << u"TitlebarText"_s;
    QTest::newRow("txtTitle") << u"txtTitle"_s << u"TitleText"_s;
    QTest::newRow("txtAlarm") << u"txtAlarm"_s << u"AlarmText"_s;
}

// These are the exact texts of the dialog's error boxes, compared whole through message(), so the
// wording here must match the dialog's wording. The tests pair them with validationResult(): 1
// with the interval message, 2 with the format message and 3 with the range message.
const QString UpdateTimeMessage = u"Error with update time, enter a value between 0 and 30."_s;
const QString DateFormatMessage = u"Error with custom date, re-enter in the correct format."_s;
const QString DateRangeMessage = u"Error with custom date, maximum 68 years in the future."_s;

/// A store with two profiles and Timer_3 active, Startup on.
Values sampleStore()
{
    // Options/Timer points at Timer_3, so the dialog opens with the slider at 3. Timer_4 gives a
    // saved neighbour one step to the right, and Timer_5 is never saved. UpdateTime is in
    // milliseconds, so 2500 is shown as "2.5" in the interval box. Timer_3's date carries a time
    // while Timer_4's has only a day. Tests compare store() with a fresh sampleStore() to prove
    // that nothing was written.
    return {
        {{u"Options"_s, u"Startup"_s}, u"1"_s},
        {{u"Options"_s, u"Timer"_s}, u"Timer_3"_s},
        {{u"Timer_3"_s, u"TitlebarText"_s}, u"Holiday"_s},
        {{u"Timer_3"_s, u"TitleText"_s}, u"Time until the holiday"_s},
        {{u"Timer_3"_s, u"UpdateTime"_s}, u"2500"_s},
        {{u"Timer_3"_s, u"DateThen"_s}, u"12/13/2025 11:41:00 AM"_s},
        {{u"Timer_3"_s, u"AlarmText"_s}, u"Off we go!"_s},
        {{u"Timer_4"_s, u"TitlebarText"_s}, u"Launch"_s},
        {{u"Timer_4"_s, u"TitleText"_s}, u"Time until launch"_s},
        {{u"Timer_4"_s, u"UpdateTime"_s}, u"5000"_s},
        {{u"Timer_4"_s, u"DateThen"_s}, u"7/4/2026"_s},
        {{u"Timer_4"_s, u"AlarmText"_s}, u"Lift-off!"_s},
    };
}

/// A settings backing that logs every write with its keys in order, and refuses
/// a write that holds one key; a refused write stores nothing, as the real store.
class RecordingBacking final : public SettingsBacking
{
public:
    // A missing key gives nullopt rather than an empty string, so the dialog can tell an absent
    // value from one stored empty.
    std::optional<QString> value(const QString &section, const QString &key) const override
    {
        const auto it = values.constFind({section, key});
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    // A single write goes through setValues, so it is logged as its own one-key entry in attempts
    // and refused under the same rule as a batch.
    bool setValue(const QString &section, const QString &key, const QString &value) override
    {
        return setValues({{section, key, value}});
    }
    // Every entry's "section/key" is logged before anything is decided, so a refused write still
    // shows its keys and their order. Refusal is all or nothing: if any entry's key equals
    // failingKey, none of the entries are inserted and false is returned.
    bool setValues(const QList<SettingsEntry> &entries) override
    {
        QStringList keys;
        for (const SettingsEntry &entry : entries)
            keys.append(entry.section + u'/' + entry.key);
        attempts.append(keys);
        if (std::any_of(entries.begin(), entries.end(),
                [this](const SettingsEntry &entry) { return entry.key == failingKey; }))
            return false;
        for (const SettingsEntry &entry : entries)
            values.insert({entry.section, entry.key}, entry.value);
        return true;
    }

    // Stored values keyed by (section, key), the same shape as the fixture's store, so a test
    // could compare them with sampleStore().
    Values values;
    /// The keys of each write.
    QList<QStringList> attempts;
    // Only the key name is matched, in any section. For example, "TitleText" refuses a batch that
    // holds Timer_1/TitleText.
    QString failingKey;
};

/// The dialog's five boxes, by name, in the order of the profile keys.
QStringList boxTexts(const QWidget *dialog)
{
    // The order is titlebar, title, interval, date, alarm, which is the order of the profile keys
    // and not the tab order. Expected lists in the tests follow this order.
    QStringList texts;
    for (const char *name : {"txtTitlebar", "txtTitle", "txtUpdate", "txtDate", "txtAlarm"})
        texts.append(dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->text());
    return texts;
}

/// What becomes of the main window between the dialog's opening and its closing.
enum class MainWindowFate { Stays, GoneBeforeClosing, None };

} // namespace

// Registers the enum with the meta-type system so mainWindowFates_data can use it as a QTest data
// column.
Q_DECLARE_METATYPE(MainWindowFate)

class TestOptions : public QObject, private tests::OptionsDialogFixture
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and before each row of a data-driven one, so
    // every test starts from a newly set-up dialog fixture.
    void init();
    // Runs after each test function or data row, so a dialog left open by a test is torn down
    // before the next one starts.
    void cleanup();

    // QtTest runs these private slots in the order they are declared. None of them relies on state
    // left by an earlier one, because init and cleanup surround each.
    void windowIsAFixedToolWindow();
    // A slot named X_data supplies the rows for X. QtTest runs X once per row, and X reads the
    // row's columns with QFETCH.
    void controls_data();
    void controls();
    void tabOrder();
    void labelsNameTheirBoxes();
    void accessKeysPressButtons();

    void openingFillsBoxesAndActiveSettings();
    void openingAnEmptyStoreShowsTheDialogDefaults();
    void openingToleratesOddStoredValues_data();
    void openingToleratesOddStoredValues();
    void openingKeepsATargetBeyond68Years();
    void longStoredTextsAreShownWhole();
    void typingIsLimited_data();
    void typingIsLimited();
    void pastingKeepsWhatFits();
    void limitHoldsForEveryWayOfTyping_data();
    void limitHoldsForEveryWayOfTyping();

    void intervalAccepted_data();
    void intervalAccepted();
    void inputRejected_data();
    void inputRejected();
    void dateBeyond68Years_data();
    void dateBeyond68Years();
    void dateSavedNormalised_data();
    void dateSavedNormalised();
    void dateInTheUsersLocale_data();
    void dateInTheUsersLocale();
    void saveWritesEveryValue();
    void saveSequenceIsOneWriteInOrder();
    void typedBlanksTrimmedOnSave_data();
    void typedBlanksTrimmedOnSave();
    void otherWhiteSpaceKeptOnSave_data();
    void otherWhiteSpaceKeptOnSave();

    void sliderMoveLoadsThatProfile();
    void sliderMoveThenApplySavesIntoThatProfile();
    void sliderMoveThenCancelSavesNothing();
    void sliderPositionFromCodeIsNoMove();
    void profileBeyondTheTenShowsByItsLastDigit();

    void defaultThenCancel();
    void closingWithoutOKCountsWhatIsSaved_data();
    void closingWithoutOKCountsWhatIsSaved();
    void outsideChangeOfTheTarget_data();
    void outsideChangeOfTheTarget();
    void escapePressesDefault_data();
    void escapePressesDefault();
    void enterPressesNothing_data();
    void enterPressesNothing();
    void enterPressesAFocusedButton();

    void editAndImportOnOpening_data();
    void editAndImportOnOpening();
    void exportEnablesEditAndImport();
    void declinedExportLeavesThemDisabled();
    void importRefreshesTheDialog();

    void mainWindowBlockedWhileLoaded_data();
    void mainWindowBlockedWhileLoaded();
    void mainWindowFates_data();
    void mainWindowFates();
    void okWithAnErrorStaysOpen();
    void destroyingTheDialogFreesTheMainWindow();
    void failingStoreOnApply();
    void failingStoreOnOkKeepsTheDialogOpen();

private:
    // These helpers look up the dialog's controls by object name through the fixture's find. They
    // return a typed pointer so a test can call the control's own methods.
    QLineEdit *box(const char *name) const { return find<QLineEdit>(name); }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QSlider *slider() const { return find<QSlider>("sldTimer"); }
    /// The messages shown so far, as "title [buttons] text".
    QStringList shown() const;
    // Builds the same string that shown() produces for an OK-only box. For example,
    // message("Error!", UpdateTimeMessage) gives "Error! [OK] Error with update time, …".
    static QString message(const QString &title, const QString &text)
    {
        return title + u" [OK] "_s + text;
    }
    // A reference to the fake backing's map. Assigning sampleStore() before openDialog() seeds
    // what the dialog reads, and reading it afterwards shows what the dialog wrote.
    Values &store() const { return m_platform->backing.values; }
    // "<absent>" marks a key that was never written, so a test can tell it apart from a key that
    // was saved empty.
    QString stored(const QString &section, const QString &key) const
    {
        return store().value({section, key}, u"<absent>"_s);
    }
    // Waits for the dialog object to be gone, not just hidden.
    void closeDialog();
};

// Builds the fake platform, the main window and the settings store that each test opens the dialog
// over.
void TestOptions::init()
{
    setUpDialog();
}

// Undoes setUpDialog, including any dialog a test left open.
void TestOptions::cleanup()
{
    tearDownDialog();
}

// The messages are listed in the order they were shown. Any box whose buttons are not OK alone is
// written as "YesNo", which is the only other kind the tests expect.
QStringList TestOptions::shown() const
{
    QStringList texts;
    for (const auto &box : m_platform->messages.shown) {
        const QString buttons = box.buttons == MessageButtons::OK ? u"OK"_s : u"YesNo"_s;
        texts.append(box.title + u" ["_s + buttons + u"] "_s + box.text);
    }
    return texts;
}

// The dialog deletes itself on close, and that deletion is deferred. QTRY_VERIFY therefore keeps
// processing events, for up to its default timeout, until m_dialog reads as null.
void TestOptions::closeDialog()
{
    QTRY_VERIFY(m_dialog.isNull());
}

// --- The window and its controls -------------------------------------------

void TestOptions::windowIsAFixedToolWindow()
{
    // Checks the window's title, owner, modality, tool type, close-only title bar and fixed size.
    openDialog();
    QCOMPARE(m_dialog->windowTitle(), u"Options"_s);
    QVERIFY(m_dialog->isWindow());
    // A window of its own that belongs to the main window and is modal to it alone.
    QCOMPARE(m_dialog->parentWidget(), m_mainWindow.get());
    QCOMPARE(m_dialog->windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    QCOMPARE(m_dialog->windowType(), Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The designed client area, given in twips, converted through TwipsRect. Setting the size,
    // minimum and maximum all to this value makes the window impossible to resize.
    const QSize client = TwipsRect(0, 0, 4815, 3825).size();
    QCOMPARE(m_dialog->size(), client);
    QCOMPARE(m_dialog->minimumSize(), client);
    QCOMPARE(m_dialog->maximumSize(), client);
    // This attribute is why closeDialog() waits for m_dialog to become null rather than checking
    // visibility.
    QVERIFY(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
}

// Columns: object name, visible caption (empty for boxes and the slider), tooltip, and designed
// rectangle in twips as left, top, width and height. Each label shares its box's tooltip. An "&"
// in a caption marks its access key.
void TestOptions::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("twips");

    const QString titlebarTip = u"Form titlebar text.  Max 255 characters."_s;
    const QString titleTip = u"Form title text.  Max 255 characters."_s;
    const QString dateTip = u"A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from "
                            u"now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30"_s;
    const QString alarmTip = u"Celebration text for when it hits zero.  Max 255 characters."_s;
    const QString updateTip = u"A number of seconds between countdown updates.  0 to 30 seconds."_s;

    // The slider has no caption, only a tooltip.
    QTest::newRow("sldTimer") << u"sldTimer"_s << QString() << u"Pick a timer, any timer."_s
                              << QRect(360, 600, 4095, 315);
    QTest::newRow("lblTitlebar") << u"lblTitlebar"_s << u"Titlebar Text:"_s << titlebarTip
                                 << QRect(480, 1080, 1215, 255);
    QTest::newRow("txtTitlebar") << u"txtTitlebar"_s << QString() << titlebarTip
                                 << QRect(1800, 1080, 2655, 285);
    QTest::newRow("lblTitle") << u"lblTitle"_s << u"Form Title:"_s << titleTip
                              << QRect(480, 1440, 1215, 255);
    QTest::newRow("txtTitle") << u"txtTitle"_s << QString() << titleTip
                              << QRect(1800, 1440, 2655, 285);
    QTest::newRow("lblDate") << u"lblDate"_s << u"Custom Date:"_s << dateTip
                             << QRect(480, 1800, 1215, 255);
    QTest::newRow("txtDate") << u"txtDate"_s << QString() << dateTip
                             << QRect(1800, 1800, 2655, 285);
    QTest::newRow("lblAlarm") << u"lblAlarm"_s << u"Alarm Message:"_s << alarmTip
                              << QRect(480, 2160, 1215, 255);
    QTest::newRow("txtAlarm") << u"txtAlarm"_s << QString() << alarmTip
                              << QRect(1800, 2160, 2655, 285);
    QTest::newRow("lblUpdate") << u"lblUpdate"_s << u"Update Interval (s):"_s << updateTip
                               << QRect(240, 2520, 1455, 255);
    QTest::newRow("txtUpdate") << u"txtUpdate"_s << QString() << updateTip
                               << QRect(1800, 2520, 495, 285);
    // The trailing blank is part of the caption. Its accessible name, checked in
    // labelsNameTheirBoxes, is written without it.
    QTest::newRow("chkStart") << u"chkStart"_s << u"Start in tray? "_s << QString()
                              << QRect(3240, 2520, 1215, 255);
    QTest::newRow("cmdDefault") << u"cmdDefault"_s << u"&Default"_s << QString()
                                << QRect(780, 3000, 735, 255);
    QTest::newRow("cmdCancel") << u"cmdCancel"_s << u"&Cancel"_s << QString()
                               << QRect(1620, 3000, 735, 255);
    QTest::newRow("cmdOK") << u"cmdOK"_s << u"&OK"_s << QString() << QRect(2460, 3000, 735, 255);
    QTest::newRow("cmdApply") << u"cmdApply"_s << u"&Apply"_s << QString()
                              << QRect(3300, 3000, 735, 255);
    QTest::newRow("cmdExport") << u"cmdExport"_s << u"&Export"_s << QString()
                               << QRect(1200, 3360, 735, 255);
    QTest::newRow("cmdEdit") << u"cmdEdit"_s << u"E&dit"_s << QString()
                             << QRect(2040, 3360, 735, 255);
    QTest::newRow("cmdImport") << u"cmdImport"_s << u"&Import"_s << QString()
                               << QRect(2880, 3360, 735, 255);
    // The heading is the only label that is centred, so its geometry must match the design
    // exactly.
    QTest::newRow("lblOptions") << u"lblOptions"_s << u"Options:"_s << QString()
                                << QRect(1860, 120, 1215, 375);
}

// Checks one control per row: tooltip, geometry converted from twips, caption, and for labels
// their alignment and background.
void TestOptions::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QRect, twips);

    openDialog();
    auto *control = m_dialog->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->toolTip(), tip);
    // The row's twips rectangle converted to pixels the same way the dialog converts its design.
    const QRect designed = TwipsRect(twips.left(), twips.top(), twips.width(), twips.height());
    // The right-aligned controls are every label except lblOptions, plus chkStart. For example,
    // lblTitlebar and chkStart are right-aligned, while lblOptions and txtTitlebar are not.
    const bool rightAligned
        = name.startsWith(u"lbl"_s) ? name != u"lblOptions"_s : name == u"chkStart"_s;
    if (rightAligned) {
        // A caption wider than its place in this desktop's font grows to the left: its right
        // edge, top and height stay, and the whole caption is shown.
        QCOMPARE(control->geometry().right(), designed.right());
        QCOMPARE(control->geometry().top(), designed.top());
        QCOMPARE(control->geometry().height(), designed.height());
        QVERIFY(control->geometry().left() <= designed.left());
        QVERIFY(control->geometry().left() >= 0);
        // Where the control sets its caption: a label in its contents, a check box beside its box.
        QRect captionPlace = control->contentsRect();
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            captionPlace = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        }
        // Both QLabel and QCheckBox expose a "text" property, so one read covers either kind. If
        // the full caption's advance fits the caption area, no part of it is clipped.
        const QString shown = control->property("text").toString();
        QVERIFY2(control->fontMetrics().horizontalAdvance(shown) <= captionPlace.width(),
            qPrintable(u"%1 needs %2 px, has %3"_s.arg(name)
                           .arg(control->fontMetrics().horizontalAdvance(shown))
                           .arg(captionPlace.width())));
    } else {
        // Controls that do not grow, such as boxes, buttons, the slider and the heading, must sit
        // exactly on their designed rectangle.
        QCOMPARE(control->geometry(), designed);
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), caption);
        const Qt::Alignment expected = name == u"lblOptions"_s ? Qt::AlignHCenter : Qt::AlignRight;
        // Vertical flags are masked off, so only the horizontal choice is checked: centred for the
        // heading, right for the other labels.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, expected);
        QVERIFY(!label->autoFillBackground());
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // The caption is compared with its "&", so the access key is part of what is checked.
        QCOMPARE(button->text(), caption);
    }
}

// Walks the focus chain from the slider and keeps only widgets that accept Tab focus, so labels in
// the chain are skipped.
void TestOptions::tabOrder()
{
    openDialog();
    const QStringList expected {u"sldTimer"_s, u"txtTitlebar"_s, u"txtTitle"_s, u"txtDate"_s,
        u"txtAlarm"_s, u"txtUpdate"_s, u"chkStart"_s, u"cmdDefault"_s, u"cmdCancel"_s, u"cmdOK"_s,
        u"cmdApply"_s, u"cmdExport"_s, u"cmdEdit"_s, u"cmdImport"_s};
    QStringList order;
    QWidget *widget = slider();
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != slider() && order.size() <= expected.size());
    QCOMPARE(order, expected);
}

// Each label's buddy is its box, so the label's access key moves focus to that box. The box's
// accessible name is the label's caption, colon included, and the label itself has no accessible
// name.
void TestOptions::labelsNameTheirBoxes()
{
    openDialog();
    const QList<QPair<const char *, const char *>> pairs {{"lblTitlebar", "txtTitlebar"},
        {"lblTitle", "txtTitle"}, {"lblDate", "txtDate"}, {"lblAlarm", "txtAlarm"},
        {"lblUpdate", "txtUpdate"}};
    for (const auto &[labelName, boxName] : pairs) {
        auto *label = find<QLabel>(labelName);
        QCOMPARE(label->buddy(), box(boxName));
        QCOMPARE(box(boxName)->accessibleName(), label->text());
        QVERIFY(label->accessibleName().isEmpty());
    }
    QCOMPARE(find<QCheckBox>("chkStart")->accessibleName(), u"Start in tray?"_s);
    QVERIFY(!slider()->accessibleName().isEmpty());
    // Right-to-left places the box after the caption, which matches the right alignment that
    // controls() checks for chkStart.
    QCOMPARE(find<QCheckBox>("chkStart")->layoutDirection(), Qt::RightToLeft);
}

// Alt shortcuts only reach an active window, hence the wait. Alt+A matches "&Apply". The key goes
// to the focused title box, not to the button, so the window's shortcut handling is what is
// tested.
void TestOptions::accessKeysPressButtons()
{
    openDialog();
    m_dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    box("txtTitle")->setFocus();
    box("txtTitle")->setText(u"Typed"_s);
    QTest::keyClick(m_dialog->focusWidget(), Qt::Key_A, Qt::AltModifier);
    // An access key animates the click, which lands a moment later.
    QTRY_COMPARE(stored(u"Timer_0"_s, u"TitleText"_s), u"Typed"_s);
}

// --- Opening ----------------------------------------------------------------

void TestOptions::openingFillsBoxesAndActiveSettings()
{
    // DateThen is preset so the test can show that opening leaves it alone, while TargetDate is
    // loaded from the store.
    store() = sampleStore();
    modGlobal::ActiveSettings.DateThen = 12345;
    openDialog();

    // The stored 2500 ms appears as "2.5" seconds. The date is shown as stored, because the
    // default locale is C.
    QCOMPARE(boxTexts(m_dialog),
        (QStringList {u"Holiday"_s, u"Time until the holiday"_s, u"2.5"_s,
            u"12/13/2025 11:41:00 AM"_s, u"Off we go!"_s}));
    QCOMPARE(slider()->value(), 3);
    QVERIFY(find<QCheckBox>("chkStart")->isChecked());

    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(int(active.Startup), 1);
    QCOMPARE(active.TimerSection, u"Timer_3"_s);
    QCOMPARE(active.TitlebarText, u"Holiday"_s);
    QCOMPARE(active.TitleText, u"Time until the holiday"_s);
    QCOMPARE(active.UpdateTime, 2500);
    QCOMPARE(active.TargetDate, SerialFromParts(2025, 12, 13, 11, 41, 0));
    QCOMPARE(active.AlarmText, u"Off we go!"_s);
    QCOMPARE(active.DateThen, 12345.0);
    // Opening reads from the store but never writes to it.
    QCOMPARE(m_platform->backing.writes, 0);
}

// With nothing stored, the boxes hold the dialog's defaults. The interval of 1000 ms shows as "1".
// Timer_0 becomes the active profile, and the store stays empty.
void TestOptions::openingAnEmptyStoreShowsTheDialogDefaults()
{
    openDialog();
    QCOMPARE(boxTexts(m_dialog),
        (QStringList {u"Default Timer!"_s, u"Time until default timer expires!"_s, u"1"_s,
            u"1/1/2038"_s, u"Whoohoo!  Default timer expired!!!"_s}));
    QCOMPARE(slider()->value(), 0);
    QVERIFY(!find<QCheckBox>("chkStart")->isChecked());
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Default Timer!"_s);
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_0"_s);
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, 1000);
    QVERIFY(store().isEmpty());
    // Filled boxes show their texts from the beginning, not scrolled to their ends.
    for (const char *name : {"txtTitlebar", "txtTitle", "txtUpdate", "txtDate", "txtAlarm"})
        QCOMPARE(find<QLineEdit>(name)->cursorPosition(), 0);
}

// Each row stores one odd value, then names the control it reaches and what that control must
// show. Unusable values fall back to the default rather than failing to open.
void TestOptions::openingToleratesOddStoredValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shows");

    const QString options = u"Options"_s;
    const QString timer0 = u"Timer_0"_s;
    // Only a last ASCII digit picks a slider position. "Custom", an empty value and an
    // Arabic-Indic digit three all leave the slider at 0.
    QTest::newRow("Timer without a last digit")
        << options << u"Timer"_s << u"Custom"_s << u"sldTimer"_s << u"0"_s;
    QTest::newRow("Timer empty") << options << u"Timer"_s << QString() << u"sldTimer"_s << u"0"_s;
    QTest::newRow("Timer ending in a non-Latin digit")
        << options << u"Timer"_s << u"Timer_\u0663"_s << u"sldTimer"_s << u"0"_s;
    // Only "1" checks the box. "2" and "yes" leave it unchecked.
    QTest::newRow("Startup 1") << options << u"Startup"_s << u"1"_s << u"chkStart"_s
                               << u"checked"_s;
    QTest::newRow("Startup 2") << options << u"Startup"_s << u"2"_s << u"chkStart"_s
                               << u"unchecked"_s;
    QTest::newRow("Startup not a number")
        << options << u"Startup"_s << u"yes"_s << u"chkStart"_s << u"unchecked"_s;
    // A stored fraction of a millisecond does not reach the box, so 2500.9 shows the same "2.5" as
    // 2500.
    QTest::newRow("UpdateTime with a fraction")
        << timer0 << u"UpdateTime"_s << u"2500.9"_s << u"txtUpdate"_s << u"2.5"_s;
    QTest::newRow("UpdateTime 0") << timer0 << u"UpdateTime"_s << u"0"_s << u"txtUpdate"_s
                                  << u"0"_s;
    QTest::newRow("UpdateTime not a number")
        << timer0 << u"UpdateTime"_s << u"soon"_s << u"txtUpdate"_s << u"1"_s;
    // 99999999999 does not fit in 32 bits, and 1e400 is beyond a double. Both are treated as
    // unreadable and show the default of 1 second.
    QTest::newRow("UpdateTime beyond 32 bits")
        << timer0 << u"UpdateTime"_s << u"99999999999"_s << u"txtUpdate"_s << u"1"_s;
    QTest::newRow("UpdateTime huge exponent")
        << timer0 << u"UpdateTime"_s << u"1e400"_s << u"txtUpdate"_s << u"1"_s;
    QTest::newRow("DateThen not a date")
        << timer0 << u"DateThen"_s << u"someday"_s << u"txtDate"_s << u"1/1/2038"_s;
    // A three-digit year is not read as a date, so the default target is shown. This is the same
    // rule the Apply check uses.
    QTest::newRow("DateThen with a three-digit year")
        << timer0 << u"DateThen"_s << u"1/1/203"_s << u"txtDate"_s << u"1/1/2038"_s;
    QTest::newRow("DateThen binary")
        << timer0 << u"DateThen"_s << u"\0\x01\xff"_s << u"txtDate"_s << u"1/1/2038"_s;
    // An empty stored title is a value and is shown empty; it is not replaced by the default text.
    QTest::newRow("TitleText empty is not absent")
        << timer0 << u"TitleText"_s << QString() << u"txtTitle"_s << QString();
    QTest::newRow("AlarmText with control characters")
        << timer0 << u"AlarmText"_s << u"a\tb\x01"_s << u"txtAlarm"_s << u"a\tb\x01"_s;
}

// Reads the row's control as whichever kind it is. A slider's value is compared as a decimal
// string.
void TestOptions::openingToleratesOddStoredValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, control);
    QFETCH(QString, shows);

    store().insert({section, key}, value);
    openDialog();
    QWidget *widget = m_dialog->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), shows);
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        QCOMPARE(check->isChecked() ? u"checked"_s : u"unchecked"_s, shows);
    else
        QCOMPARE(QString::number(qobject_cast<QSlider *>(widget)->value()), shows);
    QCOMPARE(m_platform->backing.writes, 0);
}

// 2100 is beyond the 68-year span counted from the test clock, yet opening keeps it unchanged.
// Only Apply or OK checks the range, as dateBeyond68Years shows.
void TestOptions::openingKeepsATargetBeyond68Years()
{
    store().insert({u"Timer_0"_s, u"DateThen"_s}, u"1/1/2100"_s);
    openDialog();
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, SerialFromParts(2100, 1, 1));
    QCOMPARE(box("txtDate")->text(), u"1/1/2100"_s);
}

// The box shows the whole stored text even though typing is limited to 255 characters.
void TestOptions::longStoredTextsAreShownWhole()
{
    // Longer than both the typing limit and QLineEdit's own default limit of 32767.
    const QString title(40000, u'x');
    store().insert({u"Timer_0"_s, u"TitleText"_s}, title);
    openDialog();
    QCOMPARE(box("txtTitle")->text(), title);

    // Typing cannot make it longer; deleting still works.
    box("txtTitle")->setCursorPosition(int(title.size()));
    QTest::keyClick(box("txtTitle"), Qt::Key_Y);
    QCOMPARE(box("txtTitle")->text(), title);
    QTest::keyClick(box("txtTitle"), Qt::Key_Backspace);
    QCOMPARE(box("txtTitle")->text().size(), title.size() - 1);

    // Apply saves the 39999 characters as they are, so saving does not cut a text down to the
    // typing limit.
    button("cmdApply")->click();
    QCOMPARE(stored(u"Timer_0"_s, u"TitleText"_s), title.left(title.size() - 1));
}

// The limits: 255 for free text; 22 for the date, the length of "12/31/2037 11:59:59 PM"; and 2
// for the interval, enough for "30".
void TestOptions::typingIsLimited_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("txtTitlebar") << u"txtTitlebar"_s << 255;
    QTest::newRow("txtTitle") << u"txtTitle"_s << 255;
    QTest::newRow("txtDate") << u"txtDate"_s << 22;
    QTest::newRow("txtAlarm") << u"txtAlarm"_s << 255;
    QTest::newRow("txtUpdate") << u"txtUpdate"_s << 2;
}

// Types three sevens more than the limit. A digit is accepted by every box, including the
// interval, so only the first limit characters may remain.
void TestOptions::typingIsLimited()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    openDialog();
    auto *edit = m_dialog->findChild<QLineEdit *>(name);
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, QString(limit + 3, u'7'));
    QCOMPARE(edit->text(), QString(limit, u'7'));
}

// "ab" with the cursor after "a" leaves 253 free characters. Of the 300 inserted, 253 are kept
// before "b", and the cursor ends at 1 + 253 = 254.
void TestOptions::pastingKeepsWhatFits()
{
    openDialog();
    auto *edit = box("txtTitle");
    edit->setText(u"ab"_s);
    edit->setCursorPosition(1);
    // QLineEdit::paste() ends in insert(), which counts as the user's edit.
    edit->insert(QString(300, u'p'));
    QCOMPARE(edit->text(), u"a"_s + QString(253, u'p') + u"b"_s);
    QCOMPARE(edit->cursorPosition(), 254);
}

/// A text of `length` characters that never repeats one character twice in a row, so that
/// a box that drops or keeps every second key cannot look right by accident.
static QString variedText(qsizetype length)
{
    // A pool of 35 characters, cycled with i % 35. Each character differs from the one before,
    // including at the wrap from ")" back to "A". variedText(250) is therefore a prefix of
    // variedText(255).
    const QString pool = u"Abc-De fGhi.jKl,mNo;pQr!sTu?vWx(yZ)"_s;
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(pool.at(i % pool.size()));
    return text;
}

// Columns: box name, text set before typing, the steps, and the text expected after all steps.
void TestOptions::limitHoldsForEveryWayOfTyping_data()
{
    // Each step is "k:" keys typed one by one, "p:" a text pasted with Ctrl+V, "i:" a text
    // committed by an input method, "home" or "all" (select all) to move first.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    const QString full255 = variedText(255);
    const QString fullDate = u"12/31/2037 11:59:59 PM"_s;
    const QStringList digits {u"k:1234567890"_s};

    QTest::newRow("titlebar full, digits typed")
        << u"txtTitlebar"_s << full255 << digits << full255;
    QTest::newRow("title full, words typed")
        << u"txtTitle"_s << full255 << QStringList {u"k:Hello, world"_s} << full255;
    QTest::newRow("alarm full, digits typed at the start")
        << u"txtAlarm"_s << full255 << QStringList {u"home"_s, u"k:1234567890"_s} << full255;
    QTest::newRow("date full, digits typed") << u"txtDate"_s << fullDate << digits << fullDate;
    // The interval allows 2 characters: "1234567" keeps "12", and "3" followed by 0 and 5 keeps
    // "30".
    QTest::newRow("update empty, 1234567 typed")
        << u"txtUpdate"_s << QString() << QStringList {u"k:1234567"_s} << u"12"_s;
    QTest::newRow("update 3, then 0 and 5")
        << u"txtUpdate"_s << u"3"_s << QStringList {u"k:0"_s, u"k:5"_s} << u"30"_s;
    // Five free characters are left, so "1234567890" adds "12345".
    QTest::newRow("titlebar five short, digits typed")
        << u"txtTitlebar"_s << variedText(250) << digits << variedText(250) + u"12345"_s;
    // Two characters are left, so the pasted "xyz!" gives "xy" and the following "q" is refused.
    QTest::newRow("title two short, paste then a key")
        << u"txtTitle"_s << variedText(253) << QStringList {u"p:xyz!"_s, u"k:q"_s}
        << variedText(253) + u"xy"_s;
    // One character is left, so the commit "äöü" adds only "ä" and the later "ß" is refused.
    QTest::newRow("alarm one short, two input-method commits")
        << u"txtAlarm"_s << variedText(254) << QStringList {u"i:äöü"_s, u"i:ß"_s}
        << variedText(254) + u"ä"_s;
    // An empty date box keeps the first 22 characters of the commit, which is exactly fullDate.
    QTest::newRow("date empty, a long input-method commit")
        << u"txtDate"_s << QString() << QStringList {u"i:12/31/2037 11:59:59 PM extra"_s}
        << fullDate;
    // After "1", one character is left, so the pasted "52" adds "5" and the key "9" is refused.
    QTest::newRow("update 1, paste then keys")
        << u"txtUpdate"_s << u"1"_s << QStringList {u"p:52"_s, u"k:9"_s} << u"15"_s;
    QTest::newRow("title full, keys, paste and commit mixed")
        << u"txtTitle"_s << full255 << QStringList {u"k:ab"_s, u"p:cd"_s, u"i:ef"_s, u"k:gh"_s}
        << full255;
    // When everything is selected, typing replaces the selection, so the limit counts the new text
    // and not the text it replaces.
    QTest::newRow("titlebar full, all replaced by typing")
        << u"txtTitlebar"_s << full255 << QStringList {u"all"_s, u"k:New name"_s} << u"New name"_s;
    // The emoji takes two UTF-16 units, and there is room for one, so the whole commit is dropped
    // rather than half of it kept. The "x" that follows still fits.
    QTest::newRow("alarm one short, an emoji is not split")
        << u"txtAlarm"_s << variedText(254) << QStringList {u"i:\U0001F389"_s, u"k:x"_s}
        << variedText(254) + u"x"_s;
}

// Runs the row's steps against one box and checks the text it ends with, the last text it
// announced, and that its cursor stays within the text.
void TestOptions::limitHoldsForEveryWayOfTyping()
{
    QFETCH(QString, name);
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    openDialog();
    auto *edit = m_dialog->findChild<QLineEdit *>(name);
    QVERIFY(edit);
    edit->setText(start);
    edit->setFocus();
    // Whoever listens to the box must hear of the text it really holds.
    QString lastAnnounced = edit->text();
    // Records every textChanged, so the final check shows that listeners heard the kept text and
    // not a longer one.
    connect(edit, &QLineEdit::textChanged, this,
        [&lastAnnounced](const QString &text) { lastAnnounced = text; });
    for (const QString &step : steps) {
        // Drops the two-character "k:", "p:" or "i:" prefix. For "home" and "all" the result is
        // unused.
        const QString text = step.mid(2);
        if (step == u"home"_s) {
            QTest::keyClick(edit, Qt::Key_Home);
        } else if (step == u"all"_s) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        } else if (step.startsWith(u"k:"_s)) {
            QTest::keyClicks(edit, text);
        } else if (step.startsWith(u"p:"_s)) {
            // The clipboard plus Ctrl+V go through the box's own paste path.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(u"i:"_s)) {
            // A commit-only input method event, as an input method sends for finished text.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
    // Sizes and ends first: a 255-character text is cut short in a failure message.
    QCOMPARE(edit->text().size(), expected.size());
    QCOMPARE(edit->text().right(12), expected.right(12));
    QCOMPARE(edit->text(), expected);
    QCOMPARE(lastAnnounced, expected);
    // The cursor must not be left past the end of the shortened text.
    QVERIFY(edit->cursorPosition() <= edit->text().size());
}

// --- Validation and the save sequence ----------------------------------------

void TestOptions::intervalAccepted_data()
{
    // The value is typed in seconds and saved in milliseconds, with the fraction rounded down
    // before the range check. So "30.9" becomes 30 and passes, and "1.5" becomes 1000.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("30, the upper bound") << u"30"_s << u"30000"_s;
    QTest::newRow("0, the lower bound") << u"0"_s << u"0"_s;
    QTest::newRow("1.5 rounds down") << u"1.5"_s << u"1000"_s;
    QTest::newRow("30.9 rounds down") << u"30.9"_s << u"30000"_s;
    QTest::newRow("blanks around") << u" 7 "_s << u"7000"_s;
}

// setText bypasses the 2-character typing limit, so values such as " 7 " and "30.9" reach the
// Apply check.
void TestOptions::intervalAccepted()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    openDialog();
    box("txtUpdate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList());
    // A validation result of 0 means every check passed.
    QCOMPARE(int(m_dialog->validationResult()), 0);
    QCOMPARE(stored(u"Timer_0"_s, u"UpdateTime"_s), saved);
    QCOMPARE(QString::number(modGlobal::ActiveSettings.UpdateTime), saved);
    // Apply does not rewrite the box; the typed form stays as typed.
    QCOMPARE(box("txtUpdate")->text(), typed);
}

// Columns: the interval and date text set into the boxes, the expected validationResult(), and the
// message text. Result 1 goes with interval errors and 2 with date-format errors.
void TestOptions::inputRejected_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    const QString goodDate = u"1/1/2038"_s;
    QTest::newRow("interval 31") << u"31"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval -1") << u"-1"_s << goodDate << 1 << UpdateTimeMessage;
    // -0.5 rounds down to -1, which is below the lower bound of 0.
    QTest::newRow("interval -0.5 rounds down to -1")
        << u"-0.5"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval abc") << u"abc"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval lone minus") << u"-"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval empty") << QString() << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval blanks") << u"  "_s << goodDate << 1 << UpdateTimeMessage;
    // A comma is not read as a decimal separator, and an exponent form is not accepted.
    QTest::newRow("interval with a comma") << u"1,5"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("interval 1e9") << u"1e9"_s << goodDate << 1 << UpdateTimeMessage;
    QTest::newRow("date not a date") << u"1"_s << u"tomorrow"_s << 2 << DateFormatMessage;
    QTest::newRow("date empty") << u"1"_s << QString() << 2 << DateFormatMessage;
    // February 30 does not exist, so this is a format error and not a date moved on to March.
    QTest::newRow("date 2/30/2030") << u"1"_s << u"2/30/2030"_s << 2 << DateFormatMessage;
    // A year must have four digits; a short one is not taken as a year in
    // antiquity and then replaced by the 68-year rule.
    QTest::newRow("date with a three-digit year")
        << u"1"_s << u"1/1/203"_s << 2 << DateFormatMessage;
    QTest::newRow("date with a two-digit year and a time")
        << u"1"_s << u"12/13/01 11:41:00 AM"_s << 2 << DateFormatMessage;
    QTest::newRow("date with a five-digit year")
        << u"1"_s << u"7/4/20300"_s << 2 << DateFormatMessage;
    // When both boxes are wrong, only the date's message is shown and the result is 2.
    QTest::newRow("interval 31 and not a date") << u"31"_s << u"x"_s << 2 << DateFormatMessage;
}

// A rejected Apply saves nothing and leaves the running settings alone, including the title that
// was changed alongside the bad value. The dialog stays open, and the bad text stays in its box.
void TestOptions::inputRejected()
{
    QFETCH(QString, interval);
    QFETCH(QString, date);
    QFETCH(int, result);
    QFETCH(QString, text);

    store() = sampleStore();
    openDialog();
    const auto before = modGlobal::ActiveSettings;
    box("txtUpdate")->setText(interval);
    box("txtDate")->setText(date);
    box("txtTitle")->setText(u"Changed"_s);

    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList {message(u"Error!"_s, text)});
    QCOMPARE(int(m_dialog->validationResult()), result);
    QCOMPARE(store(), sampleStore());
    QCOMPARE(modGlobal::ActiveSettings.TitleText, before.TitleText);
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, before.UpdateTime);
    QCOMPARE(box("txtDate")->text(), date);
    QVERIFY(m_dialog->isVisible());
}

// typedDate is the serial date of the text as typed, which the test expects in DateThen after the
// range substitution.
void TestOptions::dateBeyond68Years_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("typedDate");
    // The clock stands at 15 March 2024, noon.
    QTest::newRow("69 years ahead") << u"3/15/2093"_s << SerialFromParts(2093, 3, 15);
    QTest::newRow("69 years behind") << u"3/15/1955"_s << SerialFromParts(1955, 3, 15);
    QTest::newRow("year 9999") << u"12/31/9999 11:59:59 PM"_s
                               << SerialFromParts(9999, 12, 31, 23, 59, 59);
}

// Apply replaces a target more than the span away with now plus MaxSpanSeconds. It reports result
// 3, puts that substitute in the box and makes it the running target, but saves nothing.
void TestOptions::dateBeyond68Years()
{
    QFETCH(QString, typed);
    QFETCH(double, typedDate);

    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();

    const SerialDate substitute = AddSeconds(CurrentDateTime(m_platform->clock), MaxSpanSeconds);
    // From the test clock in 2024, the substitute falls in 2092, so the span is about 68 years.
    QCOMPARE(YearOf(substitute), 2092);
    QCOMPARE(shown(), QStringList {message(u"Error!"_s, DateRangeMessage)});
    QCOMPARE(int(m_dialog->validationResult()), 3);
    QCOMPARE(box("txtDate")->text(), FormatDateText(substitute));
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, substitute);
    // DateThen keeps the date as typed, while TargetDate holds the substitute.
    QCOMPARE(modGlobal::ActiveSettings.DateThen, typedDate);
    QCOMPARE(m_platform->backing.writes, 0);

    // The substitute shown in the box passes on the next Apply.
    button("cmdApply")->click();
    // Still one message, so the substitute in the box raises no new error. It is saved as
    // formatted.
    QCOMPARE(shown().size(), 1);
    QCOMPARE(stored(u"Timer_0"_s, u"DateThen"_s), FormatDateText(substitute));
}

// A date is saved in its normal written form: midnight without a time, no leading zeros, no outer
// blanks. A date late in 2092, within the span, passes unchanged.
void TestOptions::dateSavedNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("midnight drops its time") << u"1/1/2038 12:00:00 AM"_s << u"1/1/2038"_s;
    QTest::newRow("leading zeros go") << u"01/05/2030 01:02:03 PM"_s << u"1/5/2030 1:02:03 PM"_s;
    QTest::newRow("blanks around") << u"  12/13/2001 11:41:00 AM "_s << u"12/13/2001 11:41:00 AM"_s;
    QTest::newRow("68 years ahead passes") << u"12/31/2092"_s << u"12/31/2092"_s;
}

// The store, TargetDate and DateThen all take the normalised form, while the box keeps the text as
// typed.
void TestOptions::dateSavedNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(stored(u"Timer_0"_s, u"DateThen"_s), saved);
    QCOMPARE(FormatDateText(modGlobal::ActiveSettings.TargetDate), saved);
    QCOMPARE(FormatDateText(modGlobal::ActiveSettings.DateThen), saved);
    QCOMPARE(box("txtDate")->text(), typed);
}

// Columns: the locale, Timer_3's stored date as the box first shows it, the text typed, the stored
// form, the box's text after Apply, and a word the tooltip must then contain.
void TestOptions::dateInTheUsersLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("shownBack");
    /// A piece of the tooltip once typed: the date understood, spelt out; empty where the
    /// tooltip stays as written.
    QTest::addColumn<QString>("spelt");

    QTest::newRow("German, typed day first")
        << u"de_DE"_s << u"13.12.2025 11:41"_s << u"24.12.2026 18:30"_s
        << u"12/24/2026 6:30:00 PM"_s << u"24.12.2026 18:30"_s << u"Dezember"_s;
    // Text in the written M/D/Y form is also read by a German user: 5/6/2026 means May 6 and is
    // shown back as "06.05.2026".
    QTest::newRow("German, typed as written: shown back in German")
        << u"de_DE"_s << u"13.12.2025 11:41"_s << u"5/6/2026"_s << u"5/6/2026"_s << u"06.05.2026"_s
        << u"Mai"_s;
    // French reads day first, so 5/6/2026 means June 5 and is saved in the written form as
    // "6/5/2026".
    QTest::newRow("French, 5/6 is the fifth of June")
        << u"fr_FR"_s << u"13/12/2025 11:41"_s << u"5/6/2026"_s << u"6/5/2026"_s << u"05/06/2026"_s
        << u"juin"_s;
    // A duration counts from the test clock, 1 January 2024 at noon, so "90m" gives 1:30 PM that
    // day.
    QTest::newRow("Russian, a duration")
        << u"ru_RU"_s << u"13.12.2025 11:41"_s << u"90m"_s << u"1/1/2024 1:30:00 PM"_s
        << u"01.01.2024 13:30"_s << u"января"_s;
    QTest::newRow("US English, as written")
        << u"en_US"_s << u"12/13/2025 11:41:00 AM"_s << u"5/6/2026"_s << u"5/6/2026"_s
        << u"5/6/2026"_s << QString();
}

/// The date box shows and reads the user's locale; the store keeps the written form.
void TestOptions::dateInTheUsersLocale()
{
    // Apply saves the date in the written M/D/Y form whatever the locale. The box shows it back in
    // the locale's form and, where it was read from the locale, spells it out in the tooltip.
    QFETCH(QString, locale);
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QString, shownBack);
    QFETCH(QString, spelt);

    QLocale::setDefault(QLocale(locale));
    // The guard restores the C locale even when a QCOMPARE returns from the function early, so
    // later tests do not read dates in this row's locale.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    m_platform->clock.set(QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::LocalTime));
    store() = sampleStore();
    openDialog();
    QCOMPARE(box("txtDate")->text(), opened);
    const QString writtenTip = box("txtDate")->toolTip();

    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(stored(u"Timer_3"_s, u"DateThen"_s), saved);
    QCOMPARE(box("txtDate")->text(), shownBack);
    if (spelt.isEmpty()) {
        QCOMPARE(box("txtDate")->toolTip(), writtenTip);
    } else {
        // A spelt-out tooltip keeps the written help text, which the label carries unchanged, as
        // its beginning.
        QVERIFY2(box("txtDate")->toolTip().startsWith(find<QLabel>("lblDate")->toolTip()),
            qPrintable(box("txtDate")->toolTip()));
        QVERIFY2(box("txtDate")->toolTip().contains(spelt), qPrintable(box("txtDate")->toolTip()));
    }
}

// Apply writes every value the dialog shows, converts the interval and the check box for the
// store, copies the same values into the running settings, and leaves the dialog open.
void TestOptions::saveWritesEveryValue()
{
    store() = sampleStore();
    openDialog();
    find<QCheckBox>("chkStart")->setChecked(false);
    box("txtTitlebar")->setText(u"Bar"_s);
    box("txtTitle")->setText(u"Title"_s);
    box("txtUpdate")->setText(u"12"_s);
    box("txtDate")->setText(u"6/1/2030 8:15:00 PM"_s);
    box("txtAlarm")->setText(u"Ding"_s);
    button("cmdApply")->click();

    QCOMPARE(shown(), QStringList());
    Values expected = sampleStore();
    // An unchecked box is saved as "0", and 12 seconds as 12000.
    expected[{u"Options"_s, u"Startup"_s}] = u"0"_s;
    expected[{u"Timer_3"_s, u"TitlebarText"_s}] = u"Bar"_s;
    expected[{u"Timer_3"_s, u"TitleText"_s}] = u"Title"_s;
    expected[{u"Timer_3"_s, u"UpdateTime"_s}] = u"12000"_s;
    expected[{u"Timer_3"_s, u"DateThen"_s}] = u"6/1/2030 8:15:00 PM"_s;
    expected[{u"Timer_3"_s, u"AlarmText"_s}] = u"Ding"_s;
    QCOMPARE(store(), expected);
    // Seven writes, one per key of the save sequence: two in Options and five in the profile.
    QCOMPARE(m_platform->backing.writes, 7);

    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(int(active.Startup), 0);
    QCOMPARE(active.TimerSection, u"Timer_3"_s);
    QCOMPARE(active.TitlebarText, u"Bar"_s);
    QCOMPARE(active.TitleText, u"Title"_s);
    QCOMPARE(active.UpdateTime, 12000);
    QCOMPARE(active.TargetDate, SerialFromParts(2030, 6, 1, 20, 15, 0));
    QCOMPARE(active.AlarmText, u"Ding"_s);
    QVERIFY(m_dialog->isVisible());
}

void TestOptions::saveSequenceIsOneWriteInOrder()
{
    // The backing and store are locals of this function, not part of the fixture, so the dialog
    // must be deleted before they are.
    RecordingBacking backing;
    backing.failingKey = u"TitleText"_s;
    SettingsStore recordingStore(backing);
    auto &p = *m_platform;
    // The same services as the fixture's, except that the store records and can refuse writes.
    Services services {p.clock, recordingStore, p.messages, p.files, p.fileAccess, p.launcher,
        p.clipboard, p.notifyIcon, p.sysInfo};
    openDialog(services);
    // One step right from the empty store's 0 makes Timer_1 the profile being saved.
    QTest::keyClick(slider(), Qt::Key_Right);
    box("txtAlarm")->setText(u"Still saved"_s);
    button("cmdApply")->click();

    // One write in the order of the save sequence; refused, it stores nothing, so
    // "Timer" does not switch to a profile whose texts were not saved.
    QCOMPARE(backing.attempts,
        (QList<QStringList> {{u"Options/Startup"_s, u"Options/Timer"_s, u"Timer_1/TitlebarText"_s,
            u"Timer_1/TitleText"_s, u"Timer_1/UpdateTime"_s, u"Timer_1/DateThen"_s,
            u"Timer_1/AlarmText"_s}}));
    // TitleText is one key of the batch, so the whole batch is refused, including the alarm text
    // that would otherwise have been written.
    QVERIFY(backing.values.isEmpty());
    QCOMPARE(shown(), QStringList {message(u"Uhoh..."_s, u"Could not save the settings."_s)});
    // The dialog goes before the store it was given.
    delete m_dialog.data();
}

void TestOptions::typedBlanksTrimmedOnSave_data()
{
    addFreeTextRows();
}

// Typed keys, not setText, so the blanks arrive as a user types them. Only the ends are trimmed;
// the double blank inside is kept. The box still shows the blanks, and the running record gets the
// trimmed text.
void TestOptions::typedBlanksTrimmedOnSave()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    openDialog();
    auto *edit = m_dialog->findChild<QLineEdit *>(name);
    edit->clear();
    QTest::keyClicks(edit, u"  Two  words  "_s);
    button("cmdApply")->click();
    QCOMPARE(stored(u"Timer_0"_s, key), u"Two  words"_s);
    QCOMPARE(edit->text(), u"  Two  words  "_s);
    const auto &active = modGlobal::ActiveSettings;
    // Picks the running-settings field that matches this row's key.
    const QString inRecord = key == u"TitlebarText"_s ? active.TitlebarText
        : key == u"TitleText"_s                       ? active.TitleText
                                                      : active.AlarmText;
    QCOMPARE(inRecord, u"Two  words"_s);
}

void TestOptions::otherWhiteSpaceKeptOnSave_data()
{
    addFreeTextRows();
}

// Only blanks are trimmed: a no-break or ideographic space or a tab at an end is
// part of the text and is saved with it.
void TestOptions::otherWhiteSpaceKeptOnSave()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    openDialog();
    auto *edit = m_dialog->findChild<QLineEdit *>(name);
    // Blank, no-break space, "Text", tab, ideographic space, blank. Only the first and last
    // characters, the plain blanks, are removed on save.
    const QString typed = u" \u00A0Text\t\u3000 "_s;
    edit->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(stored(u"Timer_0"_s, key), u"\u00A0Text\t\u3000"_s);
}

// --- The slider ---------------------------------------------------------------

void TestOptions::sliderMoveLoadsThatProfile()
{
    // A slider move loads the new profile into the boxes and makes it the active section. The
    // other running values stay as applied, and the unapplied title typed before the move is
    // discarded.
    store() = sampleStore();
    openDialog();
    const auto before = modGlobal::ActiveSettings;
    box("txtTitle")->setText(u"Not yet applied"_s);

    QTest::keyClick(slider(), Qt::Key_Right);
    QCOMPARE(slider()->value(), 4);
    QCOMPARE(boxTexts(m_dialog),
        (QStringList {u"Launch"_s, u"Time until launch"_s, u"5"_s, u"7/4/2026"_s, u"Lift-off!"_s}));
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_4"_s);
    QCOMPARE(modGlobal::ActiveSettings.TitleText, before.TitleText);
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, before.TargetDate);

    // A profile never saved shows the slider's defaults, capital T included.
    QTest::keyClick(slider(), Qt::Key_Right);
    QCOMPARE(boxTexts(m_dialog),
        (QStringList {u"Default Timer!"_s, u"Time until default timer expires!"_s, u"1"_s,
            u"1/1/2038"_s, u"Whoohoo!  Default timer expired!!!"_s}));
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_5"_s);
    // Startup belongs to Options and not to a profile, so a move leaves the check box as it was.
    QVERIFY(find<QCheckBox>("chkStart")->isChecked());
    QCOMPARE(store(), sampleStore());
}

// Four steps right from 0 reach Timer_4. Apply saves that profile with every value shown, the
// unchanged defaults included, and leaves Timer_0 unwritten.
void TestOptions::sliderMoveThenApplySavesIntoThatProfile()
{
    openDialog();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(slider(), Qt::Key_Right);
    box("txtTitle")->setText(u"Fourth"_s);
    button("cmdApply")->click();
    QCOMPARE(stored(u"Options"_s, u"Timer"_s), u"Timer_4"_s);
    QCOMPARE(stored(u"Timer_4"_s, u"TitleText"_s), u"Fourth"_s);
    QCOMPARE(stored(u"Timer_4"_s, u"TitlebarText"_s), u"Default Timer!"_s);
    QCOMPARE(stored(u"Timer_0"_s, u"TitleText"_s), u"<absent>"_s);
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_4"_s);
}

// End moves to the last position, 9. Cancel writes nothing, and the running settings return to
// what is saved.
void TestOptions::sliderMoveThenCancelSavesNothing()
{
    store() = sampleStore();
    openDialog();
    QTest::keyClick(slider(), Qt::Key_End);
    QCOMPARE(slider()->value(), 9);
    button("cmdCancel")->click();
    closeDialog();
    QCOMPARE(store(), sampleStore());
    QCOMPARE(m_platform->backing.writes, 0);
    // The window goes back to counting the saved active timer.
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_3"_s);
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Holiday"_s);
}

// Timer_14 shows on the slider by its last digit, 4. The active section and the boxes still come
// from Timer_14 itself, so Timer_14's unsaved titlebar shows the default.
void TestOptions::sliderPositionFromCodeIsNoMove()
{
    // Had the opening's setting of the slider run the move steps, the record and the
    // boxes would speak of Timer_4 instead of Timer_14.
    store() = sampleStore();
    store()[{u"Options"_s, u"Timer"_s}] = u"Timer_14"_s;
    store()[{u"Timer_14"_s, u"TitleText"_s}] = u"Fourteen"_s;
    openDialog();
    QCOMPARE(slider()->value(), 4);
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_14"_s);
    QCOMPARE(box("txtTitle")->text(), u"Fourteen"_s);
    QCOMPARE(box("txtTitlebar")->text(), u"Default Timer!"_s);

    // The same holds for the opening steps that an import runs again.
    m_dialog->Form_Load();
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_14"_s);
    QCOMPARE(box("txtTitle")->text(), u"Fourteen"_s);
}

// Timer_12 puts the slider at 2. The boxes show Timer_12's values, not Timer_2's "Two".
void TestOptions::profileBeyondTheTenShowsByItsLastDigit()
{
    store() = sampleStore();
    store()[{u"Options"_s, u"Timer"_s}] = u"Timer_12"_s;
    store()[{u"Timer_12"_s, u"TitlebarText"_s}] = u"Twelve"_s;
    store()[{u"Timer_12"_s, u"UpdateTime"_s}] = u"3000"_s;
    store()[{u"Timer_2"_s, u"TitlebarText"_s}] = u"Two"_s;
    openDialog();
    QCOMPARE(slider()->value(), 2);
    QCOMPARE(box("txtTitlebar")->text(), u"Twelve"_s);
    QCOMPARE(box("txtUpdate")->text(), u"3"_s);

    // Apply saves into the profile the slider shows, Timer_2, and points Options/Timer at it.
    // Timer_12's own entries are left as they were.
    button("cmdApply")->click();
    QCOMPARE(stored(u"Options"_s, u"Timer"_s), u"Timer_2"_s);
    QCOMPARE(stored(u"Timer_2"_s, u"TitlebarText"_s), u"Twelve"_s);
    QCOMPARE(stored(u"Timer_2"_s, u"UpdateTime"_s), u"3000"_s);
    QCOMPARE(stored(u"Timer_12"_s, u"TitlebarText"_s), u"Twelve"_s);
}

// --- Default, Escape and Enter --------------------------------------------------

void TestOptions::defaultThenCancel()
{
    // Default refills the boxes with its own texts and leaves the slider and the check box alone.
    store() = sampleStore();
    openDialog();
    const auto before = modGlobal::ActiveSettings;
    button("cmdDefault")->click();

    // Default's titlebar text has a lower-case "t", unlike the "Default Timer!" of an unsaved
    // profile.
    QCOMPARE(boxTexts(m_dialog),
        (QStringList {u"Default timer!"_s, u"Time until default timer expires!"_s, u"1"_s,
            u"1/1/2038"_s, u"Whoohoo!  Default timer expired!!!"_s}));
    QCOMPARE(slider()->value(), 3);
    QVERIFY(find<QCheckBox>("chkStart")->isChecked());

    // While the dialog is open the running timer follows the boxes, as written.
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Default timer!"_s);
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, SerialFromParts(2038, 1, 1));

    button("cmdCancel")->click();
    closeDialog();
    QCOMPARE(store(), sampleStore());
    QCOMPARE(m_platform->backing.writes, 0);

    // Default lasts only through Apply or OK: the window counts the saved timer again.
    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(active.TitlebarText, u"Holiday"_s);
    QCOMPARE(active.TitleText, u"Time until the holiday"_s);
    QCOMPARE(active.AlarmText, u"Off we go!"_s);
    QCOMPARE(active.UpdateTime, 2500);
    QCOMPARE(FormatDateText(active.TargetDate), u"12/13/2025 11:41:00 AM"_s);
    QCOMPARE(active.TimerSection, before.TimerSection);
    QCOMPARE(active.Startup, before.Startup);
    QCOMPARE(FormatDateText(active.DateThen), u"12/13/2025 11:41:00 AM"_s);
}

// Each row ends with the caption, section and target date the running record must hold after the
// dialog is gone.
void TestOptions::closingWithoutOKCountsWhatIsSaved_data()
{
    // Steps: "default", "slider 9", "title TEXT", "store fails", "apply", and the closing one:
    // "cancel", "close box" or "ok".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("target");
    const QString saved = u"12/13/2025 11:41:00 AM"_s;
    QTest::newRow("Default, Cancel")
        << QStringList {u"default"_s, u"cancel"_s} << u"Holiday"_s << u"Timer_3"_s << saved;
    QTest::newRow("Default, the close box")
        << QStringList {u"default"_s, u"close box"_s} << u"Holiday"_s << u"Timer_3"_s << saved;
    QTest::newRow("slider, Default, Cancel")
        << QStringList {u"slider 9"_s, u"default"_s, u"cancel"_s} << u"Holiday"_s << u"Timer_3"_s
        << saved;
    // Default after a successful Apply falls back to what that Apply saved.
    QTest::newRow("Apply, Default, Cancel: what Apply saved")
        << QStringList {u"title Ferien à Ко́ми"_s, u"apply"_s, u"default"_s, u"cancel"_s}
        << u"Ferien à Ко́ми"_s << u"Timer_3"_s << saved;
    QTest::newRow("slider, Apply, Cancel: the timer Apply made active")
        << QStringList {u"slider 9"_s, u"apply"_s, u"cancel"_s} << u"Default Timer!"_s
        << u"Timer_9"_s << u"1/1/2038"_s;
    // The prefix "title " is six characters, so this step sets " Unsaved " with its blanks. The
    // refused Apply still made the trimmed "Unsaved" the running title, and that title survives
    // Cancel.
    QTest::newRow("unsaved Apply, Default, Cancel: what that Apply asked") << QStringList {
        u"store fails"_s, u"title  Unsaved "_s, u"apply"_s, u"default"_s,
        u"cancel"_s} << u"Unsaved"_s << u"Timer_3"_s << saved;
    QTest::newRow("Default, OK: saved, so it stays")
        << QStringList {u"default"_s, u"ok"_s} << u"Default timer!"_s << u"Timer_3"_s
        << u"1/1/2038"_s;
}

// Runs the row's steps, closes the dialog and then checks the running record.
void TestOptions::closingWithoutOKCountsWhatIsSaved()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, caption);
    QFETCH(QString, section);
    QFETCH(QString, target);
    store() = sampleStore();
    openDialog();
    for (const QString &step : std::as_const(steps)) {
        if (step == u"default")
            button("cmdDefault")->click();
        else if (step == u"slider 9")
            slider()->setValue(9);
        else if (step.startsWith(u"title "))
            box("txtTitlebar")->setText(step.mid(6));
        else if (step == u"store fails")
            m_platform->backing.failWrites = true;
        else if (step == u"apply")
            button("cmdApply")->click();
        else if (step == u"cancel")
            button("cmdCancel")->click();
        else if (step == u"ok")
            button("cmdOK")->click();
        else if (step == u"close box")
            m_dialog->close();
        else
            QFAIL(qPrintable(u"unknown step "_s + step));
    }
    // The running record is checked only once the dialog has been deleted, so anything done on
    // close is included.
    closeDialog();
    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(active.TitlebarText, caption);
    QCOMPARE(active.TimerSection, section);
    QCOMPARE(FormatDateText(active.TargetDate), target);
}

// Columns: the slider position the outside change is for, the date box's text afterwards, whether
// the change notice shows, and what OK then saves as the timer's date (empty: OK is not pressed).
void TestOptions::outsideChangeOfTheTarget_data()
{
    // Steps before a target of 1/2/2030 comes from outside for a timer: "type TEXT" (keys into
    // the date box), "apply", "default".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("told");
    /// What OK then saves as the timer's date; empty: OK is not pressed.
    QTest::addColumn<QString>("saved");
    const QString stored = u"12/13/2025 11:41:00 AM"_s;
    QTest::newRow("untouched box follows")
        << QStringList {} << 3 << u"1/2/2030"_s << false << u"1/2/2030"_s;
    // Position 4 is not the shown timer, Timer_3, so its box is left with the stored date.
    QTest::newRow("another timer leaves the box")
        << QStringList {} << 4 << stored << false << stored;
    QTest::newRow("typed box keeps the typing, Cyrillic")
        << QStringList {u"type 25 мин"_s} << 3 << u"25 мин"_s << true << QString();
    // The double blank and the lower-case "pm" are still read and saved normalised.
    QTest::newRow("typed date is kept and saved")
        << QStringList {u"type 7/4/2029  4:05 pm"_s} << 3 << u"7/4/2029  4:05 pm"_s << true
        << u"7/4/2029 4:05:00 PM"_s;
    QTest::newRow("the shown date retyped with another hour")
        << QStringList {u"type 12/13/2025 11:41 PM"_s} << 3 << u"12/13/2025 11:41 PM"_s << true
        << u"12/13/2025 11:41:00 PM"_s;
    // After Apply the box no longer holds unapplied typing, so it follows the outside date again.
    QTest::newRow("once applied the box follows again") << QStringList {u"type 7/4/2029"_s,
        u"apply"_s} << 3 << u"1/2/2030"_s << false << u"1/2/2030"_s;
    QTest::newRow("Default refills the box, which then follows") << QStringList {u"type 45m"_s,
        u"default"_s} << 3 << u"1/2/2030"_s << false << u"1/2/2030"_s;
}

// Runs the row's steps, then feeds the dialog a new target of 1/2/2030 for one slider position and
// checks the box, the change notice and, where the row gives one, what OK saves.
void TestOptions::outsideChangeOfTheTarget()
{
    QFETCH(QStringList, steps);
    QFETCH(int, position);
    QFETCH(QString, box);
    QFETCH(bool, told);
    QFETCH(QString, saved);
    store() = sampleStore();
    openDialog();
    QLineEdit *date = this->box("txtDate");
    for (const QString &step : std::as_const(steps)) {
        if (step.startsWith(u"type ")) {
            // Typed through an input method, which takes any script.
            date->setFocus();
            // Everything is selected first, so the commit replaces the whole box rather than
            // adding to it.
            date->selectAll();
            QInputMethodEvent typed;
            typed.setCommitString(step.mid(5));
            QCoreApplication::sendEvent(date, &typed);
        } else if (step == u"apply") {
            button("cmdApply")->click();
        } else if (step == u"default") {
            button("cmdDefault")->click();
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
    const auto outside = ParseDateText(u"1/2/2030"_s);
    QVERIFY(outside);
    // Tells the dialog that the timer at this position now has an outside target.
    m_dialog->showTarget(position, *outside);
    QCOMPARE(date->text(), box);
    auto *notice = find<QLabel>("lblChanged");
    QVERIFY(notice);
    // The notice is visible only when unapplied typing was kept, and then it names the new date.
    QCOMPARE(!notice->isHidden(), told);
    if (told)
        QVERIFY2(notice->text().contains(u"1/2/2030"_s), qPrintable(notice->text()));
    if (saved.isEmpty())
        return;
    button("cmdOK")->click();
    QCOMPARE(shown(), QStringList());
    QCOMPARE(stored(u"Timer_3"_s, u"DateThen"_s), saved);
}

void TestOptions::escapePressesDefault_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in a text box") << u"txtTitle"_s;
    QTest::newRow("on the slider") << u"sldTimer"_s;
    QTest::newRow("on the check box") << u"chkStart"_s;
    QTest::newRow("on Cancel") << u"cmdCancel"_s;
}

// Escape acts as Default from any focus: the dialog stays open, the boxes and the running record
// take the defaults, and nothing is written.
void TestOptions::escapePressesDefault()
{
    QFETCH(QString, focus);
    store() = sampleStore();
    openDialog();
    QTest::keyClick(m_dialog->findChild<QWidget *>(focus), Qt::Key_Escape);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(box("txtTitlebar")->text(), u"Default timer!"_s);
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Default timer!"_s);
    QCOMPARE(store(), sampleStore());
}

void TestOptions::enterPressesNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in a text box") << u"txtTitle"_s << int(Qt::Key_Return);
    QTest::newRow("Enter in a text box") << u"txtUpdate"_s << int(Qt::Key_Enter);
    QTest::newRow("Return on the slider") << u"sldTimer"_s << int(Qt::Key_Return);
    QTest::newRow("Return on the check box") << u"chkStart"_s << int(Qt::Key_Return);
}

// The dialog has no default button, so Return or Enter from these controls does nothing. There is
// no message, no write, the typed text stays, and the main window remains blocked because the
// dialog is still open.
void TestOptions::enterPressesNothing()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    store() = sampleStore();
    openDialog();
    box("txtTitle")->setText(u"Typed"_s);
    auto *widget = m_dialog->findChild<QWidget *>(focus);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    QVERIFY(m_dialog);
    QCOMPARE(shown(), QStringList());
    QCOMPARE(store(), sampleStore());
    QCOMPARE(box("txtTitle")->text(), u"Typed"_s);
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Holiday"_s);
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
}

// A push button that has focus is still clicked by Return, so this form of Apply saves.
void TestOptions::enterPressesAFocusedButton()
{
    openDialog();
    box("txtTitle")->setText(u"Typed"_s);
    button("cmdApply")->setFocus();
    QTest::keyClick(button("cmdApply"), Qt::Key_Return);
    QCOMPARE(stored(u"Timer_0"_s, u"TitleText"_s), u"Typed"_s);
}

// --- The settings file ------------------------------------------------------------

void TestOptions::editAndImportOnOpening_data()
{
    // Edit and Import are enabled only when the settings file exists as a file; a folder with that
    // name does not count. Export is always enabled.
    QTest::addColumn<QString>("present");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no file") << QString() << false;
    QTest::newRow("file present") << u"file"_s << true;
    QTest::newRow("a folder of that name") << u"folder"_s << false;
}

void TestOptions::editAndImportOnOpening()
{
    QFETCH(QString, present);
    QFETCH(bool, enabled);
    if (present == u"file"_s) {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (present == u"folder"_s) {
        QVERIFY(QDir().mkdir(SettingsFileName));
    }
    openDialog();
    QCOMPARE(button("cmdEdit")->isEnabled(), enabled);
    QCOMPARE(button("cmdImport")->isEnabled(), enabled);
    QVERIFY(button("cmdExport")->isEnabled());
}

// Export creates the file and enables the two buttons at once. Edit goes to the launcher's edit
// call, not to starting or opening it.
void TestOptions::exportEnablesEditAndImport()
{
    store() = sampleStore();
    openDialog();
    QVERIFY(!button("cmdEdit")->isEnabled());
    button("cmdExport")->click();
    QVERIFY(QFile::exists(SettingsFileName));
    QVERIFY(button("cmdEdit")->isEnabled());
    QVERIFY(button("cmdImport")->isEnabled());

    button("cmdEdit")->click();
    QCOMPARE(m_platform->launcher.edited, QStringList {SettingsFileName});
    QCOMPARE(m_platform->launcher.started.size() + m_platform->launcher.opened.size(), 0);
}

// No is queued as the answer to the overwrite question. The file keeps its content, and the
// buttons stay as they were at opening.
void TestOptions::declinedExportLeavesThemDisabled()
{
    openDialog();
    // The file turns up while the dialog is open; the user declines to overwrite it.
    QFile file(SettingsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    m_platform->messages.answers.enqueue(MessageAnswer::No);
    button("cmdExport")->click();
    QVERIFY(!button("cmdEdit")->isEnabled());
    QVERIFY(!button("cmdImport")->isEnabled());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

// The file uses the quoted INI form with CRLF line ends. Import reloads the dialog from it:
// Timer_6 puts the slider at 6, and 4000 ms shows as "4".
void TestOptions::importRefreshesTheDialog()
{
    QFile file(SettingsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Options]\r\nTimer=\"Timer_6\"\r\nStartup=\"1\"\r\n\r\n"
               "[Timer_6]\r\nTitlebarText=\"Imported\"\r\nUpdateTime=\"4000\"\r\n");
    file.close();
    openDialog();
    QVERIFY(button("cmdImport")->isEnabled());

    button("cmdImport")->click();
    QCOMPARE(slider()->value(), 6);
    QCOMPARE(box("txtTitlebar")->text(), u"Imported"_s);
    QCOMPARE(box("txtUpdate")->text(), u"4"_s);
    QVERIFY(find<QCheckBox>("chkStart")->isChecked());
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, u"Timer_6"_s);
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Imported"_s);
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, 4000);
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
    // Only the last message is compared.
    QCOMPARE(
        shown().last(), message(u"Imported!"_s, u"Done importing from file 'countdown.kst'."_s));
}

// --- Loading, closing and the main window -------------------------------------------

void TestOptions::mainWindowBlockedWhileLoaded_data()
{
    // The three ways of closing the dialog.
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << u"cmdOK"_s;
    QTest::newRow("Cancel") << u"cmdCancel"_s;
    QTest::newRow("close box") << QString();
}

// The main window takes input again as soon as the dialog closes, before the deferred deletion
// that closeDialog() waits for. Only OK writes, and it writes seven values.
void TestOptions::mainWindowBlockedWhileLoaded()
{
    QFETCH(QString, how);
    m_mainWindow->show();
    openDialog();
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
    // Blocked, not disabled: its controls keep their look.
    QVERIFY(m_mainWindow->isEnabled());
    QVERIFY(m_dialog->isEnabled());
    if (how.isEmpty())
        QVERIFY(m_dialog->close());
    else
        button(qPrintable(how))->click();
    QVERIFY(tests::takesInput(m_mainWindow.get()));
    closeDialog();
    QCOMPARE(m_platform->backing.writes, how == u"cmdOK"_s ? 7 : 0);
}

// Processing deferred deletes makes sure that no close has been scheduled: the dialog is still
// there, visible, and still blocking the main window.
void TestOptions::okWithAnErrorStaysOpen()
{
    openDialog();
    box("txtUpdate")->setText(u"99"_s);
    button("cmdOK")->click();
    QCOMPARE(shown(), QStringList {message(u"Error!"_s, UpdateTimeMessage)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
}

void TestOptions::mainWindowFates_data()
{
    QTest::addColumn<MainWindowFate>("fate");

    QTest::newRow("main window stays") << MainWindowFate::Stays;
    QTest::newRow("main window gone before the dialog closes") << MainWindowFate::GoneBeforeClosing;
    QTest::newRow("dialog opened without a main window") << MainWindowFate::None;
}

// Opens the dialog over a main window that stays, one that is destroyed first, or none at all, and
// checks which window is blocked.
void TestOptions::mainWindowFates()
{
    QFETCH(MainWindowFate, fate);
    // Without a main window the dialog belongs to nobody, and any other window takes input.
    if (fate == MainWindowFate::None)
        m_mainWindow.reset();
    QWidget otherWindow;
    // With no main window, a plain top-level widget is watched instead; it must keep taking input.
    QWidget *const watched = m_mainWindow ? m_mainWindow.get() : &otherWindow;

    m_dialog = new frmOptions(m_platform->services, m_mainWindow.get());
    m_dialog->show();
    QCOMPARE(tests::takesNoInput(watched), fate != MainWindowFate::None);

    if (fate == MainWindowFate::GoneBeforeClosing) {
        // The dialog belongs to the main window and goes with it, with nothing left to close.
        m_mainWindow.reset();
        // Deleting the owner deletes the dialog with it at once, so m_dialog is already null with
        // no event processing.
        QVERIFY(m_dialog.isNull());
        return;
    }
    m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    QVERIFY(tests::takesInput(watched));

    // A dialog that opens again blocks the same window again.
    m_dialog = new frmOptions(m_platform->services, m_mainWindow.get());
    m_dialog->show();
    QCOMPARE(tests::takesNoInput(watched), fate != MainWindowFate::None);
}

// Deleting the dialog without closing it also unblocks the main window.
void TestOptions::destroyingTheDialogFreesTheMainWindow()
{
    openDialog();
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));
    delete m_dialog.data();
    QVERIFY(tests::takesInput(m_mainWindow.get()));
}

// A refused write shows one error and stores nothing, yet the running settings take the new title
// and the 3-second interval.
void TestOptions::failingStoreOnApply()
{
    openDialog();
    m_platform->backing.failWrites = true;
    box("txtTitle")->setText(u"Unsaved"_s);
    box("txtUpdate")->setText(u"3"_s);
    button("cmdApply")->click();
    QCOMPARE(shown(), QStringList {message(u"Uhoh..."_s, u"Could not save the settings."_s)});
    QVERIFY(store().isEmpty());
    // The countdown still goes on with what the user asked for.
    QCOMPARE(modGlobal::ActiveSettings.TitleText, u"Unsaved"_s);
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, 3000);
}

// OK closes only after a successful save. A refused save leaves the dialog open and the main
// window blocked. Once writes succeed, OK saves all seven values, unblocks the window and closes.
void TestOptions::failingStoreOnOkKeepsTheDialogOpen()
{
    openDialog();
    m_platform->backing.failWrites = true;
    button("cmdOK")->click();
    QCOMPARE(shown(), QStringList {message(u"Uhoh..."_s, u"Could not save the settings."_s)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_dialog);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(tests::takesNoInput(m_mainWindow.get()));

    // Once the store can be written again, OK saves and closes.
    m_platform->backing.failWrites = false;
    button("cmdOK")->click();
    QCOMPARE(m_platform->backing.writes, 7);
    QVERIFY(tests::takesInput(m_mainWindow.get()));
    closeDialog();
}

// QTEST_MAIN creates the application and runs the test slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
