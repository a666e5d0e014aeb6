// Every window at the fonts desktops hand to the program: each text whole, no control over
// another, every control inside its window; the written layout kept where it holds the texts;
// readable colours in light and dark themes; the program's icon on every window.

#include "TextFitChecks.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "fakes/TemporaryHome.h"
#include "platform/Twips.h"
#include "ui/about/frmAbout.h"
#include "ui/common/FontFit.h"
#include "ui/common/ReadableColours.h"
#include "ui/common/Resources.h"
#include "ui/main/frmCountdown.h"
#include "ui/options/frmOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace kestrova;
using namespace kestrova::tests;
using namespace Qt::StringLiterals;

namespace {

enum class View { Counting, Alarm, Options, About };

const QDateTime Now(QDate(2024, 6, 10), QTime(12, 0, 0));

/// The faces desktops hand to programs: GNOME's (Cantarell), XFCE's and KDE's older default
/// (DejaVu Sans), and the one most desktops use now (Noto Sans).
const QStringList Families {u"DejaVu Sans"_s, u"Noto Sans"_s, u"Cantarell"_s};
const QList<int> PointSizes {8, 9, 10, 11, 12, 14, 16, 18, 20};

/// One of the four views on fakes, built after the fonts are set.
struct ViewUnderTest
{
    explicit ViewUnderTest(View view)
    {
        modGlobal::ActiveSettings = ActiveSettingsRecord {};
        platform.clock.set(Now);
        const QString target
            = view == View::Alarm ? u"1/1/2000 12:00:00 AM"_s : u"1/1/2038 12:00:00 AM"_s;
        platform.backing.values.insert({keys::Options, keys::Startup}, u"1"_s);
        platform.backing.values.insert({u"Timer_0"_s, u"DateThen"_s}, target);
        // The widest counter texts there are: days, hours, minutes and seconds all in use.
        main = std::make_unique<frmCountdown>(platform.services);
        main->Form_Load();
        main->tmrUpdate_Timer();
        switch (view) {
        case View::Counting:
            window = main.get();
            main->show();
            break;
        case View::Alarm:
            window = main.get();
            main->show();
            // The pictures show from the first flash on.
            main->tmrFlash_Timer();
            break;
        case View::Options:
            window = new frmOptions(platform.services, main.get());
            window->show();
            break;
        case View::About:
            window = new frmAbout(platform.services, main.get());
            window->show();
            break;
        }
    }
    ~ViewUnderTest()
    {
        if (window != main.get())
            delete window.data();
    }
    ViewUnderTest(const ViewUnderTest &) = delete;
    ViewUnderTest &operator=(const ViewUnderTest &) = delete;

    tests::TemporaryHome home;
    fakes::FakePlatform platform;
    std::unique_ptr<frmCountdown> main;
    QPointer<QWidget> window;
};

QColor textColourOf(const QWidget *control)
{
    return control->palette().color(QPalette::WindowText);
}

/// A palette as the dark themes hand it out (qt6ct's "darker", Adwaita-dark under Fusion).
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Link, QColor(0x80, 0xb0, 0xff));
    return palette;
}

} // namespace

class TestFontFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsAreWholeAtEveryFont_data();
    void textsAreWholeAtEveryFont();
    void textsAreWholeAtEveryScaleFactor_data();
    void textsAreWholeAtEveryScaleFactor();
    void writtenLayoutStaysAtTheReferenceFont_data();
    void writtenLayoutStaysAtTheReferenceFont();
    void aFontChangeFitsTheOpenWindowAgain_data();
    void aFontChangeFitsTheOpenWindowAgain();
    void aboutTextsAreReadable_data();
    void aboutTextsAreReadable();
    void picturesSitOnTheWindowsBackground();
    void everyWindowCarriesTheProgramIcon_data();
    void everyWindowCarriesTheProgramIcon();

private:
    QFont m_referenceFont;
    QPalette m_referencePalette;
};

void TestFontFit::initTestCase()
{
    if (qEnvironmentVariableIsSet("KESTROVA_EXPECTED_DPR")) {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(),
            qEnvironmentVariable("KESTROVA_EXPECTED_DPR").toDouble());
    }
    m_referenceFont = QApplication::font();
    m_referencePalette = QApplication::palette();
    for (const QString &family : Families) {
        QVERIFY2(QFontDatabase::hasFamily(family),
            qPrintable(family + u" is not installed (scripts/install-deps.sh test)"_s));
    }
}

