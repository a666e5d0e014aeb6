#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "platform/QtFileAccess.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fakes/FileFaults.h"
#include "tests/fakes/SettingsFileSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The settings file on a real disk, through QtFileAccess: a folder in the
// file's place, missing permissions, a full disk, the atomic replace and the
// write in place where the folder takes no new file, the size cap.

using namespace kestrova;
using namespace kestrova::fakes;
using namespace kestrova::tests;
using namespace Qt::Literals::StringLiterals;

namespace {

/// Root passes every permission check while it holds CAP_DAC_OVERRIDE, so a
/// test of what a closed folder refuses sets that capability (and
/// CAP_DAC_READ_SEARCH) aside for as long as this object lives. They stay
/// permitted, so the destructor takes them back. Other users need nothing.
class PermissionChecksApply
{
public:
    PermissionChecksApply()
    {
        if (geteuid() != 0) {
            m_active = true;
            return;
        }
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
        m_active = m_lowered;
    }
    ~PermissionChecksApply()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionChecksApply(const PermissionChecksApply &) = delete;
    PermissionChecksApply &operator=(const PermissionChecksApply &) = delete;

    /// Whether permission bits now bind this process.
    bool active() const { return m_active; }

private:
    __user_cap_header_struct m_header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] {};
    bool m_lowered = false;
    bool m_active = false;
};

/// The settings file's inode: a new one after an atomic replace, the same after
/// a write in place; 0 when there is no file.
ino_t settingsFileInode()
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(SettingsFileName).constData(), &info) == 0 ? info.st_ino : 0;
}

/// Everything in the working folder, hidden files too.
QStringList folderEntries()
{
    return QDir(u"."_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

using Fixture = tests::SettingsFileFixture<QtFileAccess>;

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportFailure_data();
    void exportFailure();
    void exportIntoClosedFolder_data();
    void exportIntoClosedFolder();
    void exportReplacesAtomicallyWhereFolderAllows();
    void fileOverSizeCapIsUnreadable();
    void unreadableFile_data();
    void unreadableFile();

    void readWholeUpToTheCap_data();
    void readWholeUpToTheCap();
    void writeWholeMakesANewFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Fixture> f;
    QString m_previousDir;
};

void TestFileAccess::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(u"config"_s)));
    f = std::make_unique<Fixture>();
}

void TestFileAccess::cleanup()
{
    QDir::setCurrent(m_previousDir);
    // A test may have taken away permissions; give them back so the folder can go.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_dir->filePath(SettingsFileName), QFile::ReadOwner | QFile::WriteOwner);
    f.reset();
    m_dir.reset();
}

void TestFileAccess::exportFailure_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("earlierFile");

    QTest::newRow("a folder named countdown.kst") << u"folder"_s << false;
    QTest::newRow("file size limit reached mid-write") << u"size limit"_s << true;
    // A read-only folder alone is no failure: countdown.kst is written in place
    // (exportIntoClosedFolder). With the file read-only as well nothing can be written.
    QTest::newRow("read-only folder and file") << u"read-only"_s << true;
}

