// The About box on the offscreen platform, with fakes for the registry, the
// launcher and the message boxes; and the Linux registry layer on its own.

#include "fakes/PlatformFakes.h"
#include "platform/LinuxRegistry.h"
#include "platform/Twips.h"
#include "ui/about/frmAbout.h"

#include <QApplication>
#include <QBitmap>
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

const QString FirstKey = QStringView(MsInfoKeyPath).toString();
const QString SecondKey = QStringView(MsInfoLocationKeyPath).toString();
constexpr quint32 REG_BINARY = 3;

/// A loaded, shown About box over a plain main window, on the fakes.
struct AboutFixture
{
    explicit AboutFixture(RegistryApi *registry = nullptr)
        : services {platform.clock, platform.store, platform.messages, platform.files,
            platform.fileAccess, platform.launcher, platform.clipboard, platform.notifyIcon,
            registry ? *registry : platform.registry}
        , box(new frmAbout(services, &mainWindow))
    {
        box->show();
    }
    ~AboutFixture() { delete box.data(); }
    AboutFixture(const AboutFixture &) = delete;
    AboutFixture &operator=(const AboutFixture &) = delete;

    template<typename T> T *find(const QString &name) const { return box->findChild<T *>(name); }
    QPushButton *button(const char *name) const
    {
        return find<QPushButton>(QString::fromLatin1(name));
    }

    /// Gives the box the keyboard, as a user's click on it would.
    bool activate() const
    {
        box->activateWindow();
        return QTest::qWaitForWindowActive(box);
    }
    /// A key as the user types it: to the widget that has the focus.
    void type(Qt::Key key) const { QTest::keyClick(box->focusWidget(), key); }

    fakes::FakePlatform platform;
    Services services;
    QWidget mainWindow;
    QPointer<frmAbout> box;
};

void makeExecutable(const QString &folder, const QString &name)
{
    QFile file(folder + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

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
    void destroyedWithoutClosingEnablesMainWindow();
    void mainWindowGoneBeforeClose();

    void links_data();
    void links();
    void linkStyle();

    void firstLookup_data();
    void firstLookup();
    void secondLookup_data();
    void secondLookup();

    void linuxRegistry_data();
    void linuxRegistry();
    void linuxRegistryBufferTooSmall();
    void linuxRegistryHasNothingElse();
    void sysInfoStartsInstalledViewer();
    void sysInfoWithoutViewer();

private:
    QByteArray m_savedPath;
};

void TestAbout::initTestCase()
{
    m_savedPath = qgetenv("PATH");
}

void TestAbout::cleanup()
{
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
    QVERIFY(!f.box->parentWidget());
    QVERIFY(f.box->testAttribute(Qt::WA_DeleteOnClose));

    const Qt::WindowFlags flags = f.box->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    const QSize size = TwipsRect(0, 0, 6015, 3255).size();
    QCOMPARE(f.box->minimumSize(), size);
    QCOMPARE(f.box->maximumSize(), size);

    const QRect screen = f.box->screen()->geometry();
    const QRect outer = f.box->frameGeometry();
    QCOMPARE(outer.x(), screen.x() + (screen.width() - outer.width()) / 2);
    QCOMPARE(outer.y(), screen.y() + (screen.height() - outer.height()) / 2);
}

void TestAbout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");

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
    QTest::newRow("picPortrait") << u"picPortrait"_s
                                 << QRect(TwipsToPixelsX(120), TwipsToPixelsY(1920), 80, 80);
}

void TestAbout::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    AboutFixture f;
    QWidget *control = f.find<QWidget>(name);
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
    QCOMPARE(line->geometry().right(), TwipsToPixelsX(6000));

    const QImage image = line->grab().toImage();
    for (const int x : {0, image.width() / 2, image.width() - 1}) {
        QCOMPARE(QColor(image.pixel(x, 0)), QColor(0x80, 0x80, 0x80));
        QCOMPARE(QColor(image.pixel(x, 1)), QColor(Qt::white));
    }
}

