// The tray icon behind Shell_NotifyIconA: the record's bytes, the icon's bookkeeping, clicks
// delivered to the window, and the handles that stand for windows and icons.

#include "fakes/PlatformFakes.h"
#include "platform/Handles.h"
#include "platform/QtShellNotifyIcon.h"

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
#include <QWidget>

#include <algorithm>

using namespace kestrova;
using fakes::FakeTrayHosts;

namespace {

/// A widget that keeps every tray callback it receives.
class CallbackReceiver : public QWidget
{
public:
    struct Received
    {
        quint32 message, wParam, lParam;
    };
    QList<Received> received;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == NotifyIconCallbackEvent::eventType()) {
            const auto *callback = static_cast<NotifyIconCallbackEvent *>(event);
            received.append({callback->message, callback->wParam, callback->lParam});
            return true;
        }
        return QWidget::event(event);
    }
};

NOTIFYICONDATA recordFor(quint32 window, quint32 flags, const QString &tip = {})
{
    NOTIFYICONDATA record;
    record.cbSize = NotifyIconDataSize;
    record.hWnd = window;
    record.uID = 1;
    record.uFlags = flags;
    record.uCallbackMessage = (flags & NIF_MESSAGE) ? WM_MOUSEMOVE : 0;
    for (qsizetype i = 0; i < tip.size() && i < TipFieldLength - 1; ++i)
        record.szTip[static_cast<std::size_t>(i)] = tip.at(i).unicode();
    return record;
}

QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class TestNotifyIcon : public QObject
{
    Q_OBJECT

private slots:
    void recordBytes();
    void tipText_data();
    void tipText();

    void trayIconBookkeeping();
    void trayIconShowsTipAndIcon();
    void trayClicksReachWindow_data();
    void trayClicksReachWindow();
    void trayClicksNeedCallbackMessage();
    void iconWaitsForAHost_data();
    void iconWaitsForAHost();
    void dbusHostDrawsACopyOfTheMenu();
    void hostsKindStaysWithTheProcess();
    void tooltipIsPlainText_data();
    void tooltipIsPlainText();
    void waitForAHostEndsOnce_data();
    void waitForAHostEndsOnce();

    void windowHandles();
    void iconHandles();
};

// --- NOTIFYICONDATA --------------------------------------------------------------------------

void TestNotifyIcon::recordBytes()
{
    NOTIFYICONDATA record;
    record.cbSize = 88;
    record.hWnd = 0x01020304;
    record.uID = 1;
    record.uFlags = 7;
    record.uCallbackMessage = 512;
    record.hIcon = 0xA0B0C0D0;
    const QString tip = QStringLiteral(u"Hé€Ж");
    for (qsizetype i = 0; i < tip.size(); ++i)
        record.szTip[static_cast<std::size_t>(i)] = tip.at(i).unicode();
    record.szTip[4] = u'\0';
    for (std::size_t i = 5; i < record.szTip.size(); ++i)
        record.szTip[i] = u' ';

    QByteArray expected = QByteArray::fromHex("58000000"
                                              "04030201"
                                              "01000000"
                                              "07000000"
                                              "00020000"
                                              "D0C0B0A0"
                                              "48E9803F00");
    expected.append(QByteArray(59, ' '));
    QCOMPARE(expected.size(), NotifyIconDataSize);

    const auto bytes = record.toBytes();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())), expected);

    // A temporary record keeps its NULs: all 64 tip bytes are zero.
    const auto empty = NOTIFYICONDATA {}.toBytes();
    QVERIFY(std::all_of(empty.begin(), empty.end(), [](std::uint8_t b) { return b == 0; }));
}

void TestNotifyIcon::tipText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty field") << QString() << QString();
    QTest::newRow("text, NUL, blanks") << QStringLiteral("1 day\0   ") << QStringLiteral("1 day");
    QTest::newRow("NUL first") << QStringLiteral("\0abc") << QString();
    QTest::newRow("63 characters") << QString(63, u'a') << QString(63, u'a');
    QTest::newRow("64 characters without NUL") << QString(64, u'b') << QString(64, u'b');
    QTest::newRow("wide characters kept")
        << QStringLiteral(u"Жёлтый 🎉") << QStringLiteral(u"Жёлтый 🎉");
}

void TestNotifyIcon::tipText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    NOTIFYICONDATA record;
    for (qsizetype i = 0; i < field.size(); ++i)
        record.szTip[static_cast<std::size_t>(i)] = field.at(i).unicode();
    QCOMPARE(record.tipText(), text);
}

// --- QtShellNotifyIcon -----------------------------------------------------------------------

