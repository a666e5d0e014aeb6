// Twips against the screen's resolution, and placing and raising windows (offscreen platform).

#include "PlatformTestSupport.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>

using namespace kestrova;
using namespace kestrova::tests;

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void twips_data();
    void twips();

    void centresOnTheScreen();
    void centreOfShownWindowThenLeftAlone_data();
    void centreOfShownWindowThenLeftAlone();
    void foregroundWindow();
    void activationOfABlockedWindow_data();
    void activationOfABlockedWindow();
};

// --- Twips -----------------------------------------------------------------------------------

void TestWindowPlacement::twips_data()
{
    QTest::addColumn<double>("pixels");

    QTest::newRow("zero") << 0.0;
    QTest::newRow("just under half a pixel") << 0.47;
    QTest::newRow("just over half a pixel") << 0.53;
    QTest::newRow("one inch") << 96.0;
    QTest::newRow("form width") << 412.4;
    QTest::newRow("negative") << -2.6;
}

void TestWindowPlacement::twips()
{
    QFETCH(double, pixels);

    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const double perPixelX = 1440.0 / screen->logicalDotsPerInchX();
    const double perPixelY = 1440.0 / screen->logicalDotsPerInchY();
    QCOMPARE(TwipsPerPixelX(), perPixelX);
    QCOMPARE(TwipsPerPixelY(), perPixelY);

    const int expected = int(std::lround(pixels));
    QCOMPARE(TwipsToPixelsX(pixels * perPixelX), expected);
    QCOMPARE(TwipsToPixelsY(pixels * perPixelY), expected);
    QCOMPARE(TwipsRect(pixels * perPixelX, 0, 1440, pixels * perPixelY),
        QRect(expected, 0, int(std::lround(1440 / perPixelX)), expected));
}

// --- Window placement ------------------------------------------------------------------------

namespace {

QPoint centredTopLeft(const QWidget &window)
{
    const QRect screen = window.screen()->geometry();
    const QSize outer = window.frameGeometry().size();
    return {screen.x() + (screen.width() - outer.width()) / 2,
        screen.y() + (screen.height() - outer.height()) / 2};
}

} // namespace

void TestWindowPlacement::centresOnTheScreen()
{
    QWidget window;
    window.resize(300, 201);
    kestrova::centreOnScreen(&window);
    // Before it is shown, the window's own size is the best guess.
    const QRect screen = window.screen()->geometry();
    QCOMPARE(window.frameGeometry().topLeft(),
        QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 201) / 2));

    // Once shown the platform adds its frame, and the window is centred by the outer size.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().topLeft(), centredTopLeft(window), 1000);
    QCOMPARE(window.size(), QSize(300, 201));

    kestrova::centreOnScreen(nullptr);
}

void TestWindowPlacement::centreOfShownWindowThenLeftAlone_data()
{
    QTest::addColumn<int>("movedAfterMs");
    QTest::addColumn<bool>("staysMoved");

    // A window manager that restores a minimised window may place it by its inner size just
    // after the toolkit reported it centred: that move is undone.
    QTest::newRow("moved at once") << 0 << false;
    QTest::newRow("moved after the first looks") << CentreSettleMs / 4 << false;
    // Once it has sat centred a moment the window is the user's: a later move stays.
    QTest::newRow("moved after it settled") << CentreSettleMs * 2 << true;
}

void TestWindowPlacement::centreOfShownWindowThenLeftAlone()
{
    QFETCH(int, movedAfterMs);
    QFETCH(bool, staysMoved);

    QWidget window;
    window.resize(500, 400);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    kestrova::centreOnScreen(&window);
    QCOMPARE(window.frameGeometry().topLeft(), centredTopLeft(window));

    QTest::qWait(movedAfterMs);
    window.move(10, 20);
    if (staysMoved) {
        runEventLoopFor(CentreSettleMs / 10);
        QCOMPARE(window.pos(), QPoint(10, 20));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().topLeft(), centredTopLeft(window), 1000);
    }
}

void TestWindowPlacement::foregroundWindow()
{
    QWidget first, second;
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    raiseAndActivate(&first);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &first, 1000);
    raiseAndActivate(&second);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &second, 1000);
    raiseAndActivate(nullptr);
}

void TestWindowPlacement::activationOfABlockedWindow_data()
{
    QTest::addColumn<int>("modality");
    QTest::addColumn<bool>("ownedByTheWindow");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("goesOn");

    QTest::newRow("a dialog modal to the window") << int(Qt::WindowModal) << true << false << true;
    QTest::newRow("a dialog modal to the window, minimised")
        << int(Qt::WindowModal) << true << true << true;
    QTest::newRow("a box modal to the program")
        << int(Qt::ApplicationModal) << false << false << true;
    QTest::newRow("a dialog modal to another window")
        << int(Qt::WindowModal) << false << false << false;
    QTest::newRow("a modeless dialog of the window") << int(Qt::NonModal) << true << false << false;
}

/// A window manager activates a window that a modal window blocks (a click on it, a restore):
/// the activation goes on to the modal window, brought back if it was minimised. A window that
/// nothing blocks keeps its activation.
void TestWindowPlacement::activationOfABlockedWindow()
{
    QFETCH(int, modality);
    QFETCH(bool, ownedByTheWindow);
    QFETCH(bool, minimised);
    QFETCH(bool, goesOn);

    QWidget window, otherWindow;
    relayBlockedActivations(&window);
    window.show();
    otherWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog dialog(ownedByTheWindow ? &window : &otherWindow);
    dialog.setWindowModality(Qt::WindowModality(modality));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    raiseAndActivate(&dialog);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &dialog, 1000);
    if (minimised) {
        dialog.setWindowState(Qt::WindowMinimized);
        QVERIFY(dialog.isMinimized());
    }

    int activations = 0;
    const auto watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
        [&](QWindow *focused) { activations += focused == window.windowHandle(); });
    window.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(activations, 1, 1000);
    disconnect(watch);

    QWidget *const expected = goesOn ? static_cast<QWidget *>(&dialog) : &window;
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), expected, 1000);
    // Settled: nothing hands it back and forth.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), expected);
    QVERIFY(!dialog.isMinimized());
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
