// The desktop seams: whether a file exists, the clipboard, and starting programs and documents.

#include "PlatformTestSupport.h"
#include "platform/QtClipboard.h"
#include "platform/QtFileProbe.h"
#include "platform/QtLauncher.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fakes/TemporaryHome.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace kestrova;
using namespace kestrova::tests;

// Every test slot runs inside a fresh TemporaryHome, and each data row gets its own, because
// QtTest calls init and cleanup around each row. The tests treat that home as the working folder:
// relative names such as countdown.kst are expected to resolve under m_home->path().
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileProbe_data();
    void fileProbe();

    void clipboard();

    void launcherStartsWithoutShell();
    void launcherRefusesMissingProgram();
    void documentUrl_data();
    void documentUrl();
    void editTextFile_data();
    void editTextFile();

private:
    // The home is owned here and lives from init to cleanup, so no files carry over from one test
    // row to the next.
    std::unique_ptr<TemporaryHome> m_home;
};

void TestDesktop::init()
{
    // Creating the home anew on each init lets fileProbe make its folder and links again without
    // clashing with a previous row's.
    m_home = std::make_unique<TemporaryHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(m_home->entered());
}

void TestDesktop::cleanup()
{
    // Dropping the home here, not at the next init, ends each row's folder before the next one
    // starts.
    m_home.reset();
}

// --- QtFileProbe -----------------------------------------------------------------------------

void TestDesktop::fileProbe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    // Only a regular file, or a link that ends at one, counts as existing; folders, links to
    // folders, dangling links and the empty path all count as absent.
    QTest::newRow("regular file") << QStringLiteral("countdown.kst") << true;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("missing file") << QStringLiteral("missing.kst") << false;
    QTest::newRow("link to a file") << QStringLiteral("file-link") << true;
    QTest::newRow("link to a folder") << QStringLiteral("folder-link") << false;
    QTest::newRow("dangling link") << QStringLiteral("dangling-link") << false;
    QTest::newRow("empty path") << QString() << false;
}

void TestDesktop::fileProbe()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    const QDir dir(m_home->path());
    QVERIFY(writeAll(dir.filePath(QStringLiteral("countdown.kst")), "[Options]\r\n"));
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("countdown.kst")), dir.filePath(QStringLiteral("file-link"))));
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("folder-link"))));
    // The target gone is never created, so this link dangles.
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling-link"))));

    const QtFileProbe probe;
    // An empty name is passed as it is, so the empty row tests the empty string itself rather than
    // a path built from the folder.
    QCOMPARE(probe.fileExists(name.isEmpty() ? name : dir.filePath(name)), exists);
    // Relative to the working folder, as the settings file is named.
    if (!name.isEmpty())
        QCOMPARE(probe.fileExists(name), exists);
}

// --- Clipboard -------------------------------------------------------------------------------

void TestDesktop::clipboard()
{
    // The text goes through QtClipboard and is read back from the system clipboard, so non-ASCII
    // characters must survive the round trip; clearing and setting empty text must both leave it
    // empty.
    QtClipboard clipboard(nullptr);
    clipboard.setText(QStringLiteral(u"12 days, 3 hours — ∞"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"12 days, 3 hours — ∞"));
    clipboard.clear();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    clipboard.setText(QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

// --- QtLauncher ------------------------------------------------------------------------------

void TestDesktop::launcherStartsWithoutShell()
{
    // If no touch program can be found, the path is empty and the test is skipped rather than
    // failed.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        QSKIP("no touch program");
    // Shell syntax in an argument is taken literally: the file gets that very name.
    const QString name = QStringLiteral("a;b $(echo c) `d` *");
    QtLauncher launcher;
    QVERIFY(launcher.startProgram(touch, {m_home->filePath(name)}));
    // The program runs on its own, so the file is polled for up to 5000 ms instead of being
    // expected right after startProgram returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_home->filePath(name)), 5000);
    // Exactly one file, with the whole name, shows that nothing was split at the semicolon,
    // expanded from the substitutions or globbed from the star.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files), QStringList {name});
}

void TestDesktop::launcherRefusesMissingProgram()
{
    QtLauncher launcher;
    // An empty program name, a path that does not exist and a blank document are all refused with
    // false.
    QVERIFY(!launcher.startProgram(QString(), {}));
    QVERIFY(!launcher.startProgram(m_home->filePath(QStringLiteral("no-such-program")), {}));
    // A command line is not split by a shell: the whole text is one (missing) program name.
    QVERIFY(!launcher.startProgram(
        QStringLiteral("touch ") + m_home->filePath(QStringLiteral("x")), {}));
    // The file x was never created, so touch did not run on a split command line.
    QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral("x"))));
    QVERIFY(!launcher.openDocument(QString()));
    QVERIFY(!launcher.openDocument(QStringLiteral("   ")));
}