void TestNotifyIcon::trayIconBookkeeping()
{
    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    FakeTrayHosts hosts;
    QtShellNotifyIcon tray(hosts);
    const NOTIFYICONDATA kept = recordFor(hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    const NOTIFYICONDATA tip = recordFor(hWnd, NIF_TIP, QStringLiteral("1 day"));
    NOTIFYICONDATA otherIcon = tip;
    otherIcon.uID = 2;

    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, tip));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.Shell_NotifyIconA(7, kept));
    QVERIFY(!tray.trayIcon());

    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(tray.trayIcon());
    QVERIFY(!tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, otherIcon));
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, tip));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, otherIcon));
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, tip));

    // After a delete the icon can be added again.
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(tray.isAvailable());
    hosts.xembed = false;
    QVERIFY(!tray.isAvailable());
}

void TestNotifyIcon::trayIconShowsTipAndIcon()
{
    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    const QIcon main = solidIcon(Qt::blue);
    const QIcon flash = solidIcon(Qt::red);
    FakeTrayHosts hosts;
    QtShellNotifyIcon tray(hosts);

    NOTIFYICONDATA kept = recordFor(hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    kept.hIcon = Handles::ofIcon(main);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QCOMPARE(tray.trayIcon()->toolTip(), QString());
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, recordFor(hWnd, NIF_TIP, QStringLiteral(u"2 дня"))));
    QCOMPARE(QTextDocumentFragment::fromHtml(tray.trayIcon()->toolTip()).toPlainText(),
        QStringLiteral(u"2 дня"));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    NOTIFYICONDATA icon = recordFor(hWnd, NIF_ICON);
    icon.hIcon = Handles::ofIcon(flash);
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, icon));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), flash.cacheKey());
    // An icon-only record leaves the tooltip alone although its tip field is empty.
    QCOMPARE(QTextDocumentFragment::fromHtml(tray.trayIcon()->toolTip()).toPlainText(),
        QStringLiteral(u"2 дня"));

    // Deleting by the kept record works although it still holds the load-time tip and icon.
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
}

void TestNotifyIcon::trayClicksReachWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<quint32>("mouseMessage");

    QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << WM_LBUTTONUP;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << WM_LBUTTONDBLCLK;
    QTest::newRow("right click") << int(QSystemTrayIcon::Context) << WM_RBUTTONUP;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << WM_MBUTTONUP;
}

void TestNotifyIcon::trayClicksReachWindow()
{
    QFETCH(int, reason);
    QFETCH(quint32, mouseMessage);

    CallbackReceiver window;
    FakeTrayHosts hosts;
    QtShellNotifyIcon tray(hosts);
    const NOTIFYICONDATA kept
        = recordFor(Handles::ofWindow(&window), NIF_MESSAGE | NIF_ICON | NIF_TIP);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));

    emit const_cast<QSystemTrayIcon *>(tray.trayIcon())
        ->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    // Posted: a D-Bus host's call returns before the click's handling starts.
    QCOMPARE(window.received.size(), 0);
    QTRY_COMPARE(window.received.size(), 1);
    QCOMPARE(window.received[0].message, WM_MOUSEMOVE);
    QCOMPARE(window.received[0].wParam, quint32(1));
    QCOMPARE(window.received[0].lParam, mouseMessage);

    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
    tray.deliver(reason);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.received.size(), 1);
}

void TestNotifyIcon::trayClicksNeedCallbackMessage()
{
    FakeTrayHosts hosts;
    QtShellNotifyIcon tray(hosts);
    quint32 hWnd = 0;
    {
        CallbackReceiver window;
        hWnd = Handles::ofWindow(&window);
        QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, recordFor(hWnd, NIF_ICON | NIF_TIP)));
        tray.deliver(QSystemTrayIcon::Context);
        tray.deliver(QSystemTrayIcon::Unknown);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window.received.size(), 0);
    }
    // The window is gone: a click goes nowhere and does not crash.
    tray.deliver(QSystemTrayIcon::Trigger);
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, recordFor(hWnd, 0)));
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

    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    QMenu menu;
    menu.addAction(QStringLiteral("Open..."));
    FakeTrayHosts hosts;
    hosts.xembed = false;
    QtShellNotifyIcon tray(hosts);
    tray.setMenu(&menu);

    // Added while the session has no tray: no toolkit icon yet, but the add counts, and later
    // changes are kept for the icon to come.
    NOTIFYICONDATA kept
        = recordFor(hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP, QStringLiteral("at load"));
    const QIcon picture = solidIcon(Qt::green);
    kept.hIcon = Handles::ofIcon(picture);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.isAvailable());
    QVERIFY(!tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, recordFor(hWnd, NIF_TIP, QStringLiteral("3 days"))));
    tray.checkForHost();
    QVERIFY(!tray.trayIcon());

    hosts.sni = sni;
    hosts.xembed = xembed;
    // The poll finds the host by itself.
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon(), 5 * QtShellNotifyIcon::FastPollMs);
    QVERIFY(tray.isAvailable());
    QCOMPARE(QTextDocumentFragment::fromHtml(tray.trayIcon()->toolTip()).toPlainText(),
        QStringLiteral("3 days"));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), picture.cacheKey());
    QCOMPARE(tray.hostDrawsMenu(), drawsMenu);
    QCOMPARE(tray.trayIcon()->contextMenu() != nullptr, drawsMenu);

    // Deleting an icon that never found a host works as well; tested through a second object.
    QtShellNotifyIcon waiting(hosts);
    hosts.sni = hosts.xembed = false;
    QVERIFY(waiting.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(waiting.Shell_NotifyIconA(NIM_DELETE, kept));
    hosts.sni = sni;
    hosts.xembed = xembed;
    waiting.checkForHost();
    QVERIFY(!waiting.trayIcon());
}

