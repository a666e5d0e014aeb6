// The windows in every language the program ships: no text a user reads left in English, every
// text whole at the reference font and at a large desktop font; the language chosen from the
// environment as gettext programs choose it; English and the C locale untouched.

#include "TextFitChecks.h"
#include "core/RemainingTime.h"
#include "core/TimerSchedule.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "fakes/TemporaryHome.h"
#include "platform/QtMessageBoxes.h"
#include "platform/Translations.h"
#include "ui/about/frmAbout.h"
#include "ui/main/frmCountdown.h"
#include "ui/options/frmOptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kestrova;
using namespace kestrova::tests;
using namespace Qt::StringLiterals;

namespace {

// The four windows a row can check: Counting and Alarm both use the main window itself, while
// Options and About each open a dialog parented to it.
enum class View { Counting, Alarm, Options, About };

// Every data table iterates this list, and everyLanguageIsShipped compares it with
// ShippedLanguages() as a whole list, so both order and contents must match.
const QStringList Shipped {u"de"_s, u"es"_s, u"fr"_s, u"it"_s, u"pl"_s, u"pt_BR"_s, u"ru"_s};

// With the clock fixed here, the Alarm view's target of 1/1/2000 is already past, while every
// other view's target of 1/1/2038 lies years ahead.
const QDateTime Now(QDate(2024, 6, 10), QTime(12, 0, 0));

/// English texts that a language writes the same way: names, addresses, and words it shares.
/// Matched whole.
const QStringList EveryLanguage {u"Kestrova"_s, u"https://.*"_s, u".*@example\\.org"_s};
// Patterns are regular expressions keyed by the codes in Shipped. A language missing from the map
// gets an empty list from value(), so only EveryLanguage applies to it. For example, "Version
// [0-9.]+" lets German keep "Version 2.1" unchanged.
const QMap<QString, QStringList> SameInLanguage {
    {u"de"_s, {u"OK"_s, u"&OK"_s, u"Timer"_s, u"Version [0-9.]+"_s}},
    {u"es"_s, {u"&No"_s}},
    {u"fr"_s, {u"OK"_s, u"&OK"_s, u"Options"_s, u"Version [0-9.]+"_s}},
    {u"it"_s, {u"OK"_s, u"&OK"_s, u"Timer"_s, u"&No"_s}},
    {u"pl"_s, {u"OK"_s, u"&OK"_s}},
    {u"pt_BR"_s, {u"OK"_s, u"&OK"_s}},
    {u"ru"_s, {}},
};

// Checks the shared patterns first, then the language's own, and returns at the first hit.
bool writtenAlike(const QString &language, const QString &english)
{
    for (const QString &pattern : EveryLanguage + SameInLanguage.value(language)) {
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                .match(english)
                .hasMatch())
            return true;
    }
    // Reached when no pattern fits, which is always the case for a blank text, since no pattern
    // here matches an empty string.
    return false;
}

/// Shows the user's own texts (the timer's captions and alarm text, the boxes' contents), which
/// no translation touches.
bool isUsersText(const QString &key)
{
    // Keys have the form control name plus suffix, as textsOf builds them. Only these exact keys
    // are exempt, so for example "lblTitle.tip" is still checked.
    static const QStringList users {u"frmCountdown.title"_s, u"lblTitle.text"_s, u"lblWhoo.text"_s,
        u"lblWhoo.name"_s, u"announcer.name"_s};
    return users.contains(key);
}

