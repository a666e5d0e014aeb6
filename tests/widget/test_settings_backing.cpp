// QSettingsBacking: the settings file in the user's config folder, written and read back.

#include "PlatformTestSupport.h"
#include "core/SettingsFile.h"
#include "platform/QSettingsBacking.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fakes/FileFaults.h"
#include "tests/fakes/TemporaryHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <optional>
#include <unistd.h>

using namespace kestrova;
using namespace kestrova::tests;

namespace {

// Lists every name in the folder, hidden ones included but without "." and "..", so a check can
// see that nothing but the store file is left there after a failed write.
QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Each private slot is one Qt Test function. Slots ending in _data supply rows for the slot of the
// same name without that suffix. Every function runs against a fresh temporary home that is made
// in init and dropped in cleanup.
class TestSettingsBacking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsLandInUserConfigFolder();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsOddSectionNames_data();
    void settingsOddSectionNames();
    void settingsAbsentIsNotEmpty();
    void settingsHandEditedListReadsAsText();
    void settingsCorruptFileIsReadNotRewritten();
    void settingsWriteFailureIsReported();
    void settingsWriteFailureInReadOnlyFolder();
    void settingsManyInOneWrite();
    void settingsManyFailedLeaveStoreAsItWas();
    void importThroughRealStore_data();
    void importThroughRealStore();

private:
    // Owned by the test object and replaced before each test function, so a store file written by
    // one test is never seen by the next. The default store path checked below lies under this
    // home.
    std::unique_ptr<TemporaryHome> m_home;
};

// Qt Test calls this before every test function and every data row. A failed QVERIFY here fails
// that test before any store is touched.
void TestSettingsBacking::init()
{
    m_home = std::make_unique<TemporaryHome>();
    QVERIFY(m_home->isValid());
    QVERIFY(m_home->entered());
}

void TestSettingsBacking::cleanup()
{
    // Dropping the home after each test means the next init starts from a home with no config
    // folder at all.
    m_home.reset();
}

void TestSettingsBacking::settingsLandInUserConfigFolder()
{
    // A default-constructed backing picks its own file; the test finds it at
    // config/Kestrova/Kestrova.conf under the temporary home.
    QSettingsBacking backing;
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Timer"), QStringLiteral("Timer_3")));

    const QString path = m_home->filePath(QStringLiteral("config/Kestrova/Kestrova.conf"));
    QVERIFY(QFileInfo(path).isFile());
    const QByteArray text = readAll(path);
    // The file is checked as text for a section header and a key line, and the whole text is
    // printed if either is missing.
    QVERIFY2(text.contains("[Options]") && text.contains("Timer=Timer_3"), text.constData());

    // A second, fresh object reads the value, so it must come from the file and not from the
    // writer's memory.
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Options"), QStringLiteral("Timer")),
        std::optional<QString>(QStringLiteral("Timer_3")));
}

void TestSettingsBacking::settingsRoundTrip_data()
{
    // Each row is text that a line-based INI-style file could misread: surrounding blanks, quotes,
    // equals signs, commas, comment characters, a leading at-sign, backslashes, line breaks, a
    // section-like bracket, non-ASCII text and a very long value.
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << QStringLiteral("Default timer!");
    // A null QString; the round trip must give back an empty string, not an absent value.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks at both ends") << QStringLiteral("  padded  ");
    QTest::newRow("two inner blanks") << QStringLiteral("Whoohoo!  Default timer expired!!!");
    QTest::newRow("equals and quotes") << QStringLiteral("a=\"b\" 'c' = d");
    QTest::newRow("comma and blank") << QStringLiteral("a, b");
    QTest::newRow("semicolon and hash") << QStringLiteral("x ; y # z");
    QTest::newRow("leading at-sign") << QStringLiteral("@Variant(junk)");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Windows\\notepad.exe \\n");
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree");
    QTest::newRow("brackets") << QStringLiteral("[Options]");
    QTest::newRow("unicode") << QStringLiteral(u"Zeit bis ∞ — Жёлтый 🎉");
    QTest::newRow("date text") << QStringLiteral("1/1/2038 12:00:00 AM");
    // 100000 copies of 'x', well beyond a typical line length.
    QTest::newRow("long text") << QString(100000, u'x');
}

