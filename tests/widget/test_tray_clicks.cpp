// A click on the real tray icon all the way to the main window: what the toolkit reports, queued
// until the host's call is answered, then restoring the window or opening the menu.

#include "WindowTestFixture.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "platform/QtNotifyIcon.h"
#include "ui/main/frmCountdown.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

using namespace kestrova;

class TestTrayClicks : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickReachesTheWindow_data();
    void clickReachesTheWindow();
    void doubleClickSequenceRestoresTheWindow();
    void clickAfterTheWindowIsGone();

private:
    /// The main window over a real tray icon, loaded hidden in the tray.
    void loadHidden(bool dbusHost);
    void click(QSystemTrayIcon::ActivationReason reason) const
    {
        emit m_tray->trayIcon()->activated(reason);
    }

    fakes::FakeTrayHosts m_hosts;
    std::unique_ptr<QtNotifyIcon> m_tray;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<frmCountdown> m_window;
    int m_popups = 0;
};

void TestTrayClicks::init()
{
    setUpHome();
    m_popups = 0;
}

void TestTrayClicks::cleanup()
{
    m_window.reset();
    m_services.reset();
    m_tray.reset();
    tearDownHome();
}

void TestTrayClicks::loadHidden(bool dbusHost)
{
    m_hosts.sni = dbusHost;
    m_hosts.xembed = !dbusHost;
    m_tray = std::make_unique<QtNotifyIcon>(m_hosts);
    auto &p = *m_platform;
    m_services
        = std::make_unique<Services>(Services {p.clock, p.store, p.messages, p.files, p.fileAccess,
            p.launcher, p.clipboard, *m_tray, p.sysInfo, &p.alarmSound, &p.alarmNotifier});
    p.backing.values.insert({keys::Options, keys::Startup}, QStringLiteral("1"));
    m_window = std::make_unique<frmCountdown>(*m_services);
    m_window->popupMenu = [this](QMenu *, const QPoint &) { ++m_popups; };
    m_window->Form_Load();
    QVERIFY(m_tray->trayIcon());
    QVERIFY(!m_window->isVisible());
}

void TestTrayClicks::clickReachesTheWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("dbusHost");
    QTest::addColumn<bool>("restores");
    QTest::addColumn<bool>("popsUp");

    QTest::newRow("left click restores") << int(QSystemTrayIcon::Trigger) << false << true << false;
    QTest::newRow("double-click restores")
        << int(QSystemTrayIcon::DoubleClick) << false << true << false;
    QTest::newRow("right click opens the menu")
        << int(QSystemTrayIcon::Context) << false << false << true;
    QTest::newRow("right click on a D-Bus host: the host's menu only")
        << int(QSystemTrayIcon::Context) << true << false << false;
    QTest::newRow("left click on a D-Bus host restores")
        << int(QSystemTrayIcon::Trigger) << true << true << false;
    QTest::newRow("middle click does nothing")
        << int(QSystemTrayIcon::MiddleClick) << false << false << false;
    QTest::newRow("the pointer or an unknown report does nothing")
        << int(QSystemTrayIcon::Unknown) << false << false << false;
}

void TestTrayClicks::clickReachesTheWindow()
{
    QFETCH(int, reason);
    QFETCH(bool, dbusHost);
    QFETCH(bool, restores);
    QFETCH(bool, popsUp);

    loadHidden(dbusHost);
    click(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    // Nothing happens inside the host's call: the click waits for the event loop.
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_popups, 0);

    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_window->isVisible(), restores);
    QCOMPARE(m_popups, popsUp ? 1 : 0);
}

void TestTrayClicks::doubleClickSequenceRestoresTheWindow()
{
    // A double-click comes as a left click, the double-click and a left click again; the result
    // is that of a restore: the window shown in its normal state, and no menu.
    loadHidden(false);
    click(QSystemTrayIcon::Trigger);
    click(QSystemTrayIcon::DoubleClick);
    click(QSystemTrayIcon::Trigger);
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
    QCOMPARE(m_popups, 0);
}

void TestTrayClicks::clickAfterTheWindowIsGone()
{
    loadHidden(false);
    click(QSystemTrayIcon::Trigger);
    // Exit unloads and destroys the window with the click still queued; the tray icon lives on
    // in the program until it ends, and the click must find nothing to call.
    m_window->close();
    QVERIFY(!m_tray->trayIcon());
    m_window.reset();
    QCoreApplication::sendPostedEvents();

    // A window destroyed without unloading takes its click handler away as well.
    loadHidden(false);
    click(QSystemTrayIcon::Context);
    m_window.reset();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_popups, 0);
}

QTEST_MAIN(TestTrayClicks)
#include "test_tray_clicks.moc"
