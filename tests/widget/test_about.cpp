// The About box on the offscreen platform, with fakes for the system-information finder, the
// launcher and the message boxes; and the finder that looks on PATH on its own.

#include "WindowTestFixture.h"
#include "fakes/PlatformFakes.h"
#include "platform/PathSysInfoFinder.h"
#include "platform/Twips.h"
#include "ui/about/frmAbout.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

/// A loaded, shown About box over a plain main window, on the fakes.
struct AboutFixture
{
    // Builds the services from the fake platform's parts, using the finder passed in when one is
    // given and the fake finder when it is null. The members below are built in the order they are
    // declared, so `platform` exists before `services` reads it, and `mainWindow` exists before
    // the box takes its address as parent.
    explicit AboutFixture(SysInfoFinder *finder = nullptr)
        : services {platform.clock, platform.store, platform.messages, platform.files,
            platform.fileAccess, platform.launcher, platform.clipboard, platform.notifyIcon,
            finder ? *finder : platform.sysInfo}
        , box(new frmAbout(services, &mainWindow))
    {
        box->show();
    }
    // The box frees itself once closed, and the QPointer then holds null, which makes this delete
    // do nothing. A box that is still open is deleted here, before `mainWindow`, its parent, is
    // destroyed.
    ~AboutFixture() { delete box.data(); }
    // A copy would share `box` with the original, and both destructors would delete it.
    AboutFixture(const AboutFixture &) = delete;
    AboutFixture &operator=(const AboutFixture &) = delete;

    // Gives null for a missing child and does not stop the test, so callers that look up a control
    // check the result themselves.
    template<typename T> T *find(const QString &name) const { return box->findChild<T *>(name); }
    QPushButton *button(const char *name) const
    {
        return find<QPushButton>(QString::fromLatin1(name));
    }

    /// Gives the box the keyboard, as a user's click on it would.
    bool activate() const
    {
        // The offscreen platform gives no focus until asked; without activation, keys sent to
        // `focusWidget()` would have no target.
        box->activateWindow();
        // False if the box is not active before the wait's default timeout.
        return QTest::qWaitForWindowActive(box);
    }
    /// A key as the user types it: to the widget that has the focus.
    void type(Qt::Key key) const { QTest::keyClick(box->focusWidget(), key); }

    // Declared first so that it outlives `services` and the box, both of which are built over its
    // fakes.
    fakes::FakePlatform platform;
    Services services;
    QWidget mainWindow;
    // Turns null when the box deletes itself after closing; the closing tests poll for this.
    QPointer<frmAbout> box;
};