void TestAbout::closing_data()
{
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
    QVERIFY(!f.mainWindow.isEnabled());
    QVERIFY(f.activate());
    QCOMPARE(f.box->focusWidget(), f.button("cmdOK"));

    if (key == 0)
        QTest::mouseClick(f.button("cmdOK"), Qt::LeftButton);
    else if (key == -1)
        f.box->close();
    else
        f.type(Qt::Key(key));

    // Unloading enables the main window at once; the box itself is released a moment later.
    QVERIFY(f.mainWindow.isEnabled());
    QTRY_VERIFY(f.box.isNull());
    QVERIFY(f.platform.registry.opened.isEmpty());
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestAbout::enterOnSysInfoRunsIt()
{
    AboutFixture f;
    QVERIFY(f.activate());
    f.button("cmdSysInfo")->setFocus();
    QCOMPARE(f.box->focusWidget(), f.button("cmdSysInfo"));

    f.type(Qt::Key_Return);

    // The empty fake registry has neither value, so the message tells of it.
    QCOMPARE(f.platform.registry.opened, QStringList({FirstKey, SecondKey}));
    QCOMPARE(f.platform.messages.shown.size(), 1);
    QTest::qWait(20);
    QVERIFY(!f.box.isNull());
    QVERIFY(f.box->isVisible());
    QVERIFY(!f.mainWindow.isEnabled());

    f.type(Qt::Key_Escape);
    QTRY_VERIFY(f.box.isNull());
    QVERIFY(f.mainWindow.isEnabled());
}

void TestAbout::destroyedWithoutClosingEnablesMainWindow()
{
    AboutFixture f;
    QVERIFY(!f.mainWindow.isEnabled());
    delete f.box.data();
    QVERIFY(f.mainWindow.isEnabled());
}

void TestAbout::mainWindowGoneBeforeClose()
{
    fakes::FakePlatform platform;
    auto mainWindow = std::make_unique<QWidget>();
    QPointer<frmAbout> box = new frmAbout(platform.services, mainWindow.get());
    box->show();
    mainWindow.reset();

    box->close();
    QTRY_VERIFY(box.isNull());
}

void TestAbout::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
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

    QCOMPARE(f.platform.launcher.opened, QStringList {target});
    QVERIFY(f.platform.launcher.started.isEmpty());
    QVERIFY(f.platform.messages.shown.isEmpty());
    QVERIFY(!f.box.isNull());
}

void TestAbout::linkStyle()
{
    AboutFixture f;
    QImage firstShape;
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
        if (firstShape.isNull())
            firstShape = shape;
        else
            QCOMPARE(shape, firstShape);
    }
}

void TestAbout::firstLookup_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("started"); // null: nothing is started
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("secondRead");

    const QByteArray a1023(1023, 'a');
    const QByteArray a1024(1024, 'a');
    const QString hardinfo = u"/usr/bin/hardinfo"_s;

    QTest::newRow("text and its NUL")
        << REG_SZ << QByteArray("/usr/bin/hardinfo\0", 18) << true << hardinfo << false << false;
    QTest::newRow("text without a NUL kept whole")
        << REG_SZ << QByteArray("/usr/bin/hardinfo") << true << hardinfo << false << false;
    QTest::newRow("1023 characters and NUL read whole")
        << REG_SZ << a1023 + '\0' << true << QString::fromLatin1(a1023) << false << false;
    QTest::newRow("1024 characters without a NUL fill the buffer")
        << REG_SZ << a1024 << true << QString::fromLatin1(a1024) << false << false;
    QTest::newRow("1024 characters and NUL do not fit")
        << REG_SZ << a1024 + '\0' << true << QString() << false << true;
    QTest::newRow("local 8-bit text") << REG_SZ << QByteArray("/opt/syst\xc3\xa8me/info\0", 19)
                                      << true << u"/opt/syst\u00e8me/info"_s << false << false;
    QTest::newRow("only the NUL") << REG_SZ << QByteArray(1, '\0') << true << QString() << true
                                  << false;
    QTest::newRow("no data") << REG_SZ << QByteArray() << true << QString() << true << false;
    QTest::newRow("program fails to start")
        << REG_SZ << QByteArray("/usr/bin/hardinfo\0", 18) << false << hardinfo << true << false;
    QTest::newRow("number ending in NUL")
        << REG_DWORD << QByteArray("\x02\x01\x00\x00", 4) << true << u"&h012"_s << false << false;
    QTest::newRow("number kept whole") << REG_DWORD << QByteArray("\x1a\xff\x00\x07", 4) << true
                                       << u"&h70FF1A"_s << false << false;
    QTest::newRow("other type leaves the path empty")
        << REG_BINARY << QByteArray("/usr/bin/hardinfo\0", 18) << true << QString() << true
        << false;
}