void TestSettingsBacking::settingsRoundTrip()
{
    QFETCH(QString, value);

    // Writer and reader are separate objects, so the value passes through the file.
    QVERIFY(
        QSettingsBacking().setValue(QStringLiteral("Timer_0"), QStringLiteral("AlarmText"), value));
    const auto read
        = QSettingsBacking().value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText"));
    QVERIFY(read.has_value());
    // Equality is required, not just presence, so trimmed blanks or altered escapes fail here.
    QCOMPARE(*read, value);
}

void TestSettingsBacking::settingsOddSectionNames_data()
{
    // Section and key names with separators, brackets, equals signs, an empty name, "General",
    // percent signs and blank-only names; each pair must still address its own stored value.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("profile section") << QStringLiteral("Timer_9") << QStringLiteral("TitleText");
    QTest::newRow("slash in section") << QStringLiteral("a/b") << QStringLiteral("Key");
    QTest::newRow("backslash in section") << QStringLiteral("a\\b") << QStringLiteral("Key");
    QTest::newRow("brackets and equals") << QStringLiteral("[x]=y") << QStringLiteral("k=v");
    QTest::newRow("empty section") << QString() << QStringLiteral("Key");
    QTest::newRow("General") << QStringLiteral("General") << QStringLiteral("Key");
    QTest::newRow("percent and unicode") << QStringLiteral(u"%41 ß") << QStringLiteral(u"ключ");
    QTest::newRow("blank section") << QStringLiteral("  ") << QStringLiteral(" k ");
}

void TestSettingsBacking::settingsOddSectionNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);

    QSettingsBacking backing;
    QVERIFY(backing.setValue(section, key, QStringLiteral("stored")));
    // The value is read back through a new object, so the odd name has to survive encoding in the
    // file.
    QCOMPARE(
        QSettingsBacking().value(section, key), std::optional<QString>(QStringLiteral("stored")));
    // The odd name addresses its own value, not the well-known ones.
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Timer")), std::nullopt);
}

void TestSettingsBacking::settingsAbsentIsNotEmpty()
{
    QSettingsBacking backing;
    // Absent reads as nullopt, which is kept apart from an empty string below.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")), std::nullopt);
    // Reading an absent value creates no file.
    QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral("config/Kestrova"))));

    // An empty value is stored on purpose; it must then read as present but empty.
    QVERIFY(backing.setValue(QStringLiteral("Timer_0"), QStringLiteral("TitleText"), QString()));
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
        std::optional<QString>(QString()));
    // A neighbouring key in the same section and the same key in another section stay absent.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")), std::nullopt);
    QCOMPARE(backing.value(QStringLiteral("Timer_1"), QStringLiteral("TitleText")), std::nullopt);
}

void TestSettingsBacking::settingsHandEditedListReadsAsText()
{
    const QString path = m_home->filePath(QStringLiteral("hand.conf"));
    // The file is written by hand, not by the backing, so its syntax is plain INI as a person
    // would type it.
    QVERIFY(writeAll(path, "[Timer_0]\nTitleText=a, b\nAlarmText=\nUpdateTime=2500\n"));

    // This constructor takes an explicit file path instead of the default store location.
    const QSettingsBacking backing(path);
    // An unquoted "a, b" must come back as that whole text, not as a list or only its first part.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("a, b")));
    // "AlarmText=" with nothing after the equals sign reads as present and empty.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")),
        std::optional<QString>(QString()));
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("UpdateTime")),
        std::optional<QString>(QStringLiteral("2500")));
}