/// One of the windows on fakes: a timer counting down days, hours, minutes and seconds, or its
/// alarm; the options dialog or the About box over it.
struct ViewUnderTest
{
    // Each instance starts from reset global settings and a freshly seeded fake store, so views
    // built one after another in a test do not inherit each other's state. The timers are driven
    // by hand, once each, instead of waiting for them to fire.
    explicit ViewUnderTest(View view)
    {
        // A previous instance's settings would otherwise leak into the next view.
        modGlobal::ActiveSettings = ActiveSettingsRecord {};
        platform.clock.set(Now);
        const QString target
            = view == View::Alarm ? u"1/1/2000 12:00:00 AM"_s : u"1/1/2038 12:00:00 AM"_s;
        // The store is filled before frmCountdown is created, so the window finds these values
        // when it loads.
        platform.backing.values.insert({keys::Options, keys::Startup}, u"1"_s);
        platform.backing.values.insert({u"Timer_0"_s, u"DateThen"_s}, target);
        main = std::make_unique<frmCountdown>(platform.services);
        main->Form_Load();
        // One update tick by hand, so the count shows a value before any texts are read.
        main->tmrUpdate_Timer();
        switch (view) {
        case View::Counting:
        case View::Alarm:
            window = main.get();
            main->show();
            // The alarm view also runs one flash tick.
            if (view == View::Alarm)
                main->tmrFlash_Timer();
            break;
        case View::Options:
            // The dialog is parented to the main window, so it also dies with the main window if
            // the destructor has not deleted it first.
            window = new frmOptions(platform.services, main.get());
            window->show();
            break;
        case View::About:
            window = new frmAbout(platform.services, main.get());
            window->show();
            break;
        }
    }
    // Only a dialog is deleted here. When window is the main window, main's unique_ptr owns it,
    // and deleting it here as well would free it twice.
    ~ViewUnderTest()
    {
        if (window != main.get())
            delete window.data();
    }
    // A copy would share the window and delete it twice.
    ViewUnderTest(const ViewUnderTest &) = delete;
    ViewUnderTest &operator=(const ViewUnderTest &) = delete;

    // Members are destroyed in reverse order: window, main, platform, then home. The main window
    // therefore goes before the fakes whose services it holds, and the temporary home goes last.
    TemporaryHome home;
    fakes::FakePlatform platform;
    std::unique_ptr<frmCountdown> main;
    // QPointer turns null if the dialog is destroyed elsewhere, so deleting data() in the
    // destructor is then a delete of null.
    QPointer<QWidget> window;
};

/// Every text a user reads or hears in `window`: captions, tooltips, accessible names and
/// descriptions, by the control's name and what the text is. What is typed into boxes is the
/// user's.
QMap<QString, QString> textsOf(QWidget *window)
{
    // Keys are "objectName.kind", which lets the English and translated maps be matched control by
    // control.
    QMap<QString, QString> texts;
    texts.insert(window->objectName() + u".title"_s, window->windowTitle());
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    // Prepending the window counts its own tooltip and accessible name and description too.
    controls.prepend(window);
    for (QWidget *control : std::as_const(controls)) {
        const QString name = control->objectName();
        // Unnamed controls are skipped because their keys would collide. Controls inside another
        // top-level window, such as a dialog over the main window, belong to that window's check
        // instead.
        if (name.isEmpty() || control->window() != window)
            continue;
        // A label's or button's caption is recorded. Any other control gets only the three keys
        // below.
        if (const auto *label = qobject_cast<QLabel *>(control))
            texts.insert(name + u".text"_s, label->text());
        else if (const auto *button = qobject_cast<QAbstractButton *>(control))
            texts.insert(name + u".text"_s, button->text());
        // These keys are inserted even when empty, so the key sets of both languages match.
        // leftInEnglish then skips the blank values.
        texts.insert(name + u".tip"_s, control->toolTip());
        texts.insert(name + u".name"_s, control->accessibleName());
        texts.insert(name + u".description"_s, control->accessibleDescription());
    }
    return texts;
}

/// The tray menu's items and the timers submenu, as the tray host shows them.
QMap<QString, QString> textsOf(QMenu *menu)
{
    // Menu titles and items are keyed by their objectName, so two items with the same name keep
    // only the later text.
    QMap<QString, QString> texts;
    texts.insert(menu->objectName() + u".title"_s, menu->title());
    for (QAction *action : menu->actions()) {
        // Separators carry no text to check.
        if (action->isSeparator())
            continue;
        texts.insert(action->objectName() + u".text"_s, action->text());
        if (QMenu *submenu = action->menu()) {
            // Emitting aboutToShow by hand lets a submenu that fills itself on opening do so
            // before its items are read.
            emit submenu->aboutToShow();
            texts.insert(submenu->objectName() + u".name"_s, submenu->accessibleName());
            for (QAction *item : submenu->actions())
                texts.insert(item->objectName() + u".text"_s, item->text());
        }
    }
    return texts;
}