void TestAbout::firstLookup()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, startWorks);
    QFETCH(QString, started);
    QFETCH(bool, message);
    QFETCH(bool, secondRead);

    AboutFixture f;
    fakes::FakeRegistry &registry = f.platform.registry;
    registry.setValue(HKEY_LOCAL_MACHINE, FirstKey, u"PATH"_s, {type, data});
    // Present, but only to be read when the first lookup found nothing.
    registry.setValue(
        HKEY_LOCAL_MACHINE, SecondKey, u"MSINFO"_s, {REG_SZ, QByteArray("C:\\Tools\0", 9)});
    f.platform.files.overrides.insert(u"C:\\Tools\\MSINFO32.EXE"_s, true);
    f.platform.launcher.succeed = startWorks;

    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    QCOMPARE(registry.opened.first(), FirstKey);
    QCOMPARE(registry.openRights.first(), qMakePair(quint32(0), quint32(0x2003F)));
    QCOMPARE(registry.querySizes.first(), quint32(1024));
    QCOMPARE(registry.opened.contains(SecondKey), secondRead);
    QVERIFY(registry.openKeys.isEmpty());
    QCOMPARE(registry.closed.size(), int(registry.nextHandle - 100));

    const QList<QStringList> expectedStarts = secondRead
        ? QList<QStringList> {{u"C:\\Tools\\MSINFO32.EXE"_s}}
        : started.isNull() ? QList<QStringList> {}
                           : QList<QStringList> {{started}};
    QCOMPARE(f.platform.launcher.started, expectedStarts);

    if (message) {
        QCOMPARE(f.platform.messages.shown.size(), 1);
        const auto &shown = f.platform.messages.shown.first();
        QCOMPARE(shown.text, u"System Information Is Unavailable At This Time"_s);
        QCOMPARE(shown.title, u"Kestrova"_s);
        QCOMPARE(shown.buttons, MessageButtons::OK);
    } else {
        QVERIFY(f.platform.messages.shown.isEmpty());
    }
    QVERIFY(!f.box.isNull());
    QVERIFY(f.box->isVisible());
}

void TestAbout::secondLookup_data()
{
    QTest::addColumn<bool>("firstKeyThere");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data"); // null: no second value
    QTest::addColumn<QString>("probed");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<bool>("started");

    const QByteArray tools("C:\\Tools\0", 9);
    const QString program = u"C:\\Tools\\MSINFO32.EXE"_s;

    QTest::newRow("folder holds the program")
        << false << REG_SZ << tools << program << true << true << true;
    QTest::newRow("first key without its value")
        << true << REG_SZ << tools << program << true << true << true;
    QTest::newRow("folder without the program")
        << false << REG_SZ << tools << program << false << true << false;
    QTest::newRow("program fails to start")
        << false << REG_SZ << tools << program << true << false << false;
    QTest::newRow("no second value")
        << false << REG_SZ << QByteArray() << program << true << true << false;
    QTest::newRow("second value empty")
        << false << REG_SZ << QByteArray("") << program << true << true << false;
    QTest::newRow("other type looks in the root folder")
        << false << REG_BINARY << tools << u"\\MSINFO32.EXE"_s << false << true << false;
}

void TestAbout::secondLookup()
{
    QFETCH(bool, firstKeyThere);
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, probed);
    QFETCH(bool, fileThere);
    QFETCH(bool, startWorks);
    QFETCH(bool, started);

    AboutFixture f;
    fakes::FakeRegistry &registry = f.platform.registry;
    if (firstKeyThere)
        registry.setValue(HKEY_LOCAL_MACHINE, FirstKey, u"OTHER"_s, {REG_SZ, "x"});
    if (!data.isNull())
        registry.setValue(HKEY_LOCAL_MACHINE, SecondKey, u"MSINFO"_s, {type, data});
    // Only this exact path counts as a file; the fake asks the real disk for any other.
    f.platform.files.overrides.insert(probed, fileThere);
    f.platform.launcher.succeed = startWorks;

    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    QCOMPARE(registry.opened, QStringList({FirstKey, SecondKey}));
    QVERIFY(registry.openKeys.isEmpty());
    QCOMPARE(registry.closed.size(), int(registry.nextHandle - 100));
    if (started || !startWorks)
        QCOMPARE(f.platform.launcher.started, QList<QStringList> {{probed}});
    else
        QVERIFY(f.platform.launcher.started.isEmpty());
    QCOMPARE(f.platform.messages.shown.size(), started ? 0 : 1);
    QVERIFY(!f.box.isNull());
}

void TestAbout::linuxRegistry_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("found"); // null: the key is not there

    QTest::newRow("hardinfo") << QStringList {u"hardinfo"_s} << u"hardinfo"_s;
    QTest::newRow("hardinfo preferred")
        << QStringList {u"gnome-system-monitor"_s, u"hardinfo"_s} << u"hardinfo"_s;
    QTest::newRow("only the system monitor")
        << QStringList {u"gnome-system-monitor"_s} << u"gnome-system-monitor"_s;
    QTest::newRow("none installed") << QStringList {} << QString();
}