// Writes a two-line shell script into `folder` and makes it readable, writable and runnable for
// its owner only. The finder tests need nothing more than a runnable file under the expected name.
void makeExecutable(const QString &folder, const QString &name)
{
    QFile file(folder + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// Runs the About box through the fake platform, then tests the real PATH finder against temporary
// folders.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void versionText();
    void window();
    void layout_data();
    void layout();
    void etchedSeparator();

    void closing_data();
    void closing();
    void enterOnSysInfoRunsIt();
    void destroyedWithoutClosingFreesMainWindow();
    void mainWindowGoneBeforeClose();

    void links_data();
    void links();
    void linkStyle();

    void sysInfoLookup_data();
    void sysInfoLookup();

    void pathFinder_data();
    void pathFinder();
    void pathFinderSkipsWhatCannotRun();
    void sysInfoStartsInstalledViewer();
    void sysInfoWithoutViewer();

private:
    // PATH as found before the first test, because several tests replace it.
    QByteArray m_savedPath;
};

void TestAbout::initTestCase()
{
    // Captured once, before any test has changed PATH.
    m_savedPath = qgetenv("PATH");
}

void TestAbout::cleanup()
{
    // Runs after each test function and each data row, so every test starts with the original
    // PATH.
    qputenv("PATH", m_savedPath);
}

void TestAbout::versionText()
{
    AboutFixture f;
    QCOMPARE(f.find<QLabel>(u"lblVersion"_s)->text(), u"Version 1.5.7"_s);
    QCOMPARE(f.find<QLabel>(u"lblTitle"_s)->text(), u"Kestrova"_s);
}

void TestAbout::window()
{
    AboutFixture f;
    QCOMPARE(f.box->windowTitle(), u"About..."_s);
    QCOMPARE(f.box->parentWidget(), &f.mainWindow);
    // Window modality is what blocks input to `mainWindow` in the closing tests;
    // `WA_DeleteOnClose` is what lets them wait for the QPointer to turn null.
    QCOMPARE(f.box->windowModality(), Qt::WindowModal);
    QVERIFY(f.box->testAttribute(Qt::WA_DeleteOnClose));

    const Qt::WindowFlags flags = f.box->windowFlags();
    // The mask keeps only the window-type bits, so the hint flags checked below do not disturb
    // this comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // Equal minimum and maximum sizes, taken from 6015 x 3255 twips, mean the box cannot be
    // resized.
    const QSize size = TwipsRect(0, 0, 6015, 3255).size();
    QCOMPARE(f.box->minimumSize(), size);
    QCOMPARE(f.box->maximumSize(), size);

    const QRect screen = f.box->screen()->geometry();
    const QRect outer = f.box->frameGeometry();
    // The box is centred on its screen, with integer halving. For example, a screen 800 wide at x
    // 0 with a 400-wide frame gives 0 + (800 - 400) / 2 = 200.
    QCOMPARE(outer.x(), screen.x() + (screen.width() - outer.width()) / 2);
    QCOMPARE(outer.y(), screen.y() + (screen.height() - outer.height()) / 2);
}

void TestAbout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");

    // Each row is named after the control it checks, and the row's expected rectangle is converted
    // from twips.
    const auto add = [](const char *name, double l, double t, double w, double h) {
        QTest::newRow(name) << QString::fromLatin1(name) << TwipsRect(l, t, w, h);
    };
    add("lblTitle", 330, 120, 3885, 360);
    add("lblVersion", 330, 480, 3885, 195);
    add("lblDescription", 330, 840, 3885, 810);
    add("lblDisclaimer", 1440, 1920, 2895, 585);
    add("cmdOK", 4605, 2160, 1260, 345);
    add("cmdSysInfo", 4620, 2640, 1245, 345);
    add("lblWebsite", 1440, 2640, 3075, 195);
    add("lblEmail", 1440, 2880, 3075, 195);
    // The picture boxes take the size of their 80 x 80 pictures.
    QTest::newRow("picIcon") << u"picIcon"_s
                             << QRect(TwipsToPixelsX(4680), TwipsToPixelsY(240), 80, 80);
    // Like `picIcon`, its place comes from twips, but its size is the picture's own 80 x 80
    // pixels.
    QTest::newRow("picPortrait") << u"picPortrait"_s
                                 << QRect(TwipsToPixelsX(120), TwipsToPixelsY(1920), 80, 80);
}

void TestAbout::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    AboutFixture f;
    QWidget *control = f.find<QWidget>(name);
    // A missing control fails the row by name rather than crashing on null.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), expected);
}

void TestAbout::etchedSeparator()
{
    AboutFixture f;
    QWidget *line = f.find<QWidget>(u"Line1"_s);
    QVERIFY(line);
    QCOMPARE(line->x(), TwipsToPixelsX(120));
    QCOMPARE(line->y(), TwipsToPixelsY(1800));
    // `right()` is the last pixel column inside the rectangle, so the line ends exactly at 6000
    // twips.
    QCOMPARE(line->geometry().right(), TwipsToPixelsX(6000));

    // The rendered line must have a grey top row over a white second row, checked at its left end,
    // its middle and its right end.
    const QImage image = line->grab().toImage();
    for (const int x : {0, image.width() / 2, image.width() - 1}) {
        QCOMPARE(QColor(image.pixel(x, 0)), QColor(0x80, 0x80, 0x80));
        QCOMPARE(QColor(image.pixel(x, 1)), QColor(Qt::white));
    }
}