void TestSettingsBacking::settingsCorruptFileIsReadNotRewritten()
{
    const QString path = m_home->filePath(QStringLiteral("corrupt.conf"));
    // A readable first section, then an unterminated section header and an unterminated quote.
    QByteArray junk("[Timer_0]\nTitleText=kept\n[Broken\nAlarmText=\"unterminated\n");
    // Appends 4096 bytes. Because 37 has no factor in common with 256, the values (i*37)%256 run
    // through all 256 byte values, each 16 times.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    junk.append("\n[Timer_1]\nTitleText=");
    // A single value of 2 MiB, 2097152 bytes of 'y'.
    junk.append(QByteArray(2 * 1024 * 1024, 'y'));
    // A truncated variant-style value and an unclosed quote at the end of the file.
    junk.append("\nAlarmText=@Variant(\x01\x02\x03\nTruncated=\"abc");
    QVERIFY(writeAll(path, junk));
    // The modification time is taken before any read, so the check after reading shows that the
    // file was never rewritten.
    const QDateTime before = QFileInfo(path).lastModified();

    {
        const QSettingsBacking backing(path);
        // Every section and key is read and the results are dropped; the damaged parts only have
        // to be read without stopping the test.
        for (const auto &section :
            {QStringLiteral("Timer_0"), QStringLiteral("Timer_1"), QStringLiteral("Broken")}) {
            for (const auto &key : {QStringLiteral("TitleText"), QStringLiteral("AlarmText"),
                     QStringLiteral("Truncated"), QStringLiteral("Missing")}) {
                (void)backing.value(section, key);
            }
        }
        // The section before the damage still gives its value.
        QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
            std::optional<QString>(QStringLiteral("kept")));
        const auto huge = backing.value(QStringLiteral("Timer_1"), QStringLiteral("TitleText"));
        QVERIFY(huge.has_value());
        // The oversized value comes back whole: 2 * 1024 * 1024 = 2097152 characters.
        QCOMPARE(huge->size(), qsizetype(2 * 1024 * 1024));
    }
    // The backing has gone out of scope by now, so any write on destruction would already have
    // changed these bytes or the time.
    QCOMPARE(readAll(path), junk);
    QCOMPARE(QFileInfo(path).lastModified(), before);

    // A damaged file does not make a later write look failed.
    QSettingsBacking backing(path);
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    // A fresh object reads the new key, so the write reached the file despite the junk around it.
    QCOMPARE(QSettingsBacking(path).value(QStringLiteral("Options"), QStringLiteral("Startup")),
        std::optional<QString>(QStringLiteral("1")));
}

void TestSettingsBacking::settingsWriteFailureIsReported()
{
    // A folder where the store file should be cannot be replaced, even by root.
    const QString path = m_home->filePath(QStringLiteral("config/Kestrova/Kestrova.conf"));
    // mkpath makes a directory at the exact path the store file should have.
    QVERIFY(QDir().mkpath(path));

    QSettingsBacking backing;
    QVERIFY(!backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    // The failed value is not visible even through the same object that tried to write it.
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Startup")), std::nullopt);

    // Once the obstacle is gone, the same object writes again.
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Startup")),
        std::optional<QString>(QStringLiteral("1")));
}