/// The access keys of the window's buttons that are shown, with the caption that has each: two
/// captions with one key leave the second out of reach of Alt.
QStringList sharedAccessKeys(QWidget *window)
{
    // Maps each lowercased access key to the last caption seen with it.
    QMap<QString, QString> seen;
    QStringList shared;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        // Takes only the first "&" followed by a non-"&". For example, "E&xit" yields "x" and
        // "&OK" yields "O", which becomes "o" below, so "&Open" and "&ok" would clash.
        const QRegularExpressionMatch key = QRegularExpression(u"&([^&])"_s).match(button->text());
        if (!key.hasMatch())
            continue;
        const QString letter = key.captured(1).toLower();
        // Each clash is reported against the previous caption. Because seen is then overwritten, a
        // third caption with the same key is reported against the second.
        if (seen.contains(letter))
            shared << seen.value(letter) + u" and "_s + button->text();
        seen.insert(letter, button->text());
    }
    return shared;
}

/// The texts that are still the English ones, beyond those the language writes alike.
QStringList leftInEnglish(const QString &language, const QMap<QString, QString> &english,
    const QMap<QString, QString> &translated)
{
    // One entry "key: English text" per text that the translation left unchanged.
    QStringList left;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        // Blank texts have nothing to translate, and the user's own texts are not the
        // translation's.
        if (it.value().trimmed().isEmpty() || isUsersText(it.key()))
            continue;
        // A key missing from translated gives an empty value, which differs from the English text,
        // so it is not reported here; the callers' key comparison catches it instead. For example,
        // with de, "E&xit" left as is gives "cmdExit.text: E&xit".
        if (translated.value(it.key()) == it.value() && !writtenAlike(language, it.value()))
            left << it.key() + u": "_s + it.value();
    }
    return left;
}

/// The texts and titles of the boxes the windows bring up in ordinary use: a date the dialog
/// refuses, Export's question and report, and System Info where no viewer is installed.
QStringList boxesInOrdinaryUse()
{
    // Each block has its own scope, so one view is destroyed before the next resets the globals.
    // The result holds the Options boxes' title and text pairs, then About's texts only.
    // boxesSpeakTheLanguage relies on this order.
    QStringList said;
    {
        ViewUnderTest under(View::Options);
        auto *date = under.window->findChild<QLineEdit *>(u"txtDate"_s);
        // An unreadable date makes Apply bring up the error box, and that box comes before
        // Export's boxes in the list.
        date->setText(u"not a date"_s);
        under.window->findChild<QPushButton *>(u"cmdApply"_s)->click();
        under.window->findChild<QPushButton *>(u"cmdExport"_s)->click();
        for (const auto &box : std::as_const(under.platform.messages.shown))
            said << box.title << box.text;
    }
    {
        ViewUnderTest under(View::About);
        under.window->findChild<QPushButton *>(u"cmdSysInfo"_s)->click();
        // Only the text of About's boxes is taken; their titles are not.
        for (const auto &box : std::as_const(under.platform.messages.shown))
            said << box.text;
    }
    return said;
}

} // namespace

// QtTest runs these slots in declaration order, calling cleanup after every row of every test
// function.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyLanguageIsShipped();
    void windowsSpeakTheLanguage_data();
    void windowsSpeakTheLanguage();
    void trayMenuSpeaksTheLanguage_data();
    void trayMenuSpeaksTheLanguage();
    void boxesSpeakTheLanguage_data();
    void boxesSpeakTheLanguage();
    void countSaysEachNumberInItsPlural_data();
    void countSaysEachNumberInItsPlural();
    void englishLeavesEveryTextAsWritten();
    void languageFollowsTheEnvironment_data();
    void languageFollowsTheEnvironment();
    void reportInstalledLanguage();

private:
    // The application font as it was before any row changed it.
    QFont m_referenceFont;
};

void TestTranslations::initTestCase()
{
    // Captured once, before any 16 pt row replaces the application font.
    m_referenceFont = QApplication::font();
}