void TestAbout::linuxRegistry()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, found);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    for (const QString &name : installed)
        makeExecutable(bin.path(), name);
    qputenv("PATH", QFile::encodeName(bin.path()));

    LinuxRegistry registry;
    quint32 key = 0;
    const qint32 opened = registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, FirstKey, 0, 0x2003F, &key);
    if (found.isNull()) {
        QCOMPARE(opened, ERROR_FILE_NOT_FOUND);
        return;
    }
    QCOMPARE(opened, ERROR_SUCCESS);
    QVERIFY(key != 0);

    QByteArray buffer(1024, '\0');
    quint32 type = 0;
    quint32 size = 1024;
    QCOMPARE(registry.RegQueryValueExA(key, u"PATH"_s, 0, &type, buffer, &size), ERROR_SUCCESS);
    const QByteArray expected = QFile::encodeName(bin.path() + u'/' + found) + '\0';
    QCOMPARE(type, REG_SZ);
    QCOMPARE(size, quint32(expected.size()));
    QCOMPARE(buffer.left(size), expected);
    QCOMPARE(buffer.size(), 1024);

    QCOMPARE(registry.RegCloseKey(key), ERROR_SUCCESS);
    QCOMPARE(registry.RegCloseKey(key), ERROR_INVALID_HANDLE);
    size = 1024;
    QCOMPARE(
        registry.RegQueryValueExA(key, u"PATH"_s, 0, &type, buffer, &size), ERROR_INVALID_HANDLE);
}

void TestAbout::linuxRegistryBufferTooSmall()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    makeExecutable(bin.path(), u"hardinfo"_s);
    qputenv("PATH", QFile::encodeName(bin.path()));
    const QByteArray expected = QFile::encodeName(bin.path() + u"/hardinfo"_s) + '\0';

    LinuxRegistry registry;
    quint32 key = 0;
    QCOMPARE(registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, FirstKey, 0, 0x2003F, &key), ERROR_SUCCESS);

    // The buffer is bigger than the data, but the caller offers one byte too few.
    QByteArray buffer(1024, '\0');
    quint32 type = 0;
    quint32 size = quint32(expected.size() - 1);
    QCOMPARE(registry.RegQueryValueExA(key, u"PATH"_s, 0, &type, buffer, &size), ERROR_MORE_DATA);
    QCOMPARE(size, quint32(expected.size()));
    QCOMPARE(buffer, QByteArray(1024, '\0'));

    QCOMPARE(registry.RegQueryValueExA(key, u"PATH"_s, 0, &type, buffer, &size), ERROR_SUCCESS);
    QCOMPARE(buffer.left(size), expected);
    QCOMPARE(registry.RegCloseKey(key), ERROR_SUCCESS);
}

void TestAbout::linuxRegistryHasNothingElse()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    makeExecutable(bin.path(), u"hardinfo"_s);
    qputenv("PATH", QFile::encodeName(bin.path()));

    LinuxRegistry registry;
    quint32 key = 0;
    QCOMPARE(registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, SecondKey, 0, 0x2003F, &key),
        ERROR_FILE_NOT_FOUND);
    constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
    QCOMPARE(registry.RegOpenKeyExA(HKEY_CURRENT_USER, FirstKey, 0, 0x2003F, &key),
        ERROR_FILE_NOT_FOUND);

    QCOMPARE(registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, FirstKey, 0, 0x2003F, &key), ERROR_SUCCESS);
    QByteArray buffer(1024, '\0');
    quint32 type = 0;
    quint32 size = 1024;
    QCOMPARE(
        registry.RegQueryValueExA(key, u"MSINFO"_s, 0, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
    QCOMPARE(registry.RegCloseKey(key), ERROR_SUCCESS);
}

void TestAbout::sysInfoStartsInstalledViewer()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    makeExecutable(bin.path(), u"hardinfo"_s);
    qputenv("PATH", QFile::encodeName(bin.path()));

    LinuxRegistry registry;
    AboutFixture f(&registry);
    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    QCOMPARE(f.platform.launcher.started, QList<QStringList> {{bin.path() + u"/hardinfo"_s}});
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestAbout::sysInfoWithoutViewer()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    qputenv("PATH", QFile::encodeName(bin.path()));

    LinuxRegistry registry;
    AboutFixture f(&registry);
    QTest::mouseClick(f.button("cmdSysInfo"), Qt::LeftButton);

    QVERIFY(f.platform.launcher.started.isEmpty());
    QCOMPARE(f.platform.messages.shown.size(), 1);
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