void TestFileAccess::exportFailure()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, earlierFile);

    const QByteArray earlier = "[Options]\r\nTimer=\"Timer_5\"\r\n";
    if (earlierFile)
        QVERIFY(writeSettingsFile(earlier));

    std::optional<PermissionChecksApply> permissions;
    if (obstacle == u"folder") {
        QVERIFY(QDir().mkdir(SettingsFileName));
    } else if (obstacle == u"read-only") {
        QVERIFY(QFile::setPermissions(SettingsFileName, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(u"."_s, QFile::ReadOwner | QFile::ExeOwner));
        permissions.emplace();
        if (!permissions->active())
            QSKIP("root could not set aside its permission override (capset refused)");
    }

    // Like a full disk: writes past 100 bytes fail.
    std::optional<FileSizeLimit> sizeLimit;
    if (obstacle == u"size limit") {
        sizeLimit.emplace(100);
        QVERIFY(sizeLimit->isSet());
    }
    const bool exported = f->file.ExportSettingsFile();
    sizeLimit.reset();
    permissions.reset();

    QVERIFY(!exported);
    QStringList expectedMessages;
    if (earlierFile)
        expectedMessages << question(ExportQuestion);
    expectedMessages << report(u"Uhoh..."_s, WriteFailed);
    QCOMPARE(describe(f->boxes.shown), expectedMessages);
    if (earlierFile)
        QCOMPARE(readSettingsFile(), earlier);
    else
        QVERIFY(QFileInfo(SettingsFileName).isDir());
    // No half-written temporary file is left behind.
    QCOMPARE(QDir(u"."_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {SettingsFileName});
}

void TestFileAccess::exportIntoClosedFolder_data()
{
    QTest::addColumn<QByteArray>("earlier"); // the file before; empty: no file
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("limitSize"); // writes past 100 bytes fail, like a full disk
    QTest::addColumn<bool>("written");

    const QByteArray shortFile = "[Options]\r\nTimer=\"Timer_5\"\r\n";
    // Longer than the export, so a write in place must also cut the old tail.
    const QByteArray longFile = "[Timer_0]\r\nAlarmText=\"" + QByteArray(6000, 'z') + "\"\r\n";

    QTest::newRow("writable file") << shortFile << true << false << true;
    QTest::newRow("writable file longer than the export") << longFile << true << false << true;
    QTest::newRow("read-only file") << shortFile << false << false << false;
    QTest::newRow("no file yet") << QByteArray() << true << false << false;
    QTest::newRow("write cut short") << shortFile << true << true << false;
}

void TestFileAccess::exportIntoClosedFolder()
{
    QFETCH(QByteArray, earlier);
    QFETCH(bool, fileWritable);
    QFETCH(bool, limitSize);
    QFETCH(bool, written);

    f->backing.values.insert({u"Options"_s, u"Timer"_s}, u"Timer_3"_s);
    f->backing.values.insert({u"Timer_9"_s, u"AlarmText"_s}, u"Grüße ☺"_s);
    const bool hadFile = !earlier.isEmpty();
    if (hadFile) {
        QVERIFY(writeSettingsFile(earlier));
        if (!fileWritable)
            QVERIFY(QFile::setPermissions(SettingsFileName, QFile::ReadOwner));
    }
    const ino_t inodeBefore = settingsFileInode();
    QVERIFY(QFile::setPermissions(u"."_s, QFile::ReadOwner | QFile::ExeOwner));
    std::optional<FileSizeLimit> sizeLimit;
    if (limitSize) {
        sizeLimit.emplace(100);
        QVERIFY(sizeLimit->isSet());
    }

    bool exported = false;
    {
        PermissionChecksApply permissions;
        if (!permissions.active())
            QSKIP("root could not set aside its permission override (capset refused)");
        exported = f->file.ExportSettingsFile();
    }
    sizeLimit.reset();

    QCOMPARE(exported, written);
    QStringList expectedMessages;
    if (hadFile)
        expectedMessages << question(ExportQuestion);
    expectedMessages << (written ? report(u"Exported!"_s, ExportDone)
                                 : report(u"Uhoh..."_s, WriteFailed));
    QCOMPARE(describe(f->boxes.shown), expectedMessages);
    if (written) {
        const QByteArray content = readSettingsFile();
        QCOMPARE(content.count("\r\n"), 74);
        QVERIFY(content.startsWith("[Options]\r\nTimer=\"Timer_3\"\r\n"));
        QVERIFY(content.endsWith("AlarmText=\"Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x98\xBA\"\r\n\r\n"));
        // Written in place: the folder took no new file to rename over it.
        QCOMPARE(settingsFileInode(), inodeBefore);
    } else {
        // A failed write in place puts the earlier content back.
        QCOMPARE(readSettingsFile(), earlier);
    }
    // No temporary file is left behind, and none was made in a folder that refuses it.
    QCOMPARE(folderEntries(), hadFile ? QStringList {SettingsFileName} : QStringList {});
}

void TestFileAccess::exportReplacesAtomicallyWhereFolderAllows()
{
    QVERIFY(writeSettingsFile("[Options]\r\nTimer=\"Timer_5\"\r\n"));
    const ino_t inodeBefore = settingsFileInode();
    QVERIFY(inodeBefore != 0);

    QVERIFY(f->file.ExportSettingsFile());

    QCOMPARE(readSettingsFile(), exportFixture());
    // A new file renamed over the old one, never the old one rewritten.
    QVERIFY(settingsFileInode() != inodeBefore);
    QCOMPARE(folderEntries(), QStringList {SettingsFileName});
}

void TestFileAccess::fileOverSizeCapIsUnreadable()
{
    {
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Options]\r\nStartup=\"1\"\r\n");
        // Sparse, so the test costs no disk space.
        QVERIFY(file.resize(SettingsFileMaxBytes + 1));
    }
    int refreshes = 0;

    f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });

    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(ImportQuestion), report(u"Uhoh..."_s, ReadFailed)}));
    QCOMPARE(refreshes, 0);
    QCOMPARE(f->backing.writes, 0);
}