void TestSettingsBacking::settingsWriteFailureInReadOnlyFolder()
{
    // The skip message gives the reason: as root the permission changes below would not make the
    // write fail.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QSettingsBacking backing;
    // The first write creates the folder and file with normal permissions.
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("0")));
    const QString folder = m_home->filePath(QStringLiteral("config/Kestrova"));
    const QString file = folder + QStringLiteral("/Kestrova.conf");
    const QByteArray before = readAll(file);
    // The owner keeps read and search rights on the folder but loses write, so no file can be
    // created or renamed inside it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // The store file itself becomes read-only as well.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));

    QVERIFY(!backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    // The failed write leaves the file's bytes exactly as they were.
    QCOMPARE(readAll(file), before);

    // Gives the folder its write right back; removing the file inside it needs that right.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestSettingsBacking::settingsManyInOneWrite()
{
    QList<SettingsEntry> entries;
    // 2000 sections times 5 keys gives 10000 entries, plus the two appended below, all in one
    // setValues call.
    for (int n = 0; n < 2000; ++n) {
        const QString section = QStringLiteral("Section_%1").arg(n);
        for (const auto &key : {QStringLiteral("TitlebarText"), QStringLiteral("TitleText"),
                 QStringLiteral("UpdateTime"), QStringLiteral("DateThen"),
                 QStringLiteral("AlarmText")})
            entries.append({section, key, key + u' ' + QString::number(n)});
    }
    // A later entry for the same place wins, as a later line of the file does.
    entries.append(
        {QStringLiteral("Section_7"), QStringLiteral("AlarmText"), QStringLiteral(u"later ☺")});
    // An empty value in the same batch must be stored as present and empty.
    entries.append({QStringLiteral("Options"), QStringLiteral("Timer"), QString()});

    QVERIFY(QSettingsBacking().setValues(entries));

    const QSettingsBacking backing;
    // The first and last generated sections are checked, so no part of the batch was cut off.
    QCOMPARE(backing.value(QStringLiteral("Section_0"), QStringLiteral("TitlebarText")),
        std::optional<QString>(QStringLiteral("TitlebarText 0")));
    QCOMPARE(backing.value(QStringLiteral("Section_1999"), QStringLiteral("DateThen")),
        std::optional<QString>(QStringLiteral("DateThen 1999")));
    QCOMPARE(backing.value(QStringLiteral("Section_7"), QStringLiteral("AlarmText")),
        std::optional<QString>(QStringLiteral(u"later ☺")));
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Timer")),
        std::optional<QString>(QString()));
    // Nothing to store writes nothing, not even an empty file.
    const QString folder = m_home->filePath(QStringLiteral("other"));
    // An empty batch succeeds without creating the folder or the file.
    QVERIFY(QSettingsBacking(folder + QStringLiteral("/Kestrova.conf")).setValues({}));
    QVERIFY(!QFileInfo::exists(folder));
}

void TestSettingsBacking::settingsManyFailedLeaveStoreAsItWas()
{
    QSettingsBacking backing;
    QVERIFY(backing.setValues(
        {{QStringLiteral("Options"), QStringLiteral("Timer"), QStringLiteral("Timer_3")},
            {QStringLiteral("Timer_3"), QStringLiteral("TitleText"), QStringLiteral("Before")}}));
    const QString folder = m_home->filePath(QStringLiteral("config/Kestrova"));
    const QString file = folder + QStringLiteral("/Kestrova.conf");
    const QByteArray before = readAll(file);
    // The baseline file must exist and hold something, or the byte comparison below proves
    // nothing.
    QVERIFY(!before.isEmpty());

    QList<SettingsEntry> entries;
    // n % 10 cycles Timer_0 to Timer_9; n = 13, for example, writes Timer_3 AlarmText as "Value
    // number 13 of the import".
    for (int n = 0; n < 200; ++n)
        entries.append({QStringLiteral("Timer_%1").arg(n % 10), QStringLiteral("AlarmText"),
            QStringLiteral("Value number %1 of the import").arg(n)});
    entries.append(
        {QStringLiteral("Timer_3"), QStringLiteral("TitleText"), QStringLiteral("After")});
    {
        // The file may grow by only 64 bytes, while the batch adds about 200 values of around 30
        // characters each, far more than that. The later write in this test has to succeed, so the
        // limit is confined to this block.
        FileSizeLimit limit(before.size() + 64);
        QVERIFY(limit.isSet());
        // The whole batch reports failure; no partial success is accepted.
        QVERIFY(!backing.setValues(entries));
    }

    QCOMPARE(readAll(file), before);
    // The folder holds only the store file afterwards, with no second file left beside it.
    QCOMPARE(entriesIn(folder), QStringList {QStringLiteral("Kestrova.conf")});
    // Nothing of the failed write shows through later reads in this process either.
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Timer_3"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("Before")));
    // Timer_0 AlarmText never existed before; it appears only in the failed batch.
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")),
        std::nullopt);

    // And a later write stores only what it was given.
    QVERIFY(QSettingsBacking().setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    // The later successful write stores its own key without also flushing leftovers of the failed
    // batch.
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")),
        std::nullopt);
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Timer_3"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("Before")));
}