void TestAbout::closing_data()
{
    // 0 means a click on OK and -1 means closing the window directly; any other value is the key
    // to type.
    QTest::addColumn<int>("key");
    QTest::newRow("OK button") << 0;
    QTest::newRow("close box") << -1;
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestAbout::closing()
{
    QFETCH(int, key);
    AboutFixture f;
    // While the window-modal box is open, neither a click nor a key reaches the main window.
    QVERIFY(tests::takesNoInput(&f.mainWindow));
    QVERIFY(f.activate());
    // OK holds the focus on opening, so Return, Enter and Escape are typed onto it.
    QCOMPARE(f.box->focusWidget(), f.button("cmdOK"));

    if (key == 0)
        QTest::mouseClick(f.button("cmdOK"), Qt::LeftButton);
    else if (key == -1)
        f.box->close();
    else
        f.type(Qt::Key(key));

    // Closing frees the main window at once; the box itself is released a moment later.
    QVERIFY(tests::takesInput(&f.mainWindow));
    // The deletion that `WA_DeleteOnClose` triggers is deferred, so the check polls until its
    // default timeout.
    QTRY_VERIFY(f.box.isNull());
    // Closing by any of the five routes neither looks for a viewer nor shows a message.
    QCOMPARE(f.platform.sysInfo.lookups, 0);
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestAbout::enterOnSysInfoRunsIt()
{
    AboutFixture f;
    QVERIFY(f.activate());
    // Moves the focus off OK so that Return presses the system-information button instead.
    f.button("cmdSysInfo")->setFocus();
    QCOMPARE(f.box->focusWidget(), f.button("cmdSysInfo"));

    f.type(Qt::Key_Return);

    // The fake has no viewer installed, so the message tells of it.
    QCOMPARE(f.platform.sysInfo.lookups, 1);
    QCOMPARE(f.platform.messages.shown.size(), 1);
    // Gives any deferred deletion a chance to run, to prove the box stayed open after the failed
    // lookup.
    QTest::qWait(20);
    QVERIFY(!f.box.isNull());
    QVERIFY(f.box->isVisible());
    QVERIFY(tests::takesNoInput(&f.mainWindow));

    f.type(Qt::Key_Escape);
    QTRY_VERIFY(f.box.isNull());
    QVERIFY(tests::takesInput(&f.mainWindow));
}

void TestAbout::destroyedWithoutClosingFreesMainWindow()
{
    AboutFixture f;
    QVERIFY(tests::takesNoInput(&f.mainWindow));
    // Deleting the box without closing it must still release the main window's block.
    delete f.box.data();
    QVERIFY(tests::takesInput(&f.mainWindow));
}

void TestAbout::mainWindowGoneBeforeClose()
{
    // Built without the fixture, whose destructor would delete the box itself; here the main
    // window must do it.
    fakes::FakePlatform platform;
    auto mainWindow = std::make_unique<QWidget>();
    QPointer<frmAbout> box = new frmAbout(platform.services, mainWindow.get());
    box->show();
    // The box belongs to the main window and goes with it, with nothing left to close.
    mainWindow.reset();
    // Destroying the main window destroys its child box, and the QPointer shows that.
    QVERIFY(box.isNull());
}

void TestAbout::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    // Whether the fake launcher reports that the link's target opened; the rows with false show
    // that a failed open is not reported.
    QTest::addColumn<bool>("openerWorks");

    QTest::newRow("e-mail") << u"lblEmail"_s << u"kestrova@example.org"_s
                            << u"mailto:kestrova@example.org"_s << true;
    QTest::newRow("web page") << u"lblWebsite"_s << u"https://www.example.org/kestrova"_s
                              << u"https://www.example.org/kestrova"_s << true;
    QTest::newRow("e-mail, no mail program")
        << u"lblEmail"_s << u"kestrova@example.org"_s << u"mailto:kestrova@example.org"_s << false;
    QTest::newRow("web page, no browser")
        << u"lblWebsite"_s << u"https://www.example.org/kestrova"_s
        << u"https://www.example.org/kestrova"_s << false;
}

void TestAbout::links()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, target);
    QFETCH(bool, openerWorks);
    AboutFixture f;
    f.platform.launcher.succeed = openerWorks;
    auto *label = f.find<QLabel>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);

    QTest::mouseClick(label, Qt::LeftButton);

    // A link is opened exactly once, by its full target, through `opened`. Nothing goes through
    // `started`, no message appears whether or not the open worked, and the box stays up.
    QCOMPARE(f.platform.launcher.opened, QStringList {target});
    QVERIFY(f.platform.launcher.started.isEmpty());
    QVERIFY(f.platform.messages.shown.isEmpty());
    QVERIFY(!f.box.isNull());
}

