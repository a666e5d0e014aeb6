/*
 * Checks, table by table, how ChooseDisplay turns display settings and a probe's answers into a
 * start decision and a platform, and how ReadDisplaySettings picks Qt's -platform and -display
 * options out of an argument list. chooses() builds a DisplaySettings from one row and hands it to
 * ChooseDisplay with a FakeProbe that answers only for the names the row lists as alive. It then
 * compares the choice and inspects every probe that was made. A null string stands for anything
 * unset, and an empty expected platform means the choice sets none.
 */
#include "app/DisplayCheck.h"

#include <QTest>

using kestrova::ChooseDisplay;
using kestrova::DisplayChoice;
using kestrova::DisplaySettings;

// Which display the program opens, decided before Qt starts: the user's platform is kept,
// otherwise an X server that answers wins over a Wayland compositor, and nothing that answers
// means no start. Runs without an application object and without a display.
class TestDisplayChoice : public QObject
{
    Q_OBJECT

private slots:
    void chooses_data();
    void chooses();
    void readsQtOptions_data();
    void readsQtOptions();
};

namespace {

// Answers for the displays listed as alive and notes every display it was asked about.
class FakeProbe final : public kestrova::DisplayProbe
{
public:
    // Names that count as alive; a probe for any other name gets false.
    QStringList liveX;
    QStringList liveWayland;
    // Every probe in call order, written as "x:" or "wayland:" followed by the name asked about,
    // so a probe for an empty name shows up as the bare prefix.
    QStringList asked;

