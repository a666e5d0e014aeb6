// The tray icon over QSystemTrayIcon: the one icon's add, changes and removal, its tooltip and
// picture, clicks queued to the handler as what they mean, late and restarting hosts.

#include "fakes/PlatformFakes.h"
#include "platform/QtNotifyIcon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace kestrova;
using fakes::FakeTrayHosts;

Q_DECLARE_METATYPE(std::optional<kestrova::TrayClick>)

namespace {

QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QString shownTip(const QtNotifyIcon &tray)
{
    return QTextDocumentFragment::fromHtml(tray.trayIcon()->toolTip()).toPlainText();
}

/// Every click the handler was given, in order.
struct ClickLog
{
    explicit ClickLog(NotifyIcon &icon)
    {
        icon.setClickHandler([this](TrayClick click) { clicks.append(click); });
    }
    QList<TrayClick> clicks;
};

} // namespace

class TestNotifyIcon : public QObject
{
    Q_OBJECT

private slots:
    void trayIconBookkeeping();
    void trayIconShowsTipAndIcon();
    void trayClicksReachWindow_data();
    void trayClicksReachWindow();
    void clicksWithoutAHandlerGoNowhere();
    void iconWaitsForAHost_data();
    void iconWaitsForAHost();
    void dbusHostDrawsACopyOfTheMenu();
    void hostsKindStaysWithTheProcess();
    void tooltipIsPlainText_data();
    void tooltipIsPlainText();
    void waitForAHostEndsOnce_data();
    void waitForAHostEndsOnce();
};

// --- QtNotifyIcon -----------------------------------------------------------------------

void TestNotifyIcon::trayIconBookkeeping()
{
    FakeTrayHosts hosts;
    QtNotifyIcon tray(hosts);
    const QString tip = QStringLiteral("1 day");

    // Nothing to change or remove before the add. (The interface names no second icon and no
    // other operation, so neither can be asked for.)
    QVERIFY(!tray.setTip(tip));
    QVERIFY(!tray.setIcon(QIcon()));
    QVERIFY(!tray.remove());
    QVERIFY(!tray.trayIcon());

    QVERIFY(tray.add(QIcon(), QString()));
    QVERIFY(tray.trayIcon());
    // One icon only: a second add is refused.
    QVERIFY(!tray.add(QIcon(), QString()));
    QVERIFY(tray.setTip(tip));
    QVERIFY(tray.remove());
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.remove());
    QVERIFY(!tray.setTip(tip));

    // After a removal the icon can be added again.
    QVERIFY(tray.add(QIcon(), QString()));
    QVERIFY(tray.isAvailable());
    hosts.xembed = false;
    QVERIFY(!tray.isAvailable());
}

void TestNotifyIcon::trayIconShowsTipAndIcon()
{
    const QIcon main = solidIcon(Qt::blue);
    const QIcon flash = solidIcon(Qt::red);
    FakeTrayHosts hosts;
    QtNotifyIcon tray(hosts);

    QVERIFY(tray.add(main, QString()));
    QCOMPARE(tray.trayIcon()->toolTip(), QString());
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    QVERIFY(tray.setTip(QStringLiteral(u"2 дня")));
    QCOMPARE(shownTip(tray), QStringLiteral(u"2 дня"));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    QVERIFY(tray.setIcon(flash));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), flash.cacheKey());
    // A new picture leaves the tooltip alone.
    QCOMPARE(shownTip(tray), QStringLiteral(u"2 дня"));
    // The same picture given again, as a copy, is the same picture.
    QVERIFY(tray.setIcon(QIcon(main)));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());
    // No picture clears it.
    QVERIFY(tray.setIcon(QIcon()));
    QVERIFY(tray.trayIcon()->icon().isNull());

    // Removing works whatever the tip and picture have become since the add.
    QVERIFY(tray.remove());
    QVERIFY(!tray.trayIcon());
}

void TestNotifyIcon::trayClicksReachWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<std::optional<TrayClick>>("click");

    QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << std::optional(TrayClick::Left);
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick)
                                  << std::optional(TrayClick::Double);
    QTest::newRow("right click") << int(QSystemTrayIcon::Context)
                                 << std::optional(TrayClick::Right);
    // Everything else means nothing and reaches no handler.
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick)
                                  << std::optional<TrayClick>();
    QTest::newRow("unknown reason") << int(QSystemTrayIcon::Unknown) << std::optional<TrayClick>();
    // 7 is the largest value the reason's type can hold that names no reason today.
    QTest::newRow("a reason the toolkit may add later") << 7 << std::optional<TrayClick>();
}