// Each row starts in English at the reference font. Every test's English pass depends on this,
// since any translation left installed would make its "English" texts translated ones.
void TestTranslations::cleanup()
{
    RemoveTranslations();
    QApplication::setFont(m_referenceFont);
    // Undoes the substitution added by the 16 pt rows.
    QFont::removeSubstitutions(u"MS Sans Serif"_s);
}

void TestTranslations::everyLanguageIsShipped()
{
    QCOMPARE(ShippedLanguages(), Shipped);
}

void TestTranslations::windowsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("pointSize");
    const QList<QPair<const char *, View>> views {{"counting", View::Counting},
        {"alarm", View::Alarm}, {"Options", View::Options}, {"About", View::About}};
    for (const QString &language : Shipped) {
        for (const auto &[name, view] : views) {
            // 0: the reference font, as the layouts were written for it.
            for (const int size : {0, 16}) {
                QTest::addRow(
                    "%s, %s, %s", qPrintable(language), name, size ? "16 pt" : "reference font")
                    << language << view << size;
            }
        }
    }
}

void TestTranslations::windowsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(View, view);
    QFETCH(int, pointSize);
    // Only the 16 pt rows change fonts. The substitution makes widgets that ask for "MS Sans
    // Serif" get DejaVu Sans as well.
    if (pointSize) {
        QApplication::setFont(QFont(u"DejaVu Sans"_s, pointSize));
        QFont::insertSubstitution(u"MS Sans Serif"_s, u"DejaVu Sans"_s);
    }

    // The English pass gets its own scope, so its windows are gone before the translation is
    // installed.
    QMap<QString, QString> english;
    {
        ViewUnderTest under(view);
        english = textsOf(under.window);
    }
    // InstallTranslations returns the language it installed. An empty or different result stops
    // the row here, before any texts are compared.
    QCOMPARE(InstallTranslations({language}), language);
    ViewUnderTest under(view);
    // Waiting for exposure gives the window real geometry for the fit checks and the grab.
    QVERIFY(QTest::qWaitForWindowExposed(under.window));
    const QMap<QString, QString> translated = textsOf(under.window);
    // The translated window must have exactly the same named controls and texts as the English
    // one.
    QCOMPARE(translated.keys(), english.keys());
    const QStringList left = leftInEnglish(language, english, translated);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
    const QStringList shared = sharedAccessKeys(under.window);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u"; "_s)));
    // The count's words are the translation's, painted piece by piece.
    verifyWholeTexts(under.window, 1);
    // A caption's font may be smaller than the dialog's only by failing here. The message gives
    // both sizes, for example "lblRepeat at 7 pt in a dialog at 8 pt".
    if (view == View::Options) {
        // The repeat row's captions take room from the repeat box before they would shrink
        // below the dialog's type.
        for (const char *name : {"lblRepeat", "lblHeadsUp"}) {
            const auto *caption = under.window->findChild<QLabel *>(QLatin1String(name));
            QVERIFY(caption);
            QVERIFY2(caption->font().pointSizeF() >= under.window->font().pointSizeF(),
                qPrintable(u"%1 at %2 pt in a dialog at %3 pt"_s.arg(QLatin1String(name))
                               .arg(caption->font().pointSizeF())
                               .arg(under.window->font().pointSizeF())));
        }
    }

    // Pictures to look at, where asked for: KESTROVA_TRANSLATION_PICTURES names a folder.
    const QString pictures = qEnvironmentVariable("KESTROVA_TRANSLATION_PICTURES");
    if (!pictures.isEmpty()) {
        // From the tag "de, Options, 16 pt", section() takes "Options", giving for example
        // "<folder>/de-Options-16.png". Reference-font rows end in "-0".
        const QString file
            = u"%1/%2-%3-%4.png"_s
                  .arg(pictures, language,
                      QString::fromLatin1(QTest::currentDataTag()).section(u", "_s, 1, 1))
                  .arg(pointSize);
        under.window->grab().save(file);
    }
}