    bool xServerAnswers(const QString &display) override
    {
        asked << QStringLiteral("x:") + display;
        return liveX.contains(display);
    }
    bool waylandAnswers(const QString &display) override
    {
        asked << QStringLiteral("wayland:") + display;
        return liveWayland.contains(display);
    }
};

QString str(const char *text)
{
    return QString::fromUtf8(text);
}

// Splits on single spaces and drops empty parts, so list("") is an empty list, meaning nothing
// answers, and list("kestrova -platform") gives two arguments.
QStringList list(const char *words)
{
    return QString::fromUtf8(words).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// The rows show the order of precedence: -platform over QT_QPA_PLATFORM and -display over DISPLAY.
// A blank QT_QPA_PLATFORM counts as unset, a semicolon list of platforms can start when any entry
// answers, and offscreen starts with nothing answering.
void TestDisplayChoice::chooses_data()
{
    QTest::addColumn<QString>("qpaPlatform");
    QTest::addColumn<QString>("platformArgument");
    QTest::addColumn<QString>("displayArgument");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("waylandSocket");
    QTest::addColumn<QStringList>("liveX");
    QTest::addColumn<QStringList>("liveWayland");
    QTest::addColumn<bool>("canStart");
    // Expected platform: xcb or wayland only where the program picks one itself; empty where the
    // user's own platform is kept or nothing can start.
    QTest::addColumn<QString>("platform");

    // A null string, standing for a setting that is unset and for "no platform chosen".
    const QString none;
    const QString xcb = QStringLiteral("xcb");
    const QString wayland = QStringLiteral("wayland");
    // QTest::newRow returns a reference; handing back its address lets each row below start with
    // *row(name) and stream its columns in the order they were added above.
    auto row = [](const char *name) { return &QTest::newRow(name); };

    // Nothing set by the user: the program picks.
    *row("nothing at all") << none << none << none << none << none << false << list("") << list("")
                           << false << none;
    *row("X alone, answering") << none << none << none << str(":0") << none << false << list(":0")
                               << list("") << true << xcb;
    *row("X named but gone") << none << none << none << str(":7") << none << false << list(":0")
                             << list("") << false << none;
    *row("Wayland alone, answering") << none << none << none << none << str("wayland-1") << false
                                     << list("") << list("wayland-1") << true << wayland;
    *row("Wayland named but gone") << none << none << none << none << str("wayland-9") << false
                                   << list("") << list("wayland-1") << false << none;
    *row("Wayland session with XWayland: X wins")
        << none << none << none << str(":1") << str("wayland-1") << false << list(":1")
        << list("wayland-1") << true << xcb;
    *row("XWayland gone, compositor there: native Wayland")
        << none << none << none << str(":1") << str("wayland-1") << false << list("")
        << list("wayland-1") << true << wayland;
    *row("both named, both gone") << none << none << none << str(":1") << str("wayland-1") << false
                                  << list("") << list("") << false << none;
    *row("X there, Wayland gone") << none << none << none << str(":1") << str("wayland-1") << false
                                  << list(":1") << list("") << true << xcb;
    *row("socket handed over by the compositor")
        << none << none << none << none << none << true << list("") << list("") << true << wayland;
    *row("-display names the X server") << none << none << str(":3") << str(":0") << none << false
                                        << list(":3") << list("") << true << xcb;
    *row("-display names a gone one, DISPLAY answers")
        << none << none << str(":3") << str(":0") << none << false << list(":0") << list("")
        << false << none;

    // The user's own platform is kept; it only has to answer.
    *row("QT_QPA_PLATFORM=wayland, both answer")
        << wayland << none << none << str(":1") << str("wayland-1") << false << list(":1")
        << list("wayland-1") << true << none;
    *row("QT_QPA_PLATFORM=wayland, compositor gone, X there")
        << wayland << none << none << str(":1") << str("wayland-1") << false << list(":1")
        << list("") << false << none;
    *row("QT_QPA_PLATFORM=xcb, X gone, compositor there")
        << xcb << none << none << str(":1") << str("wayland-1") << false << list("")
        << list("wayland-1") << false << none;
    *row("QT_QPA_PLATFORM=xcb, DISPLAY unset")
        << xcb << none << none << none << none << false << list(":0") << list("") << false << none;
    *row("QT_QPA_PLATFORM=xcb with plugin options")
        << str("xcb:nograb") << none << none << str(":0") << none << false << list(":0") << list("")
        << true << none;
    *row("QT_QPA_PLATFORM=wayland-egl, answering")
        << str("wayland-egl") << none << none << none << str("/run/user/1000/wayland-0") << false
        << list("") << list("/run/user/1000/wayland-0") << true << none;
    *row("list: first gone, second answers")
        << str("wayland;xcb") << none << none << str(":0") << str("wayland-1") << false
        << list(":0") << list("") << true << none;
    *row("list: both gone") << str("wayland;xcb") << none << none << str(":0") << str("wayland-1")
                            << false << list("") << list("") << false << none;
    *row("offscreen needs no display") << str("offscreen") << none << none << none << none << false
                                       << list("") << list("") << true << none;
    *row("-platform wins over QT_QPA_PLATFORM")
        << xcb << wayland << none << str(":0") << str("wayland-1") << false << list(":0")
        << list("") << false << none;
    *row("-platform xcb without QT_QPA_PLATFORM")
        << none << xcb << none << str(":0") << none << false << list(":0") << list("") << true
        << none;
    *row("blank QT_QPA_PLATFORM counts as unset") << str("  ") << none << none << str(":0") << none
                                                  << false << list(":0") << list("") << true << xcb;
}

void TestDisplayChoice::chooses()
{
    QFETCH(QString, qpaPlatform);
    QFETCH(QString, platformArgument);
    QFETCH(QString, displayArgument);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, waylandSocket);
    QFETCH(QStringList, liveX);
    QFETCH(QStringList, liveWayland);
    QFETCH(bool, canStart);
    QFETCH(QString, platform);

    DisplaySettings settings;
    settings.qpaPlatform = qpaPlatform;
    settings.platformArgument = platformArgument;
    settings.displayArgument = displayArgument;
    settings.display = display;
    settings.waylandDisplay = waylandDisplay;
    settings.waylandSocket = waylandSocket;
    FakeProbe probe;
    probe.liveX = liveX;
    probe.liveWayland = liveWayland;

    // probe.asked, read after this call, holds every probe ChooseDisplay made while deciding.
    const DisplayChoice choice = ChooseDisplay(settings, probe);
    QCOMPARE(choice.canStart, canStart);
    QCOMPARE(choice.platform, platform);
    // A handed-over Wayland socket is never probed (that would use it up), and nothing
    // unnamed is ever probed.
    for (const QString &asked : probe.asked) {
        // A bare prefix would mean a probe for a display that was never named; on failure the
        // message lists all probes made for the row.
        QVERIFY2(asked != QLatin1String("x:") && asked != QLatin1String("wayland:"),
            qPrintable(probe.asked.join(u' ')));
        // With a handed-over socket, any Wayland probe fails the row, whatever name it was for.
        if (waylandSocket)
            QVERIFY2(!asked.startsWith(QLatin1String("wayland:")), qPrintable(asked));
    }
}

// The first argument is the program's name and is not read as an option, as the last row checks; a
// repeated flag keeps its last value.
void TestDisplayChoice::readsQtOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");

    QTest::newRow("none") << list("kestrova") << QString() << QString();
    QTest::newRow("-platform value")
        << list("kestrova -platform wayland") << str("wayland") << QString();
    // The --name=value spelling is read as well as the flag followed by a separate value.
    QTest::newRow("--platform=value") << list("kestrova --platform=xcb") << str("xcb") << QString();
    QTest::newRow("-display value") << list("kestrova -display :4") << QString() << str(":4");
    QTest::newRow("the last one counts")
        << list("kestrova -platform xcb -platform offscreen") << str("offscreen") << QString();
    // The flag is the last word, so there is no value to take and the field stays null.
    QTest::newRow("-platform without a value")
        << list("kestrova -platform") << QString() << QString();
    QTest::newRow("the program's name is no option")
        << list("-platform xcb") << QString() << QString();
}

void TestDisplayChoice::readsQtOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);

    // Only the two argument fields are compared here; the other DisplaySettings fields are not
    // checked.
    const DisplaySettings settings = kestrova::ReadDisplaySettings(arguments);
    QCOMPARE(settings.platformArgument, platform);
    QCOMPARE(settings.displayArgument, display);
}

QTEST_APPLESS_MAIN(TestDisplayChoice)
#include "test_display_choice.moc"
