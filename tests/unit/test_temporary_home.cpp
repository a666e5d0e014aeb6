// The test support itself: the temporary home every test that writes settings
// or files relies on, and the bundle of fakes, built on the interfaces alone.

#include "tests/fakes/PlatformFakes.h"
#include "tests/fakes/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <optional>
#include <unistd.h>

using namespace kestrova;
using namespace Qt::Literals::StringLiterals;

namespace {

/// The variable as the process has it: nullopt when unset.
std::optional<QByteArray> configHome()
{
    // The set check comes first because qgetenv alone gives the same empty array for an unset
    // variable and an empty one, and the "set but empty" row needs the two kept apart.
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        return std::nullopt;
    return qgetenv("XDG_CONFIG_HOME");
}

// An empty optional unsets the variable, so a test can restore both an absent variable and an
// empty one.
void setConfigHome(const std::optional<QByteArray> &value)
{
    if (value)
        qputenv("XDG_CONFIG_HOME", *value);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace

// Registering the type lets std::optional<QByteArray> serve as a QFETCH column.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestTemporaryHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void homeIsEnteredAndGivenBack_data();
    void homeIsEnteredAndGivenBack();
    void servicesReachTheFakes();

private:
    QString m_startFolder;
    std::optional<QByteArray> m_startConfigHome;
};

// The folder and variable are read once, before any test changes them, so cleanup has a fixed
// point to return to.
void TestTemporaryHome::initTestCase()
{
    m_startFolder = QDir::currentPath();
    m_startConfigHome = configHome();
}

// This runs after every row, even one cut short by a failed QVERIFY, so a broken row cannot leak
// its folder or variable into the next.
void TestTemporaryHome::cleanup()
{
    QDir::setCurrent(m_startFolder);
    setConfigHome(m_startConfigHome);
}

void TestTemporaryHome::homeIsEnteredAndGivenBack_data()
{
    QTest::addColumn<std::optional<QByteArray>>("before");
    QTest::addColumn<bool>("lockFolders");

    QTest::newRow("config home set") << std::optional<QByteArray>("/nowhere/config") << false;
    QTest::newRow("config home with spaces and non-ASCII")
        << std::optional<QByteArray>(u"/tmp/Réglages à moi"_s.toUtf8()) << false;
    QTest::newRow("config home set but empty") << std::optional<QByteArray>("") << false;
    QTest::newRow("config home unset") << std::optional<QByteArray>() << false;
    QTest::newRow("folders left without permissions")
        << std::optional<QByteArray>("/nowhere/config") << true;
}

void TestTemporaryHome::homeIsEnteredAndGivenBack()
{
    QFETCH(std::optional<QByteArray>, before);
    QFETCH(bool, lockFolders);
    // Root can delete folders without permissions, so under root the locked row would pass without
    // showing anything.
    if (lockFolders && geteuid() == 0)
        QSKIP("root removes folders whatever their permissions; the row binds other users");

    // The variable is set before the home is built, so the value the home must give back is the
    // row's own.
    setConfigHome(before);
    const QString folderBefore = QDir::currentPath();
    QString root;
    {
        // Leaving this block must put back the folder and the variable and delete the whole root.
        tests::TemporaryHome home;
        QVERIFY(home.isValid());
        QVERIFY(home.entered());
        root = home.path();
        // Canonical paths are compared because the same folder can be reached through a symlinked
        // path.
        QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
            QFileInfo(root).canonicalFilePath());
        QCOMPARE(configHome(), std::optional<QByteArray>(QFile::encodeName(home.configPath())));
        QVERIFY(home.configPath().startsWith(root + u'/'));

        // What a test writes by a relative name lands inside the home.
        QFile file(u"written.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFileInfo::exists(root + u"/written.txt"_s));

        // Here the config folder loses all permissions and the root becomes read and enter only,
        // so removal must cope with folders it cannot write.
        if (lockFolders) {
            QVERIFY(QDir().mkpath(home.configPath()));
            QVERIFY(QFile::setPermissions(home.configPath(), {}));
            QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    QCOMPARE(QDir::currentPath(), folderBefore);
    QCOMPARE(configHome(), before);
    // Nothing is left behind, whatever permissions the test took away.
    QVERIFY(!QFileInfo::exists(root));
}

void TestTemporaryHome::servicesReachTheFakes()
{
    fakes::FakePlatform platform;
    platform.services.clipboard.setText(u"copied"_s);
    QCOMPARE(platform.clipboard.log, QStringList {u"set:copied"_s});
    platform.messages.answers.enqueue(MessageAnswer::No);
    QCOMPARE(platform.services.messages.show(u"Sure?"_s, QString(), MessageButtons::YesNo),
        MessageAnswer::No);
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(platform.services.notifyIcon.add(QIcon(), u"tip"_s));
    QCOMPARE(platform.notifyIcon.calls.size(), 1);
    // Each address check shows that a service and its fake are one object: a call through the
    // interface shows up in the fake's log.
    QCOMPARE(&platform.services.store, &platform.store);
    QCOMPARE(&platform.services.sysInfo, static_cast<SysInfoFinder *>(&platform.sysInfo));
    QCOMPARE(&platform.services.launcher, static_cast<Launcher *>(&platform.launcher));
    QCOMPARE(&platform.services.files, static_cast<FileProbe *>(&platform.files));
}

QTEST_GUILESS_MAIN(TestTemporaryHome)
#include "test_temporary_home.moc"