void TestFileAccess::unreadableFile_data()
{
    QTest::addColumn<QString>("obstacle");

    QTest::newRow("a folder named countdown.kst") << u"folder"_s;
    QTest::newRow("vanished after the existence test") << u"vanished"_s;
    QTest::newRow("no read permission") << u"no permission"_s;
}

void TestFileAccess::unreadableFile()
{
    QFETCH(QString, obstacle);

    if (obstacle == u"folder") {
        QVERIFY(QDir().mkdir(SettingsFileName));
    } else if (obstacle == u"no permission") {
        if (geteuid() == 0)
            QSKIP("root reads files without read permission; the other rows cover the failed read");
        QVERIFY(writeSettingsFile("[Options]\r\nStartup=\"1\"\r\n"));
        QVERIFY(QFile::setPermissions(SettingsFileName, QFile::WriteOwner));
    }
    // The probe answers as if a readable file had been there when it looked.
    f->probe.overrides.insert(SettingsFileName, true);

    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Unreadable);
    QVERIFY(f->boxes.shown.isEmpty());

    int refreshes = 0;
    f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });
    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(ImportQuestion), report(u"Uhoh..."_s, ReadFailed)}));
    QCOMPARE(refreshes, 0);

    f->boxes.shown.clear();
    f->file.OfferStartupImport();
    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(StartupQuestion), report(u"Uhoh..."_s, ReadFailed)}));
    QCOMPARE(f->backing.writes, 0);
}

void TestFileAccess::readWholeUpToTheCap_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("read");

    const QByteArray tenBytes("[Options]\n");
    QTest::newRow("exactly the cap") << tenBytes << qint64(10) << true;
    QTest::newRow("one byte over the cap") << tenBytes << qint64(9) << false;
    QTest::newRow("empty file") << QByteArray() << qint64(0) << true;
    // More than one read's chunk, with bytes of every value.
    QByteArray large(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 31 % 256);
    QTest::newRow("several chunks") << large << qint64(large.size()) << true;
    QTest::newRow("several chunks, cap one short") << large << qint64(large.size() - 1) << false;
}

void TestFileAccess::readWholeUpToTheCap()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, cap);
    QFETCH(bool, read);
    const QString path = m_dir->filePath(u"some file.txt"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    const std::optional<QByteArray> bytes = QtFileAccess().readWhole(path, cap);

    QCOMPARE(bytes.has_value(), read);
    if (read)
        QVERIFY(*bytes == content);
    QVERIFY(!QtFileAccess().readWhole(m_dir->filePath(u"missing.txt"_s), cap));
}

void TestFileAccess::writeWholeMakesANewFile()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
    const QString path = m_dir->filePath(u"sub/new file.kst"_s);
    const QByteArray content = "[Options]\r\nTimer=\"x\"\r\n";

    QVERIFY(QtFileAccess().writeWhole(path, content));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->filePath(u"sub"_s))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {u"new file.kst"_s});
}

QTEST_GUILESS_MAIN(TestFileAccess)
#include "test_file_access.moc"