void TestFontFit::cleanup()
{
    QApplication::setFont(m_referenceFont);
    QApplication::setPalette(m_referencePalette);
    QFont::removeSubstitutions(u"MS Sans Serif"_s);
}

void TestFontFit::textsAreWholeAtEveryFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<View>("view");
    // Whether the desktop's face also stands in for the classic dialog sans; otherwise the
    // dialogs' own fallback (fontconfig's sans) draws their texts.
    QTest::addColumn<bool>("dialogFaceToo");
    const QList<QPair<const char *, View>> views {{"counting", View::Counting},
        {"alarm", View::Alarm}, {"Options", View::Options}, {"About", View::About}};
    // The runs at other scale factors take every other size, to stay within the test's time.
    QList<int> sizes = PointSizes;
    if (qEnvironmentVariableIsSet("KESTROVA_EXPECTED_DPR"))
        sizes = {8, 10, 12, 16, 20};
    for (const QString &family : Families) {
        for (const int size : std::as_const(sizes)) {
            for (const auto &[name, view] : views) {
                QTest::addRow("%s %d pt, %s", qPrintable(family), size, name)
                    << family << size << view << true;
            }
        }
    }
    // The fonts as the desktops hand them over, by generic names: Qt's own default, GTK's
    // (GNOME's and XFCE's "Sans 10") and qt6ct's.
    const QList<QPair<QString, int>> desktopFonts {
        {u"Sans Serif"_s, 9}, {u"Sans"_s, 10}, {u"DejaVu LGC Sans"_s, 12}};
    for (const auto &[family, size] : desktopFonts) {
        for (const auto &[name, view] : views) {
            QTest::addRow("desktop's %s %d pt, %s", qPrintable(family), size, name)
                << family << size << view << false;
        }
    }
}

void TestFontFit::textsAreWholeAtEveryFont()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(View, view);
    QFETCH(bool, dialogFaceToo);

    // The desktop's font, and the same face where the dialogs ask for the classic dialog sans.
    const QFont desktopFont(family, pointSize);
    QApplication::setFont(desktopFont);
    if (dialogFaceToo)
        QFont::insertSubstitution(u"MS Sans Serif"_s, family);
    ViewUnderTest under(view);
    QVERIFY(under.window);
    QVERIFY(QTest::qWaitForWindowExposed(under.window));
    if (view == View::About || view == View::Counting) {
        // These take the desktop's font; the others keep their own.
        QCOMPARE(QFontInfo(under.window->font()).family(), QFontInfo(desktopFont).family());
    }
    verifyWholeTexts(under.window);
}

void TestFontFit::textsAreWholeAtEveryScaleFactor_data()
{
    QTest::addColumn<QString>("scaleFactor");
    QTest::newRow("scale 1.25") << u"1.25"_s;
    QTest::newRow("scale 1.5") << u"1.5"_s;
    QTest::newRow("scale 2") << u"2"_s;
}

void TestFontFit::textsAreWholeAtEveryScaleFactor()
{
    QFETCH(QString, scaleFactor);
    // The scale factor is read when the application starts: the font table runs again in a
    // child with the factor set.
    if (qEnvironmentVariableIsSet("KESTROVA_EXPECTED_DPR"))
        QSKIP("run by the parent only");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_SCALE_FACTOR"_s, scaleFactor);
    environment.insert(u"KESTROVA_EXPECTED_DPR"_s, scaleFactor);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"textsAreWholeAtEveryFont"_s});
    QVERIFY(child.waitForFinished(110000));
    const QByteArray output = child.readAll();
    QVERIFY2(
        child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("Totals: "), output.constData());
    QVERIFY2(
        output.contains("PASS   : TestFontFit::textsAreWholeAtEveryFont(Cantarell 20 pt, About)"),
        output.constData());
}

void TestFontFit::writtenLayoutStaysAtTheReferenceFont_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<QSize>("written");
    QTest::newRow("main window") << View::Counting << TwipsRect(0, 0, 5295, 2175).size();
    QTest::newRow("Options") << View::Options << TwipsRect(0, 0, 4815, 4245).size();
    QTest::newRow("About") << View::About << TwipsRect(0, 0, 6015, 3255).size();
}