void TestSettingsBacking::importThroughRealStore_data()
{
    QTest::addColumn<bool>("atStartup");

    QTest::newRow("Import button") << false;
    QTest::newRow("at start-up") << true;
}

void TestSettingsBacking::importThroughRealStore()
{
    QFETCH(bool, atStartup);

    // The fixture is read from the test data folder and edited in memory, never in place.
    QFile fixture(QStringLiteral(KESTROVA_TEST_DATA "/export-empty-store.kst"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray content = fixture.readAll();
    // QByteArray::replace does nothing when the pattern is missing; the checks at the end then
    // catch a fixture that no longer matches. The patterns use CRLF line endings.
    content.replace("Timer=\"Timer_0\"", "Timer=\"Timer_6\"");
    content.replace("[Timer_6]\r\nTitlebarText=\"Default Timer!\"",
        "[Timer_6]\r\nTitlebarText=\"Grüße aus der Datei\"");
    // The edited export is written under SettingsFileName for the import to read.
    QVERIFY(writeAll(SettingsFileName, content));

    QSettingsBacking backing;
    // A known value is set beforehand so that a rolled-back import can be told apart from one that
    // never ran.
    QVERIFY(backing.setValue(
        QStringLiteral("Timer_6"), QStringLiteral("TitleText"), QStringLiteral("Before")));
    const QString store = m_home->filePath(QStringLiteral("config/Kestrova/Kestrova.conf"));
    const QByteArray before = readAll(store);
    // The real backing sits under the store; message boxes, file probing, file access and
    // launching are fakes.
    SettingsStore settings(backing);
    fakes::FakeMessageBoxes boxes;
    fakes::FakeFileProbe probe;
    fakes::FakeFileAccess fileAccess;
    fakes::FakeLauncher launcher;
    SettingsFile file(settings, boxes, probe, fileAccess, launcher);
    // Clears earlier boxes, runs the chosen import path and returns the title of the last box
    // shown, or an empty string if none was shown.
    const auto runImport = [&] {
        boxes.shown.clear();
        if (atStartup)
            file.OfferStartupImport();
        else
            file.ImportSettingsFile({});
        return boxes.shown.isEmpty() ? QString() : boxes.shown.last().title;
    };

    // The store file cannot grow: the import fails as a whole and says so.
    {
        // Only 16 bytes of growth are allowed, far too little for the imported sections.
        FileSizeLimit limit(before.size() + 16);
        QVERIFY(limit.isSet());
        // The failure is reported to the user under the "Uhoh..." title.
        QCOMPARE(runImport(), QStringLiteral("Uhoh..."));
    }
    // Nothing of the import reached the file: the bytes are unchanged, Options/Timer is still
    // absent and "Before" is kept.
    QCOMPARE(readAll(store), before);
    QCOMPARE(
        QSettingsBacking().value(QStringLiteral("Options"), QStringLiteral("Timer")), std::nullopt);
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Timer_6"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("Before")));

    // The same import without a limit ends with a different last box on each path.
    QCOMPARE(
        runImport(), atStartup ? QStringLiteral("Are you sure?") : QStringLiteral("Imported!"));
    const QSettingsBacking after;
    QCOMPARE(after.value(QStringLiteral("Options"), QStringLiteral("Timer")),
        std::optional<QString>(QStringLiteral("Timer_6")));
    QCOMPARE(after.value(QStringLiteral("Timer_6"), QStringLiteral("TitlebarText")),
        std::optional<QString>(QStringLiteral("Grüße aus der Datei")));
    // The fixture's value replaces the "Before" set earlier.
    QCOMPARE(after.value(QStringLiteral("Timer_6"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("Time until default timer expires!")));
    QCOMPARE(after.value(QStringLiteral("Timer_9"), QStringLiteral("DateThen")),
        std::optional<QString>(QStringLiteral("1/1/2038 12:00:00 AM")));
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSettingsBacking)
#include "test_settings_backing.moc"