void TestNotifyIcon::trayClicksReachWindow()
{
    QFETCH(int, reason);
    QFETCH(std::optional<TrayClick>, click);

    FakeTrayHosts hosts;
    QtNotifyIcon tray(hosts);
    ClickLog log(tray);
    QVERIFY(tray.add(QIcon(), QString()));

    emit tray.trayIcon()->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    // Queued: a D-Bus host's call returns before the click's handling starts.
    QVERIFY(log.clicks.isEmpty());
    QCoreApplication::sendPostedEvents();
    const QList<TrayClick> expected = click ? QList<TrayClick> {*click} : QList<TrayClick> {};
    QCOMPARE(log.clicks, expected);

    // A click still queued when the icon goes is dropped with it.
    emit tray.trayIcon()->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QVERIFY(tray.remove());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(log.clicks, expected);
}

void TestNotifyIcon::clicksWithoutAHandlerGoNowhere()
{
    FakeTrayHosts hosts;
    QtNotifyIcon tray(hosts);
    QVERIFY(tray.add(QIcon(), QString()));
    // No handler yet: a click goes nowhere and does not crash.
    emit tray.trayIcon()->activated(QSystemTrayIcon::Context);
    QCoreApplication::sendPostedEvents();
    {
        ClickLog log(tray);
        // A handler taken away while the click waits in the queue is not called.
        emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
        tray.setClickHandler({});
        QCoreApplication::sendPostedEvents();
        QVERIFY(log.clicks.isEmpty());
    }
    // Its owner is gone and took the handler away: a later click goes nowhere either.
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    QCoreApplication::sendPostedEvents();
    QVERIFY(tray.remove());
}

void TestNotifyIcon::iconWaitsForAHost_data()
{
    QTest::addColumn<bool>("sni");
    QTest::addColumn<bool>("xembed");
    QTest::addColumn<bool>("drawsMenu");

    QTest::newRow("a D-Bus panel comes late") << true << false << true;
    QTest::newRow("an X11 tray comes late") << false << true << false;
    // The D-Bus tray is the one the toolkit takes when both are there.
    QTest::newRow("a panel with both comes late") << true << true << true;
}

void TestNotifyIcon::iconWaitsForAHost()
{
    QFETCH(bool, sni);
    QFETCH(bool, xembed);
    QFETCH(bool, drawsMenu);

    QMenu menu;
    menu.addAction(QStringLiteral("Open..."));
    FakeTrayHosts hosts;
    hosts.xembed = false;
    QtNotifyIcon tray(hosts);
    tray.setMenu(&menu);

    // Added while the session has no tray: no toolkit icon yet, but the add counts, and later
    // changes are kept for the icon to come.
    const QIcon picture = solidIcon(Qt::green);
    QVERIFY(tray.add(picture, QStringLiteral("at load")));
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.isAvailable());
    QVERIFY(!tray.add(picture, QStringLiteral("at load")));
    QVERIFY(tray.setTip(QStringLiteral("3 days")));
    tray.checkForHost();
    QVERIFY(!tray.trayIcon());

    hosts.sni = sni;
    hosts.xembed = xembed;
    // The poll finds the host by itself.
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon(), 5 * QtNotifyIcon::FastPollMs);
    QVERIFY(tray.isAvailable());
    QCOMPARE(shownTip(tray), QStringLiteral("3 days"));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), picture.cacheKey());
    QCOMPARE(tray.hostDrawsMenu(), drawsMenu);
    QCOMPARE(tray.trayIcon()->contextMenu() != nullptr, drawsMenu);

    // Removing an icon that never found a host works as well; tested through a second object.
    QtNotifyIcon waiting(hosts);
    hosts.sni = hosts.xembed = false;
    QVERIFY(waiting.add(picture, QStringLiteral("at load")));
    QVERIFY(waiting.remove());
    hosts.sni = sni;
    hosts.xembed = xembed;
    waiting.checkForHost();
    QVERIFY(!waiting.trayIcon());
}

void TestNotifyIcon::dbusHostDrawsACopyOfTheMenu()
{
    QMenu menu(QStringLiteral("System Tray Popup"));
    QAction *open = menu.addAction(QStringLiteral("Open..."));
    open->setObjectName(QStringLiteral("mnuOpen"));
    menu.addSeparator();
    QAction *exit = menu.addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    QSignalSpy opened(open, &QAction::triggered);
    QSignalSpy exited(exit, &QAction::triggered);

    FakeTrayHosts hosts;
    hosts.sni = true;
    QtNotifyIcon tray(hosts);
    tray.setMenu(&menu);
    QVERIFY(tray.add(QIcon(), QString()));
    QMenu *exported = tray.exportedMenu();
    QVERIFY(exported);
    QCOMPARE(tray.trayIcon()->contextMenu(), exported);

    QStringList layout;
    for (const QAction *action : exported->actions())
        layout << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(layout, QStringList({u"Open..."_qs, u"-"_qs, u"Exit"_qs}));

    // The host's click lands inside its D-Bus call: the program's item runs only afterwards.
    exported->actions().constLast()->trigger();
    QCOMPARE(exited.size(), 0);
    QTRY_COMPARE(exited.size(), 1);
    QCOMPARE(opened.size(), 0);
    exported->actions().constFirst()->trigger();
    QTRY_COMPARE(opened.size(), 1);

    // Exit's handler deletes the icon and the copy; a click queued before that still lands safely.
    exported->actions().constFirst()->trigger();
    QVERIFY(tray.remove());
    QVERIFY(!tray.exportedMenu());
    QVERIFY(!tray.hostDrawsMenu());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(opened.size(), 2);
}

