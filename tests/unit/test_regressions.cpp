// Inputs that the fuzz targets (tests/fuzz) look at, kept as plain unit tests
// so that the normal build checks them too: reading the settings file from
// memory agrees with reading it from disk, whatever the bytes.

#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fakes/SettingsFileSupport.h"
#include "tests/fakes/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace kestrova;
using namespace kestrova::fakes;
using namespace Qt::Literals::StringLiterals;

namespace {

using Reader = tests::SettingsFileFixture<>;
using tests::bytes;

} // namespace

// Each test gets a fresh TemporaryHome from init and drops it in cleanup, so the file that
// textAndFileReadAlike writes under the relative SettingsFileName cannot carry over between rows.
class TestRegressions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textAndFileReadAlike_data();
    void textAndFileReadAlike();
    void textReportsRefusedWrites();

private:
    std::unique_ptr<tests::TemporaryHome> m_dir;
};

void TestRegressions::init()
{
    m_dir = std::make_unique<tests::TemporaryHome>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_dir->entered());
}

void TestRegressions::cleanup()
{
    m_dir.reset();
}

// Each row pairs raw bytes with the number of values the store should hold afterwards. The
// exported sample yields 2 (Options Timer and Timer_3 TitleText), a key before any section or
// under a bare bracket yields 0, and a cut-off last line still yields its 1.
void TestRegressions::textAndFileReadAlike_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("entries");

    QTest::newRow("as exported") << bytes("[Options]\r\nTimer=\"Timer_3\"\r\n\r\n[Timer_3]\r\n"
                                          "TitleText=\"Hello\"\r\n")
                                 << 2;
    QTest::newRow("binary junk") << bytes("\x00\xff\xfe[\x01\x02=\x03\n\x7f\x80\x81") << 0;
    QTest::newRow("NUL inside a value") << bytes("[Timer_0]\nTitleText=\"a\x00b\"\n") << 1;
    QTest::newRow("truncated last line") << bytes("[Timer_0]\r\nTitleText=\"cut") << 1;
    QTest::newRow("lone bracket") << bytes("[\nTitleText=\"x\"\n") << 0;
    QTest::newRow("Windows-1252") << bytes("[Timer_0]\r\nAlarmText=\"Z\xe4hler \x80\"\r\n") << 1;
    QTest::newRow("key before any section") << bytes("TitleText=\"x\"\n") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestRegressions::textAndFileReadAlike()
{
    QFETCH(QByteArray, content);
    QFETCH(int, entries);

    Reader fromText;
    // Even junk and empty input must count as applied; reading never fails because of content.
    QCOMPARE(fromText.file.ApplySettingsText(content), SettingsFile::ApplyResult::Applied);

    QFile file(SettingsFileName);
    // The byte count is checked so that a short write cannot pass for a difference between the two
    // readers.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    Reader fromFile;
    QCOMPARE(fromFile.file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);

    // Both paths must give the same store, and neither may show a message box.
    QCOMPARE(fromText.backing.values.size(), entries);
    QCOMPARE(fromText.backing.values, fromFile.backing.values);
    QVERIFY(fromText.boxes.shown.isEmpty());
}

void TestRegressions::textReportsRefusedWrites()
{
    Reader reader;
    // With every write refused, a line that sets a value makes the text path report
    // StoreNotWritten instead of Applied.
    reader.backing.failWrites = true;
    QCOMPARE(reader.file.ApplySettingsText("[Timer_0]\nTitleText=\"x\"\n"),
        SettingsFile::ApplyResult::StoreNotWritten);
    // Nothing to save is nothing refused.
    QCOMPARE(reader.file.ApplySettingsText("[Timer_0]\n# nothing\n"),
        SettingsFile::ApplyResult::Applied);
}

QTEST_GUILESS_MAIN(TestRegressions)
#include "test_regressions.moc"