namespace {

/// The real launcher's choice of editor, with its two ways of starting recorded instead of run.
using RecordingLauncher = fakes::RecordingStarts<QtLauncher>;

/// Sets or clears an environment variable for as long as it lives.
class EnvironmentVariable
{
public:
    // The earlier state is captured before any change: whether the variable was set, and its
    // value. An empty value unsets the variable, so this helper cannot set it to an empty string.
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores exactly the earlier state: the old value if there was one, otherwise unset.
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    // Copying is deleted so that the restore happens only once.
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

} // namespace

void TestDesktop::editTextFile_data()
{
    QTest::addColumn<QByteArray>("windir");
    QTest::addColumn<bool>("launches");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("opened");

    const QStringList notepad {
        QStringLiteral("C:\\WINDOWS\\notepad.exe"), QStringLiteral("countdown.kst")};
    // With WINDIR set, one start is expected: notepad.exe under WINDIR, given the name exactly as
    // passed, and nothing goes to the opener. Without WINDIR, nothing is started and the opener is
    // used instead.
    QTest::newRow("WINDIR set") << QByteArray("C:\\WINDOWS") << true << notepad << false;
    QTest::newRow("WINDIR set, editor fails")
        << QByteArray("C:\\WINDOWS") << false << notepad << false;
    QTest::newRow("no WINDIR") << QByteArray() << true << QStringList {} << true;
    QTest::newRow("no WINDIR, opener fails") << QByteArray() << false << QStringList {} << true;
}

void TestDesktop::editTextFile()
{
    QFETCH(QByteArray, windir);
    QFETCH(bool, launches);
    QFETCH(QStringList, started);
    QFETCH(bool, opened);

    // Held until the end of the test, so WINDIR is restored after every row.
    const EnvironmentVariable variable("WINDIR", windir);
    RecordingLauncher launcher;
    // succeed sets what the recorded starts report, and editTextFile must return that same result.
    launcher.succeed = launches;

    QCOMPARE(launcher.editTextFile(QStringLiteral("countdown.kst")), launches);

    // At most one program start may be recorded; when one is, it must match the expected program
    // and arguments in full.
    QCOMPARE(launcher.started.size(), started.isEmpty() ? 0 : 1);
    if (!started.isEmpty())
        QCOMPARE(launcher.started.first(), started);
    // The desktop's opener is given the file made absolute against the working folder.
    const QStringList expectedOpened = opened
        ? QStringList {QDir(m_home->path()).absoluteFilePath(QStringLiteral("countdown.kst"))}
        : QStringList {};
    QCOMPARE(launcher.opened, expectedOpened);
}

void TestDesktop::documentUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    // An absolute path becomes a file URL, and its space shows as a plain space in toString. Texts
    // that already carry a scheme come back unchanged.
    QTest::newRow("absolute path")
        << QStringLiteral("/tmp/count down.kst") << QStringLiteral("file:///tmp/count down.kst");
    QTest::newRow("mail link") << QStringLiteral("mailto:someone@example.org")
                               << QStringLiteral("mailto:someone@example.org");
    QTest::newRow("web page") << QStringLiteral("https://example.org/kestrova/")
                              << QStringLiteral("https://example.org/kestrova/");
    QTest::newRow("file URL") << QStringLiteral("file:///tmp/a.txt")
                              << QStringLiteral("file:///tmp/a.txt");
}

void TestDesktop::documentUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(kestrova::documentUrl(text).toString(), url);

    // A relative name is a file in the working folder.
    QCOMPARE(kestrova::documentUrl(QStringLiteral("countdown.kst")),
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("countdown.kst"))));
}

// QTEST_MAIN supplies the GUI application object that the clipboard test needs.
QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