// One row per shipped language, named by its code.
void TestTranslations::trayMenuSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Shipped)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::trayMenuSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QMap<QString, QString> english;
    {
        ViewUnderTest under(View::Counting);
        // Fails early if the fake tray was never given a menu.
        QVERIFY(under.platform.notifyIcon.menu);
        english = textsOf(under.platform.notifyIcon.menu);
    }
    // The English menu was read from a view destroyed above, so only the translated view exists
    // from here on.
    QCOMPARE(InstallTranslations({language}), language);
    ViewUnderTest under(View::Counting);
    const QMap<QString, QString> translated = textsOf(under.platform.notifyIcon.menu);
    QCOMPARE(translated.keys(), english.keys());
    // The timers submenu lists the counting timer by its caption (the user's) and its count.
    QVERIFY(english.contains(u"mnuTimer0.text"_s));
    const QStringList left = leftInEnglish(language, english, translated);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
}

void TestTranslations::boxesSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Shipped)
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::boxesSpeakTheLanguage()
{
    QFETCH(QString, language);
    // Taken with no translation installed, since cleanup removed the previous row's.
    const QStringList english = boxesInOrdinaryUse();
    // Error! and the refused date; Export's title and report (no file to ask about yet); System
    // Info.
    QCOMPARE(english.size(), 5);
    QCOMPARE(InstallTranslations({language}), language);
    const QStringList translated = boxesInOrdinaryUse();
    QCOMPARE(translated.size(), english.size());
    // Compares the two lists position by position, which works only because both passes bring up
    // the boxes in the same order.
    for (qsizetype i = 0; i < english.size(); ++i) {
        QVERIFY2(translated[i] != english[i] || writtenAlike(language, english[i]),
            qPrintable(english[i]));
    }

    // Qt's own buttons on the boxes, from Qt's translations, and whole.
    QStringList buttons;
    QString problem;
    QTimer driver;
    // Every 10 ms while show() runs the box's modal loop, this reads the first modal box found. It
    // answers No, and if the box is still open 500 ms later it is closed with Cancel; that timer
    // belongs to the box, so it dies with it.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Once buttons are recorded, later ticks do nothing, so only one box is ever read.
        if (!box || !buttons.isEmpty())
            return;
        for (QAbstractButton *button : box->buttons()) {
            buttons << button->text();
            const QRect ink = textInkInDevicePixels(button);
            // The caption's ink, in device pixels, must lie inside the button's caption area
            // scaled by the same ratio.
            if (!inDevicePixels(captionArea(button), button->devicePixelRatioF()).contains(ink))
                problem += button->text() + u" is cut; "_s;
        }
        box->button(QMessageBox::No)->click();
        QTimer::singleShot(500, box, [box] { box->done(QMessageBox::Cancel); });
    });
    driver.start(10);
    QtMessageBoxes boxes;
    // Export's report (index 3) is shown under Export's title (index 2), in the language just
    // installed. The call blocks until the driver closes the box.
    boxes.show(translated.at(3), translated.at(2), MessageButtons::YesNo);
    driver.stop();
    QCOMPARE(buttons.size(), 2);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Qt's untranslated "&Yes" or "&No" fails the test, unless the language writes it alike, as es
    // and it do for "&No".
    for (const QString &english : {u"&Yes"_s, u"&No"_s}) {
        QVERIFY2(!buttons.contains(english) || writtenAlike(language, english),
            qPrintable(buttons.join(u", "_s)));
    }
}