void TestNotifyIcon::hostsKindStaysWithTheProcess()
{
    // The toolkit keeps the first kind of tray it chose; an icon re-added later waits for a host
    // of that kind rather than make one that no host would show.
    FakeTrayHosts hosts;
    QtNotifyIcon tray(hosts);
    QVERIFY(tray.add(QIcon(), QString()));
    QVERIFY(tray.trayIcon());
    QVERIFY(tray.remove());

    hosts.xembed = false;
    hosts.sni = true;
    QVERIFY(!tray.isAvailable());
    QVERIFY(tray.add(QIcon(), QString()));
    QVERIFY(!tray.trayIcon());
    hosts.xembed = true;
    tray.checkForHost();
    QVERIFY(tray.trayIcon());
    QVERIFY(!tray.hostDrawsMenu());
}

void TestNotifyIcon::tooltipIsPlainText_data()
{
    QTest::addColumn<bool>("sni");
    QTest::addColumn<QString>("text");

    for (const bool sni : {false, true}) {
        const char *host = sni ? "D-Bus" : "X11";
        QTest::addRow("%s, bold tags", host) << sni << QStringLiteral("Done <b>now</b>");
        QTest::addRow("%s, ampersand entity", host)
            << sni << QStringLiteral("Tom &amp; Jerry & co");
        QTest::addRow("%s, double blanks", host) << sni << QStringLiteral("1 day,  2 hours");
        QTest::addRow("%s, line break tag", host) << sni << QStringLiteral("a<br>b");
        QTest::addRow("%s, accents, euro and Cyrillic", host) << sni << QStringLiteral(u"Hé€Ж");
    }
}

void TestNotifyIcon::tooltipIsPlainText()
{
    QFETCH(bool, sni);
    QFETCH(QString, text);

    FakeTrayHosts hosts;
    hosts.sni = sni;
    QtNotifyIcon tray(hosts);
    QVERIFY(tray.add(QIcon(), QString()));
    QVERIFY(tray.setTip(text));
    const QString shown = tray.trayIcon()->toolTip();
    if (sni) {
        // A D-Bus host takes the tooltip's title as plain text.
        QCOMPARE(shown, text);
    } else {
        // The X11 tray renders anything that looks like markup; what it renders must read as typed.
        QTextDocument document;
        if (Qt::mightBeRichText(shown))
            document.setHtml(shown);
        else
            document.setPlainText(shown);
        QCOMPARE(document.toPlainText(), text);
        // Shown as one line with its blanks, like the window shows it; a tooltip that may wrap
        // breaks such a short text inside its words.
        QCOMPARE(document.blockCount(), 1);
        QVERIFY(document.firstBlock().blockFormat().nonBreakableLines());
    }
}

void TestNotifyIcon::waitForAHostEndsOnce_data()
{
    QTest::addColumn<bool>("hostComes");
    QTest::newRow("the panel comes within the grace") << true;
    QTest::newRow("no panel comes") << false;
}

void TestNotifyIcon::waitForAHostEndsOnce()
{
    QFETCH(bool, hostComes);

    FakeTrayHosts hosts;
    hosts.xembed = false;
    QtNotifyIcon tray(hosts);
    QVERIFY(tray.add(QIcon(), QString()));

    QList<bool> answers;
    constexpr int GraceMs = 400;
    tray.whenAvailable(GraceMs, [&answers](bool found) { answers << found; });
    QVERIFY(answers.isEmpty());
    if (hostComes) {
        hosts.sni = true;
        QTRY_COMPARE(answers, QList<bool>({true}));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(answers, QList<bool>({false}), 4 * GraceMs);
    }
    // Neither the other outcome nor a second answer follows.
    QTest::qWait(GraceMs + QtNotifyIcon::FastPollMs);
    QCOMPARE(answers.size(), 1);
    // A host already there answers at once.
    hosts.xembed = true;
    bool atOnce = false;
    tray.whenAvailable(GraceMs, [&atOnce](bool found) { atOnce = found; });
    QVERIFY(atOnce);
}

QTEST_MAIN(TestNotifyIcon)
#include "test_notify_icon.moc"