void TestAbout::linkStyle()
{
    AboutFixture f;
    QImage firstShape;
    // Both links must share one look: blue, underlined, no filled background, and the same 32 x 32
    // bitmap cursor.
    for (const QString &name : {u"lblEmail"_s, u"lblWebsite"_s}) {
        auto *label = f.find<QLabel>(name);
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(label->font().underline());
        QVERIFY(!label->autoFillBackground());

        const QCursor cursor = label->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(13, 9));
        const QImage shape = cursor.bitmap().toImage();
        const QImage mask = cursor.mask().toImage();
        QCOMPARE(shape.size(), QSize(32, 32));
        // The hot spot sits on the drawing, not on a clear pixel.
        QVERIFY(mask.pixelIndex(13, 9) != mask.pixelIndex(0, 0));
        // The first label's cursor shape is kept, and the second label's shape must equal it.
        if (firstShape.isNull())
            firstShape = shape;
        else
            QCOMPARE(shape, firstShape);
    }
}

void TestAbout::sysInfoLookup_data()
{
    // Also what the fake finder returns.
    QTest::addColumn<QString>("viewer"); // empty: none installed
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<bool>("message");

    const QString hardinfo = u"/usr/bin/hardinfo"_s;
    QTest::newRow("a viewer is installed") << hardinfo << true << false;
    // 1100 characters in one folder name test that the path reaches the launcher without being cut
    // short.
    QTest::newRow("a long path is started whole")
        << u"/opt/"_s + QString(1100, u'a') + u"/hardinfo"_s << true << false;
    QTest::newRow("a path outside ASCII") << u"/opt/syst\u00e8me/info/hardinfo"_s << true << false;
    QTest::newRow("the viewer fails to start") << hardinfo << false << true;
    // An empty path stands for no viewer found, so nothing is started and the message appears even
    // though starting would work.
    QTest::newRow("no viewer installed") << QString() << true << true;
}

void TestAbout::sysInfoLookup()
{
    QFETCH(QString, viewer);
    QFETCH(bool, startWorks);
    QFETCH(bool, message);

    AboutFixture f;
    f.platform.sysInfo.viewer = viewer;
    f.platform.launcher.succeed = startWorks;

    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    // Each click asks the finder exactly once.
    QCOMPARE(f.platform.sysInfo.lookups, 1);
    // Nothing is started without a viewer; a viewer is started once, by its full path.
    const QList<QStringList> expectedStarts
        = viewer.isEmpty() ? QList<QStringList> {} : QList<QStringList> {{viewer}};
    QCOMPARE(f.platform.launcher.started, expectedStarts);

    // The message appears in two rows: when starting failed and when no viewer was found.
    if (message) {
        QCOMPARE(f.platform.messages.shown.size(), 1);
        const auto &shown = f.platform.messages.shown.first();
        QCOMPARE(shown.text, u"System Information Is Unavailable At This Time"_s);
        QCOMPARE(shown.title, u"Kestrova"_s);
        QCOMPARE(shown.buttons, MessageButtons::OK);
    } else {
        QVERIFY(f.platform.messages.shown.isEmpty());
    }
    // A failed or successful lookup leaves the box open and visible.
    QVERIFY(!f.box.isNull());
    QVERIFY(f.box->isVisible());
}