void TestTranslations::countSaysEachNumberInItsPlural_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("headsUp");
    const int day = 86400;
    const int hour = 3600;
    // 86400 + 3600 + 60 + 1 = 90061 s. In these rows the heads-up rounds a started minute up: 1
    // min 1 s reads "2 Minuten", and 30 min 12 s reads "31 Minuten".
    QTest::newRow("German, one of each")
        << u"de"_s << day + hour + 60 + 1 << u"1 Tag,  1 Stunde,  1 Minute,  1 Sekunde!"_s
        << u"noch 1 Tag 1 Stunde 2 Minuten"_s;
    QTest::newRow("German, several") << u"de"_s << 2 * day + 5 * hour + 30 * 60 + 12
                                     << u"2 Tage,  5 Stunden,  30 Minuten,  12 Sekunden!"_s
                                     << u"noch 2 Tage 5 Stunden 31 Minuten"_s;
    // 1 h 0 min 2 s. The count keeps "0 jour" and "0 minute" in the singular, and the heads-up
    // omits the day and says "1 minute".
    QTest::newRow("French, nought is singular")
        << u"fr"_s << 0 * day + 1 * hour + 0 + 2 << u"0 jour,  1 heure,  0 minute,  2 secondes !"_s
        << u"encore 1 heure 1 minute"_s;
    QTest::newRow("Russian 1, 2 and 5")
        << u"ru"_s << 1 * day + 2 * hour + 5 * 60 + 21
        << u"1 день,  2 часа,  5 минут,  21 секунда!"_s << u"осталось 1 день 2 часа 6 минут"_s;
    // 11, 12 and 14 take the many form, while 22 takes the few form ("секунды").
    QTest::newRow("Russian 11 to 14 take the many form")
        << u"ru"_s << 11 * day + 12 * hour + 14 * 60 + 22
        << u"11 дней,  12 часов,  14 минут,  22 секунды!"_s
        << u"осталось 11 дней 12 часов 15 минут"_s;
    // 22 takes "godziny" and 25 takes "minut".
    QTest::newRow("Polish 1, 22 and 25") << u"pl"_s << 1 * day + 22 * hour + 25 * 60 + 12
                                         << u"1 dzień,  22 godziny,  25 minut,  12 sekund!"_s
                                         << u"zostało 1 dzień 22 godziny 26 minut"_s;
    QTest::newRow("Brazilian Portuguese")
        << u"pt_BR"_s << 3 * day + 1 * hour + 1 * 60 + 40
        << u"3 dias,  1 hora,  1 minuto,  40 segundos!"_s << u"faltam 3 dias 1 hora 2 minutos"_s;
}