void TestFontFit::writtenLayoutStaysAtTheReferenceFont()
{
    QFETCH(View, view);
    QFETCH(QSize, written);
    // Qt's own default font on this machine, at the scale the layout was written for: the
    // layout as written holds every text whole. (At other scales the fonts are drawn at other
    // pixel sizes, and the fitting may give them a little more room.)
    ViewUnderTest under(view);
    QCOMPARE(FontFitScale(under.window), 1.0);
    QCOMPARE(under.window->size(), written);
    verifyWholeTexts(under.window);
}

void TestFontFit::aFontChangeFitsTheOpenWindowAgain_data()
{
    QTest::addColumn<View>("view");
    QTest::newRow("main window") << View::Counting;
    QTest::newRow("About") << View::About;
}

void TestFontFit::aFontChangeFitsTheOpenWindowAgain()
{
    QFETCH(View, view);
    ViewUnderTest under(view);
    const QSize written = under.window->size();
    QHash<QString, QRect> places;
    for (const QWidget *control : under.window->findChildren<QWidget *>())
        places.insert(control->objectName(), control->geometry());

    // The desktop's settings change while the window is open.
    QApplication::setFont(QFont(u"DejaVu Sans"_s, 16));
    QTRY_VERIFY(under.window->width() > written.width());
    QVERIFY(under.window->height() > written.height());
    verifyWholeTexts(under.window);

    // And back: the written layout again, to the pixel.
    QApplication::setFont(m_referenceFont);
    QTRY_COMPARE(under.window->size(), written);
    for (const QWidget *control : under.window->findChildren<QWidget *>())
        QCOMPARE(control->geometry(), places.value(control->objectName()));
}

void TestFontFit::aboutTextsAreReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

void TestFontFit::aboutTextsAreReadable()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    ViewUnderTest under(View::About);
    const QColor background = under.window->palette().color(QPalette::Window);
    for (const char *name :
        {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer", "lblWebsite", "lblEmail"}) {
        const auto *label = under.window->findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        const double contrast = ContrastRatio(textColourOf(label), background);
        QVERIFY2(contrast >= 4.5,
            qPrintable(u"%1: %2:1"_s.arg(QString::fromLatin1(name)).arg(contrast)));
    }
    const QColor title = textColourOf(under.window->findChild<QLabel *>(u"lblTitle"_s));
    const QColor link = textColourOf(under.window->findChild<QLabel *>(u"lblEmail"_s));
    if (dark) {
        // The theme's own colours for text and links.
        QCOMPARE(title, under.window->palette().color(QPalette::WindowText));
        QCOMPARE(link, under.window->palette().color(QPalette::Link));
    } else {
        // On the light background they were written for, the written colours.
        QCOMPARE(title, QColor(0, 0, 0));
        QCOMPARE(link, QColor(0, 0, 255));
    }

    // A theme changed while the box is open chooses again.
    QApplication::setPalette(dark ? m_referencePalette : darkPalette());
    const QColor after = under.window->palette().color(QPalette::Window);
    QTRY_VERIFY(ContrastRatio(textColourOf(under.window->findChild<QLabel *>(u"lblTitle"_s)), after)
        >= 4.5);
}

void TestFontFit::picturesSitOnTheWindowsBackground()
{
    QApplication::setPalette(darkPalette());
    ViewUnderTest under(View::About);
    for (const char *name : {"picIcon", "picPortrait"}) {
        auto *picture = under.window->findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(picture, name);
        const QImage image = picture->pixmap().toImage();
        QVERIFY(!image.isNull());
        // The corners are backdrop: see-through, so the window's own colour shows there.
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0),
                 QPoint(0, image.height() - 1), QPoint(image.width() - 1, image.height() - 1)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        // The picture itself stays: its middle is solid.
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);

        const QImage shown = picture->grab().toImage();
        const QColor window = under.window->palette().color(QPalette::Window);
        QCOMPARE(QColor(shown.pixel(1, 1)).lightness(), window.lightness());
    }
}

void TestFontFit::everyWindowCarriesTheProgramIcon_data()
{
    QTest::addColumn<View>("view");
    QTest::newRow("main window") << View::Counting;
    QTest::newRow("Options") << View::Options;
    QTest::newRow("About") << View::About;
}

void TestFontFit::everyWindowCarriesTheProgramIcon()
{
    QFETCH(View, view);
    ViewUnderTest under(view);
    const QImage expected = ProgramIcon().pixmap(32, 32).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(under.window->windowIcon().pixmap(32, 32).toImage(), expected);
    // Message boxes and any other window without its own take it as well.
    QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage(), expected);
}

#include "test_font_fit.moc"
QTEST_MAIN(TestFontFit)