void TestAbout::pathFinder_data()
{
    // Each name becomes a runnable file in one temporary folder, which is made the whole of PATH.
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("found"); // empty: none

    // These rows fix an order of preference: hardinfo2 before kinfocenter, kinfocenter before
    // cpu-x, cpu-x before gnome-system-monitor, and hardinfo before gnome-system-monitor.
    QTest::newRow("hardinfo") << QStringList {u"hardinfo"_s} << u"hardinfo"_s;
    QTest::newRow("hardinfo preferred")
        << QStringList {u"gnome-system-monitor"_s, u"hardinfo"_s} << u"hardinfo"_s;
    QTest::newRow("only the system monitor")
        << QStringList {u"gnome-system-monitor"_s} << u"gnome-system-monitor"_s;
    QTest::newRow("hardinfo2 before kinfocenter")
        << QStringList {u"kinfocenter"_s, u"hardinfo2"_s} << u"hardinfo2"_s;
    QTest::newRow("kinfocenter before cpu-x")
        << QStringList {u"cpu-x"_s, u"kinfocenter"_s} << u"kinfocenter"_s;
    QTest::newRow("cpu-x before the system monitor")
        << QStringList {u"gnome-system-monitor"_s, u"cpu-x"_s} << u"cpu-x"_s;
    QTest::newRow("none installed") << QStringList {} << QString();
    // Programs outside the list are never returned, even when they are runnable.
    QTest::newRow("other programs only") << QStringList {u"htop"_s, u"msinfo32"_s} << QString();
}

void TestAbout::pathFinder()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, found);
    // The folder is removed when the test ends, and `cleanup` puts PATH back.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    for (const QString &name : installed)
        makeExecutable(bin.path(), name);
    // `encodeName` gives the path in the local file-name encoding that PATH holds.
    qputenv("PATH", QFile::encodeName(bin.path()));

    const PathSysInfoFinder finder;
    // Found viewers are returned as full paths; an empty expected name means an empty QString.
    QCOMPARE(finder.findViewer(), found.isEmpty() ? QString() : bin.path() + u'/' + found);
}

void TestAbout::pathFinderSkipsWhatCannotRun()
{
    // A file that cannot run and a folder, both named like the first choice, are passed over;
    // a viewer in a later folder of PATH, with a name outside ASCII on the way, is found whole.
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    // An empty file with no execute bit.
    QFile plain(first.path() + u"/hardinfo"_s);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A folder named like a later choice must not count as a program.
    QVERIFY(QDir(first.path()).mkdir(u"hardinfo2"_s));
    const QString folder = second.path() + u"/syst\u00e8me"_s;
    QVERIFY(QDir().mkpath(folder));
    makeExecutable(folder, u"cpu-x"_s);
    // Two PATH entries, separated by a colon, searched in order.
    qputenv("PATH", QFile::encodeName(first.path() + u':' + folder));

    QCOMPARE(PathSysInfoFinder().findViewer(), folder + u"/cpu-x"_s);
}

void TestAbout::sysInfoStartsInstalledViewer()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    makeExecutable(bin.path(), u"hardinfo"_s);
    qputenv("PATH", QFile::encodeName(bin.path()));

    // The real finder is passed into the box, so its answer, a full path, reaches the fake
    // launcher.
    PathSysInfoFinder finder;
    AboutFixture f(&finder);
    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    // `started` records one argument list per start; here it is a single list holding only the
    // full path.
    QCOMPARE(f.platform.launcher.started, QList<QStringList> {{bin.path() + u"/hardinfo"_s}});
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestAbout::sysInfoWithoutViewer()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // An empty folder as the whole of PATH means the real finder finds nothing.
    qputenv("PATH", QFile::encodeName(bin.path()));

    PathSysInfoFinder finder;
    AboutFixture f(&finder);
    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    QVERIFY(f.platform.launcher.started.isEmpty());
    QCOMPARE(f.platform.messages.shown.size(), 1);
}

// The moc include is needed because `TestAbout` is declared with Q_OBJECT in this file.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