void TestNotifyIcon::dbusHostDrawsACopyOfTheMenu()
{
    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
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
    QtShellNotifyIcon tray(hosts);
    tray.setMenu(&menu);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, recordFor(hWnd, NIF_MESSAGE | NIF_TIP)));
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
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, recordFor(hWnd, 0)));
    QVERIFY(!tray.exportedMenu());
    QVERIFY(!tray.hostDrawsMenu());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(opened.size(), 2);
}

void TestNotifyIcon::hostsKindStaysWithTheProcess()
{
    // The toolkit keeps the first kind of tray it chose; an icon re-added later waits for a host
    // of that kind rather than make one that no host would show.
    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    const NOTIFYICONDATA kept = recordFor(hWnd, NIF_MESSAGE | NIF_TIP);
    FakeTrayHosts hosts;
    QtShellNotifyIcon tray(hosts);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(tray.trayIcon());
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));

    hosts.xembed = false;
    hosts.sni = true;
    QVERIFY(!tray.isAvailable());
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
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
    }
}

void TestNotifyIcon::tooltipIsPlainText()
{
    QFETCH(bool, sni);
    QFETCH(QString, text);

    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    FakeTrayHosts hosts;
    hosts.sni = sni;
    QtShellNotifyIcon tray(hosts);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, recordFor(hWnd, NIF_MESSAGE | NIF_TIP)));
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, recordFor(hWnd, NIF_TIP, text)));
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

    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    FakeTrayHosts hosts;
    hosts.xembed = false;
    QtShellNotifyIcon tray(hosts);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, recordFor(hWnd, NIF_MESSAGE | NIF_TIP)));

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
    QTest::qWait(GraceMs + QtShellNotifyIcon::FastPollMs);
    QCOMPARE(answers.size(), 1);
    // A host already there answers at once.
    hosts.xembed = true;
    bool atOnce = false;
    tray.whenAvailable(GraceMs, [&atOnce](bool found) { atOnce = found; });
    QVERIFY(atOnce);
}

// --- Handles ---------------------------------------------------------------------------------

void TestNotifyIcon::windowHandles()
{
    QCOMPARE(Handles::ofWindow(nullptr), quint32(0));
    QCOMPARE(Handles::window(0), nullptr);

    auto *first = new QWidget;
    QWidget second;
    const quint32 handle = Handles::ofWindow(first);
    QVERIFY(handle != 0);
    QCOMPARE(Handles::ofWindow(first), handle);
    QCOMPARE(Handles::window(handle), first);
    const quint32 other = Handles::ofWindow(&second);
    QVERIFY(other != 0 && other != handle);
    QCOMPARE(Handles::window(other), &second);

    delete first;
    QCOMPARE(Handles::window(handle), nullptr);
    QCOMPARE(Handles::window(other), &second);
    QCOMPARE(Handles::window(0xFFFFFFFFu), nullptr);

    // A new widget never gets the handle of a destroyed one.
    QWidget third;
    QVERIFY(Handles::ofWindow(&third) != handle);
}

void TestNotifyIcon::iconHandles()
{
    QCOMPARE(Handles::ofIcon(QIcon()), quint32(0));
    QVERIFY(Handles::icon(0).isNull());
    QVERIFY(Handles::icon(0xFFFFFFF0u).isNull());

    const QIcon blue = solidIcon(Qt::blue);
    const QIcon red = solidIcon(Qt::red);
    const quint32 blueHandle = Handles::ofIcon(blue);
    const quint32 redHandle = Handles::ofIcon(red);
    QVERIFY(blueHandle != 0 && redHandle != 0 && blueHandle != redHandle);
    QCOMPARE(Handles::ofIcon(QIcon(blue)), blueHandle);
    QCOMPARE(Handles::icon(blueHandle).cacheKey(), blue.cacheKey());
    QCOMPARE(Handles::icon(redHandle).cacheKey(), red.cacheKey());
}

QTEST_MAIN(TestNotifyIcon)
#include "test_notify_icon.moc"