void TestTranslations::countSaysEachNumberInItsPlural()
{
    QFETCH(QString, language);
    QFETCH(int, seconds);
    QFETCH(QString, count);
    QFETCH(QString, headsUp);
    QCOMPARE(InstallTranslations({language}), language);
    // The target is now plus the row's seconds, so those seconds are exactly the time left.
    const Instant now {1'700'000'000};
    const RemainingTime remaining
        = ComputeRemainingTime(now, Instant {now.secondsSinceEpoch + seconds});
    QCOMPARE(FormatTimerTexts(remaining)[0], count);
    QCOMPARE(HeadsUpTimeLeft(seconds), headsUp);
}

void TestTranslations::englishLeavesEveryTextAsWritten()
{
    // Read before any translation is installed, as the English reference for the end of the test.
    QMap<QString, QString> written;
    {
        ViewUnderTest under(View::Options);
        written = textsOf(under.window);
    }
    const Instant now {1'700'000'000};
    const RemainingTime remaining
        = ComputeRemainingTime(now, Instant {now.secondsSinceEpoch + 86400 + 2 * 3600 + 60 + 5});
    const QString writtenCount = u"1 day,  2 hours,  1 minute,  5 seconds!"_s;
    QCOMPARE(FormatTimerTexts(remaining)[0], writtenCount);

    // A German translation in place, then English asked for, as a user whose LANGUAGE lists
    // English before German: the translation goes, and every text is the written one again.
    QCOMPARE(InstallTranslations({u"de"_s}), u"de"_s);
    // Shows that German really changed the count, so the equality further down proves the
    // translation was removed.
    QVERIFY(FormatTimerTexts(remaining)[0] != writtenCount);
    // English comes first in the list, so nothing is installed and the result is empty.
    QCOMPARE(InstallTranslations({u"en-US"_s, u"de-DE"_s}), QString());
    QVERIFY(!CountWordsTranslated());
    QCOMPARE(FormatTimerTexts(remaining)[0], writtenCount);
    // 3900 s is exactly 1 h 5 min, so no started minute is rounded up here.
    QCOMPARE(HeadsUpTimeLeft(3900), u"1 hour 5 minutes left"_s);
    ViewUnderTest under(View::Options);
    // Every text of the Options dialog must match the one read before German was installed.
    QCOMPARE(textsOf(under.window), written);
}

void TestTranslations::languageFollowsTheEnvironment_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("installed");
    const QString german = u"de_DE.UTF-8"_s;
    QTest::newRow("LANG") << u""_s << u""_s << u""_s << german << u"de"_s;
    QTest::newRow("LANGUAGE before LANG") << u"fr:de"_s << u""_s << u""_s << german << u"fr"_s;
    QTest::newRow("LANGUAGE's first shipped one")
        << u"ja:ru"_s << u""_s << u""_s << u"ja_JP.UTF-8"_s << u"ru"_s;
    QTest::newRow("Brazilian Portuguese")
        << u""_s << u""_s << u""_s << u"pt_BR.UTF-8"_s << u"pt_BR"_s;
    QTest::newRow("European Portuguese is not Brazilian")
        << u""_s << u""_s << u""_s << u"pt_PT.UTF-8"_s << u""_s;
    QTest::newRow("LC_MESSAGES before LANG")
        << u""_s << u""_s << u"pl_PL.UTF-8"_s << u"en_US.UTF-8"_s << u"pl"_s;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << u""_s << u"es_ES.UTF-8"_s << u"it_IT.UTF-8"_s << german << u"es"_s;
    QTest::newRow("English before German in LANGUAGE")
        << u"en_US:de"_s << u""_s << u""_s << german << u""_s;
    QTest::newRow("English") << u""_s << u""_s << u""_s << u"en_US.UTF-8"_s << u""_s;
    QTest::newRow("C locale, LANGUAGE ignored as gettext does")
        << u"de"_s << u"C"_s << u""_s << u""_s << u""_s;
    QTest::newRow("C.UTF-8") << u""_s << u"C.UTF-8"_s << u""_s << german << u""_s;
    QTest::newRow("POSIX") << u""_s << u""_s << u""_s << u"POSIX"_s << u""_s;
    QTest::newRow("nothing set") << u""_s << u""_s << u""_s << u""_s << u""_s;
}

void TestTranslations::languageFollowsTheEnvironment()
{
    QFETCH(QString, language);
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(QString, installed);
    // Qt reads the locale's variables once per process: each case runs in a child of its own.
    if (qEnvironmentVariableIsSet("KESTROVA_REPORT_LANGUAGE"))
        QSKIP("run by the parent only");
    // Starts from this process's environment and overrides only the four locale variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QList<QPair<QString, QString>> variables {{u"LANGUAGE"_s, language}, {u"LC_ALL"_s, all},
        {u"LC_MESSAGES"_s, messages}, {u"LANG"_s, lang}};
    for (const auto &[name, value] : variables) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    // Makes the child run reportInstalledLanguage and skip this test in the child.
    environment.insert(u"KESTROVA_REPORT_LANGUAGE"_s, u"1"_s);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test binary with only reportInstalledLanguage selected.
    child.start(QCoreApplication::applicationFilePath(), {u"reportInstalledLanguage"_s});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAll());
    // On failure, the child's merged output is shown as the message.
    QVERIFY2(
        child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    // Parses the line that reportInstalledLanguage prints.
    const QRegularExpressionMatch reported
        = QRegularExpression(u"installed=\\[(.*)\\] exit=\\[(.*)\\]"_s).match(output);
    QVERIFY2(reported.hasMatch(), qPrintable(output));
    QCOMPARE(reported.captured(1), installed);
    // The main window's Exit button as the program would show it.
    if (installed.isEmpty())
        QCOMPARE(reported.captured(2), u"E&xit"_s);
    else
        QVERIFY(reported.captured(2) != u"E&xit"_s);
}

void TestTranslations::reportInstalledLanguage()
{
    if (!qEnvironmentVariableIsSet("KESTROVA_REPORT_LANGUAGE"))
        QSKIP("run in a child by languageFollowsTheEnvironment");
    // Installs the first shipped language from the environment, or none, and returns what was
    // installed.
    const QString installed = InstallTranslations(UserLanguages());
    ViewUnderTest under(View::Counting);
    // The Exit caption shows whether the installed translation actually reached a window built
    // afterwards.
    qInfo("installed=[%s] exit=[%s]", qPrintable(installed),
        qPrintable(under.window->findChild<QPushButton *>(u"cmdExit"_s)->text()));
}

#include "test_translations.moc"
// Creates the QApplication the widgets need, then runs the slots.
QTEST_MAIN(TestTranslations)
