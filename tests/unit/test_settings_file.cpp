/*
 * Tests SettingsFile's export, import, start-up offer, edit and plain apply paths against the
 * fakes held by SettingsFileFixture: a memory backing that maps a section and key to text and can
 * refuse writes, a message-box fake that records what it shows and answers from a queue, a file
 * probe, and a launcher. Each test runs in a fresh TemporaryHome with a fresh fixture built by
 * init, so no settings file exists at SettingsFileName until a test writes one. Expected messages
 * are built with report and question and compared through describe, and stored values are mostly
 * read through entries as section|key|value strings.
 */
#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/TimerSchedule.h"
#include "core/modGlobal.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fakes/SettingsFileSupport.h"
#include "tests/fakes/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>
#include <optional>

using namespace kestrova;
using namespace kestrova::fakes;
using namespace kestrova::tests;
using namespace Qt::Literals::StringLiterals;

namespace {

/// `sections` sections of the five profile keys, each value naming its place.
QByteArray manySections(int sections)
{
    // Each section has five key lines plus a header and a blank line, so 2000 sections give 10000
    // distinct section and key pairs, whose values, such as DateThen 1999, name where they came
    // from.
    QByteArray content;
    for (int n = 0; n < sections; ++n) {
        const QByteArray number = QByteArray::number(n);
        content += "[Section_" + number + "]\r\n";
        for (const char *key : {"TitlebarText", "TitleText", "UpdateTime", "DateThen", "AlarmText"})
            content += QByteArray(key) + "=\"" + key + ' ' + number + "\"\r\n";
        content += "\r\n";
    }
    return content;
}

using Fixture = SettingsFileFixture<>;

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportFromEmptyStoreMatchesFixture();
    void exportOverExistingFile_data();
    void exportOverExistingFile();
    void exportTrimsBlanksAndWritesUtf8();
    void exportThenImportKeepsValues();
    void exportWritesScheduleOnlyWhenSet_data();
    void exportWritesScheduleOnlyWhenSet();
    void importReadsSchedule_data();
    void importReadsSchedule();

    void importEdgeCases_data();
    void importEdgeCases();
    void importKeepsWhatTheFileDoesNotMention();
    void importMissingFile();
    void importAnsweredNo();
    void importRefreshesBeforeReporting();
    void startupOffer_data();
    void startupOffer();

    void edit_data();
    void edit();
    void editMissingFile();

    void badInput_data();
    void badInput();
    void twentyMegabyteFile();
    void failingStore();
    void importWritesStoreOnce_data();
    void importWritesStoreOnce();
    void failedImportLeavesStoreAsItWas_data();
    void failedImportLeavesStoreAsItWas();

private:
    std::unique_ptr<TemporaryHome> m_dir;
    // Built after the home in init and destroyed before it in cleanup.
    std::unique_ptr<Fixture> f;
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<TemporaryHome>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_dir->entered());
    f = std::make_unique<Fixture>();
}

void TestSettingsFile::cleanup()
{
    // A test may have taken away permissions; give them back so the folder can go.
    // The home gives back its own folders'.
    QFile::setPermissions(m_dir->filePath(SettingsFileName), QFile::ReadOwner | QFile::WriteOwner);
    // The fixture goes before the home, so it is torn down while the folder still exists.
    f.reset();
    m_dir.reset();
}

void TestSettingsFile::exportFromEmptyStoreMatchesFixture()
{
    // Exporting an empty store writes every default but stores none of them, as the empty backing
    // checked at the end shows.
    QVERIFY(f->file.ExportSettingsFile());

    QFile fixture(QStringLiteral(KESTROVA_TEST_DATA "/export-empty-store.kst"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray expected = fixture.readAll();
    // Guard against a fixture that lost its CR LF line ends on the way.
    QCOMPARE(expected.count("\r\n"), 74);
    // 74 line ends: four for the Options header, its two keys and its blank line, and seven for
    // each of the ten profile sections (a header, five keys and a blank).
    QVERIFY(expected.endsWith("\r\n\r\n"));

    QCOMPARE(readSettingsFile(), expected);
    QCOMPARE(describe(f->boxes.shown), QStringList {report(u"Exported!"_s, ExportDone)});
    QVERIFY(f->backing.values.isEmpty());
}

void TestSettingsFile::exportOverExistingFile_data()
{
    QTest::addColumn<bool>("answerYes");

    QTest::newRow("answered Yes") << true;
    QTest::newRow("answered No") << false;
}

void TestSettingsFile::exportOverExistingFile()
{
    QFETCH(bool, answerYes);
    // A file already there makes export ask first; only Yes writes, and the return value tells
    // whether it did.
    const bool written = answerYes;

    const QByteArray earlier = "[Options]\r\nTimer=\"Timer_5\"\r\n";
    QVERIFY(writeSettingsFile(earlier));
    f->backing.values.insert({u"Options"_s, u"Timer"_s}, u"Timer_3"_s);
    f->boxes.answers.enqueue(answerYes ? MessageAnswer::Yes : MessageAnswer::No);

    QCOMPARE(f->file.ExportSettingsFile(), written);

    QStringList expectedMessages {question(ExportQuestion)};
    if (written)
        expectedMessages << report(u"Exported!"_s, ExportDone);
    QCOMPARE(describe(f->boxes.shown), expectedMessages);
    const QByteArray content = readSettingsFile();
    // The store has Timer but no Startup, so the default 0 is written after it; No leaves the
    // earlier bytes as they were.
    if (written)
        QVERIFY(content.startsWith("[Options]\r\nTimer=\"Timer_3\"\r\nStartup=\"0\"\r\n\r\n"));
    else
        QCOMPARE(content, earlier);
    // Export never writes into the store, whatever the answer.
    QCOMPARE(f->entries(), QStringList {u"Options|Timer|Timer_3"_s});
}

void TestSettingsFile::exportTrimsBlanksAndWritesUtf8()
{
    // Spaces around a stored value are trimmed on export while tabs are kept, as the Startup and
    // TitleText lines show.
    f->backing.values.insert({u"Timer_3"_s, u"TitlebarText"_s}, u"  Café €  "_s);
    f->backing.values.insert({u"Timer_3"_s, u"TitleText"_s}, u"\tTab kept\t"_s);
    f->backing.values.insert({u"Timer_3"_s, u"AlarmText"_s}, u""_s);
    f->backing.values.insert({u"Options"_s, u"Startup"_s}, u" 1 "_s);

    QVERIFY(f->file.ExportSettingsFile());

    const QByteArray content = readSettingsFile();
    // The line count matches the empty-store export, so stored values take the place of defaults
    // instead of adding lines.
    QCOMPARE(content.count("\r\n"), 74);
    QVERIFY(content.contains("\r\nStartup=\"1\"\r\n"));
    // The expected bytes are the UTF-8 encoding of the stored text.
    QVERIFY(content.contains("[Timer_3]\r\nTitlebarText=\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n"
                             "TitleText=\"\tTab kept\t\"\r\n"));
    // An empty stored value is a value: it is written, not replaced by the default.
    QVERIFY(content.contains("\r\nAlarmText=\"\"\r\n\r\n[Timer_4]\r\n"));
}

void TestSettingsFile::exportThenImportKeepsValues()
{
    auto &values = f->backing.values;
    // Timer_2 gets values that test the reader: padding, inner quotes with an equals sign, and a
    // date. Timer_42 lies outside the ten exported profiles.
    values.insert({u"Options"_s, u"Timer"_s}, u"Timer_2"_s);
    values.insert({u"Timer_2"_s, u"TitlebarText"_s}, u"  Padded caption  "_s);
    values.insert({u"Timer_2"_s, u"TitleText"_s}, u"Say \"hi\" = wave"_s);
    values.insert({u"Timer_2"_s, u"UpdateTime"_s}, u"5000"_s);
    values.insert({u"Timer_2"_s, u"DateThen"_s}, u"12/13/2001 11:41:00 AM"_s);
    values.insert({u"Timer_7"_s, u"AlarmText"_s}, u"Grüße ☺"_s);
    values.insert({u"Timer_42"_s, u"TitleText"_s}, u"not in the file"_s);
    const auto before = values;

    QVERIFY(f->file.ExportSettingsFile());
    // ImportSettingsFile is given an empty callback here; the message list shows that import still
    // asks and reports.
    f->file.ImportSettingsFile({});

    QCOMPARE(describe(f->boxes.shown),
        (QStringList {report(u"Exported!"_s, ExportDone), question(ImportQuestion),
            report(u"Imported!"_s, ImportDone)}));
    // 2 options and 10 profiles of 5 keys, plus the section the file never names.
    QCOMPARE(values.size(), 2 + 10 * 5 + 1);
    // Every value put in before comes back, except the padded caption, which comes back trimmed
    // because export trimmed it.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString expected = it.key() == MemoryBacking::Key {u"Timer_2"_s, u"TitlebarText"_s}
            ? u"Padded caption"_s
            : it.value();
        QCOMPARE(values.value(it.key()), expected);
    }
    // Keys the store never held come back as the defaults the export wrote, such as Startup 0 and
    // UpdateTime 1000.
    QCOMPARE(values.value({u"Options"_s, u"Startup"_s}), u"0"_s);
    QCOMPARE(values.value({u"Timer_0"_s, u"TitlebarText"_s}), u"Default Timer!"_s);
    QCOMPARE(values.value({u"Timer_7"_s, u"TitleText"_s}), u"Time until default timer expires!"_s);
    QCOMPARE(values.value({u"Timer_9"_s, u"UpdateTime"_s}), u"1000"_s);
    QCOMPARE(values.value({u"Timer_2"_s, u"AlarmText"_s}), u"Whoohoo!  Default timer expired!!!"_s);
    QCOMPARE(values.value({u"Timer_5"_s, u"DateThen"_s}), u"1/1/2038 12:00:00 AM"_s);
}

void TestSettingsFile::exportWritesScheduleOnlyWhenSet_data()
{
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("headsUp");
    // The lines Timer_3 gains after its profile's fields.
    QTest::addColumn<QByteArray>("lines");

    // A null text is a key the store does not hold.
    QTest::newRow("neither stored") << QString() << QString() << QByteArray();
    QTest::newRow("never and no heads-up stored") << u"never"_s << u"0"_s << QByteArray();
    QTest::newRow("damaged rule and heads-up") << u"weekly:fry"_s << u"soon"_s << QByteArray();
    QTest::newRow("heads-up beyond a day") << QString() << u"1441"_s << QByteArray();
    QTest::newRow("daily") << u"daily"_s << QString() << QByteArray("Repeat=\"daily\"\r\n");
    QTest::newRow("rule written in its shortest form")
        << u" Weekly : fri, mon "_s << u"0"_s << QByteArray("Repeat=\"weekly:mon,fri\"\r\n");
    QTest::newRow("heads-up alone") << u"never"_s << u"15"_s << QByteArray("HeadsUp=\"15\"\r\n");
    QTest::newRow("both") << u"yearly:mar1"_s << u"1440"_s
                          << QByteArray("Repeat=\"yearly:mar1\"\r\nHeadsUp=\"1440\"\r\n");
}

void TestSettingsFile::exportWritesScheduleOnlyWhenSet()
{
    QFETCH(QString, repeat);
    QFETCH(QString, headsUp);
    QFETCH(QByteArray, lines);

    if (!repeat.isNull())
        f->backing.values.insert({u"Timer_3"_s, keys::Repeat}, repeat);
    if (!headsUp.isNull())
        f->backing.values.insert({u"Timer_3"_s, keys::HeadsUp}, headsUp);
    // The expected file is the empty-store fixture with the row's lines inserted into Timer_3. A
    // repeating rule is written in FormatRepeatRule's form; a heads-up of 15 or 1440 is written,
    // while 0, 1441 and soon are not.
    QVERIFY(f->file.ExportSettingsFile());

    QFile fixture(QStringLiteral(KESTROVA_TEST_DATA "/export-empty-store.kst"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray expected = fixture.readAll();
    const QByteArray place = "\r\n\r\n[Timer_4]";
    QCOMPARE(expected.count(place), 1);
    // Inserting two bytes past the place, after the CR LF that ends Timer_3's last key, puts the
    // lines before its blank line, so they end the profile.
    expected.insert(expected.indexOf(place) + 2, lines);
    QCOMPARE(readSettingsFile(), expected);
}

void TestSettingsFile::importReadsSchedule_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<int>("headsUp");

    // Each row writes Timer_6 with a title plus schedule lines, and names the rule text and
    // heads-up minutes ReadTimerSchedule should see. Text that does not parse reads as never, and
    // a rejected heads-up reads as 0.
    const QByteArray title = "[Timer_6]\r\nTitleText=\"Birthday\"\r\n";
    QTest::newRow("as exported") << QByteArray(
        title + "Repeat=\"weekly:mon,wed\"\r\nHeadsUp=\"30\"\r\n")
                                 << u"weekly:mon,wed"_s << 30;
    QTest::newRow("Feb 29 choice")
        << QByteArray(title + "Repeat=\"yearly:mar1\"\r\n") << u"yearly:mar1"_s << 0;
    QTest::newRow("unknown rule is never")
        << QByteArray(title + "Repeat=\"fortnightly\"\r\nHeadsUp=\"5\"\r\n") << u"never"_s << 5;
    QTest::newRow("damaged every is never")
        << QByteArray(title + "Repeat=\"every:0d\"\r\n") << u"never"_s << 0;
    QTest::newRow("Cyrillic rule is never") << QByteArray(title
        + "Repeat=\"\xD0\xB5\xD0\xB6\xD0\xB5\xD0\xB4\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xBE\"\r\n")
                                            << u"never"_s << 0;
    QTest::newRow("Windows-1252 junk in the rule is never")
        << QByteArray(title + "Repeat=\"dail\xFD\"\r\n") << u"never"_s << 0;
    QTest::newRow("heads-up beyond a day is none")
        << QByteArray(title + "Repeat=\"daily\"\r\nHeadsUp=\"1441\"\r\n") << u"daily"_s << 0;
    QTest::newRow("negative heads-up is none")
        << QByteArray(title + "HeadsUp=\"-5\"\r\n") << u"never"_s << 0;
    QTest::newRow("empty quotes") << QByteArray(title + "Repeat=\"\"\r\nHeadsUp=\"\"\r\n")
                                  << u"never"_s << 0;
    QTest::newRow("a rule with odd spacing")
        << QByteArray(title + "Repeat=\"  every : 2 w \"\r\n") << u"every:2w"_s << 0;
}

void TestSettingsFile::importReadsSchedule()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, repeat);
    QFETCH(int, headsUp);

    QVERIFY(writeSettingsFile(content));
    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);

    // ReadTimerSchedule reads through the store, so this checks what the import left there.
    const TimerSchedule schedule = ReadTimerSchedule(f->store, u"Timer_6"_s);
    QCOMPARE(FormatRepeatRule(schedule.repeat), repeat);
    QCOMPARE(schedule.headsUpMinutes, headsUp);
    // Whatever the rule, the rest of the section is there.
    QCOMPARE(f->store.find(u"Timer_6"_s, u"TitleText"_s), std::optional<QString>(u"Birthday"_s));
}

void TestSettingsFile::importEdgeCases_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("line as exported") << QByteArray("[Timer_0]\r\nTitleText=\"Hello\"\r\n")
                                      << QStringList {u"Timer_0|TitleText|Hello"_s};
    QTest::newRow("empty quotes") << QByteArray("[Timer_0]\r\nTitleText=\"\"\r\n")
                                  << QStringList {u"Timer_0|TitleText|"_s};
    // The reader drops the first and last character after the equals sign without checking for
    // quotes, so 1000 becomes 00, and a blank after the closing quote is dropped in the quote's
    // place.
    QTest::newRow("UpdateTime=1000 without quotes") << QByteArray(
        "[Timer_0]\r\nUpdateTime=1000\r\n") << QStringList {u"Timer_0|UpdateTime|00"_s};
    QTest::newRow("blank after closing quote keeps the quote") << QByteArray(
        "[Timer_0]\r\nTitleText=\"abc\" \r\n") << QStringList {u"Timer_0|TitleText|abc\""_s};
    QTest::newRow("quotes inside the value")
        << QByteArray("[Timer_0]\r\nAlarmText=\"Say \"hi\" now\"\r\n")
        << QStringList {u"Timer_0|AlarmText|Say \"hi\" now"_s};
    QTest::newRow("first equals sign splits") << QByteArray("[Timer_0]\r\nTitleText=\"a=b\"\r\n")
                                              << QStringList {u"Timer_0|TitleText|a=b"_s};
    // Keys are matched exactly and only known ones are kept. A known key is kept even under a
    // section it does not belong to, and sections beyond the ten profiles are kept too.
    QTest::newRow("lower-case key ignored")
        << QByteArray("[Options]\r\ntimer=\"Timer_3\"\r\n") << QStringList {};
    QTest::newRow("blanks around equals ignored")
        << QByteArray("[Options]\r\nTimer = \"Timer_3\"\r\n") << QStringList {};
    QTest::newRow("unknown key ignored")
        << QByteArray("[Options]\r\nColour=\"red\"\r\n") << QStringList {};
    QTest::newRow("profile key under Options")
        << QByteArray("[Options]\r\nTitleText=\"x\"\r\n") << QStringList {u"Options|TitleText|x"_s};
    QTest::newRow("section beyond the ten profiles") << QByteArray(
        "[Timer_42]\r\nTitleText=\"x\"\r\n") << QStringList {u"Timer_42|TitleText|x"_s};
    // Only a line starting with [ opens a section; the indented one in the last row does not. Its
    // end is trimmed, its first and last character dropped, then it is trimmed again, so a
    // character after the bracket is what gets dropped, leaving Timer_1].
    QTest::newRow("blanks inside and after the brackets") << QByteArray(
        "[  Timer_1  ]   \r\nTitleText=\"x\"\r\n") << QStringList {u"Timer_1|TitleText|x"_s};
    QTest::newRow("character after the bracket is dropped instead") << QByteArray(
        "[Timer_1]x\r\nTitleText=\"x\"\r\n") << QStringList {u"Timer_1]|TitleText|x"_s};
    QTest::newRow("later line wins")
        << QByteArray("[Timer_0]\r\nTitleText=\"first\"\r\n[Timer_0]\r\nTitleText=\"second\"\r\n")
        << QStringList {u"Timer_0|TitleText|second"_s};
    QTest::newRow("keys follow the latest section")
        << QByteArray("[Timer_0]\r\nTitleText=\"a\"\r\n\r\n[Timer_1]\r\nTitleText=\"b\"\r\n")
        << QStringList {u"Timer_0|TitleText|a"_s, u"Timer_1|TitleText|b"_s};
    // LF-only lines and a missing last line end read the same as CR LF; a lone CR inside a line
    // stays in the value.
    QTest::newRow("LF-only lines")
        << QByteArray("[Options]\nTimer=\"Timer_4\"\nStartup=\"1\"\n")
        << QStringList {u"Options|Startup|1"_s, u"Options|Timer|Timer_4"_s};
    QTest::newRow("last line without line end")
        << QByteArray("[Options]\r\nTimer=\"Timer_4\"") << QStringList {u"Options|Timer|Timer_4"_s};
    QTest::newRow("CR inside a line kept") << QByteArray("[Timer_0]\r\nTitleText=\"a\rb\"\r\n")
                                           << QStringList {u"Timer_0|TitleText|a\rb"_s};
    // Text that is not valid UTF-8 is read as Windows-1252, where 0x81 has no character and
    // becomes U+0081. Valid UTF-8 is read as UTF-8, and a leading byte order mark is skipped.
    QTest::newRow("Windows-1252 accents")
        << QByteArray("[Timer_0]\r\nAlarmText=\"Caf\xE9 \x80 \x93ok\x94 \x81\"\r\n")
        << QStringList {u"Timer_0|AlarmText|Café € “ok” \u0081"_s};
    QTest::newRow("UTF-8 accents")
        << QByteArray("[Timer_0]\r\nAlarmText=\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n")
        << QStringList {u"Timer_0|AlarmText|Café €"_s};
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF[Options]\r\nTimer=\"Timer_2\"\r\n")
        << QStringList {u"Options|Timer|Timer_2"_s};
    // Keys before the first section have nowhere to go. An empty section name, from [] or a lone [
    // with blanks, makes the keys after it be ignored instead of going to the earlier section.
    QTest::newRow("lines before any section ignored")
        << QByteArray("Timer=\"Timer_1\"\r\n[Options]\r\nStartup=\"1\"\r\n")
        << QStringList {u"Options|Startup|1"_s};
    QTest::newRow("keys under empty brackets ignored")
        << QByteArray("[Options]\r\n[]\r\nTimer=\"Timer_1\"\r\n[ \r\nStartup=\"1\"\r\n")
        << QStringList {};
    // With one character or none after the equals sign, dropping the first and last leaves an
    // empty value.
    QTest::newRow("one character after equals")
        << QByteArray("[Timer_0]\r\nTitleText=x\r\nAlarmText=\r\n")
        << QStringList {u"Timer_0|AlarmText|"_s, u"Timer_0|TitleText|"_s};
    // Blank lines, comments and other lines without an equals sign are skipped.
    QTest::newRow("lines without equals ignored")
        << QByteArray("[Timer_0]\r\n   \r\n; a comment\r\n [Timer_1]\r\nTitleText=\"a\"\r\n")
        << QStringList {u"Timer_0|TitleText|a"_s};
}

void TestSettingsFile::importEdgeCases()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);

    QVERIFY(writeSettingsFile(content));
    // Applying directly reads the file without asking or reporting anything.
    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);
    QCOMPARE(f->entries(), expected);
    QVERIFY(f->boxes.shown.isEmpty());
}

// Import merges: values the file names are replaced, and the others stay.
void TestSettingsFile::importKeepsWhatTheFileDoesNotMention()
{
    f->backing.values.insert({u"Timer_1"_s, u"TitleText"_s}, u"old title"_s);
    f->backing.values.insert({u"Timer_1"_s, u"AlarmText"_s}, u"old alarm"_s);
    f->backing.values.insert({u"Timer_8"_s, u"DateThen"_s}, u"2/2/2030"_s);
    QVERIFY(writeSettingsFile("[Timer_1]\r\nTitleText=\"new title\"\r\n"));

    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);

    QCOMPARE(f->entries(),
        (QStringList {u"Timer_1|AlarmText|old alarm"_s, u"Timer_1|TitleText|new title"_s,
            u"Timer_8|DateThen|2/2/2030"_s}));
}

void TestSettingsFile::importMissingFile()
{
    int refreshes = 0;
    // The callback counts refreshes. A missing file is reported without calling it and without
    // creating the file.
    f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });

    QCOMPARE(describe(f->boxes.shown), QStringList {report(u"Uhoh..."_s, MissingFile)});
    QCOMPARE(refreshes, 0);
    QVERIFY(!QFile::exists(SettingsFileName));
}

void TestSettingsFile::importAnsweredNo()
{
    const QByteArray content = "[Options]\r\nTimer=\"Timer_4\"\r\n";
    QVERIFY(writeSettingsFile(content));
    // Answering No writes nothing to the store, skips the refresh and leaves the file as it was.
    f->boxes.answers.enqueue(MessageAnswer::No);
    int refreshes = 0;

    f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });

    QCOMPARE(describe(f->boxes.shown), QStringList {question(ImportQuestion)});
    QCOMPARE(refreshes, 0);
    QCOMPARE(f->backing.writes, 0);
    QCOMPARE(readSettingsFile(), content);
}

void TestSettingsFile::importRefreshesBeforeReporting()
{
    QVERIFY(writeSettingsFile("[Options]\r\nTimer=\"Timer_4\"\r\n"));
    QStringList seenByRefresh;
    int messagesAtRefresh = -1;

    // The refresh sees the imported values already in the store and only the question shown, so it
    // runs after the write and before the Imported report.
    f->file.ImportSettingsFile([&](bool) {
        seenByRefresh = f->entries();
        messagesAtRefresh = int(f->boxes.shown.size());
    });

    QCOMPARE(seenByRefresh, QStringList {u"Options|Timer|Timer_4"_s});
    QCOMPARE(messagesAtRefresh, 1);
    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(ImportQuestion), report(u"Imported!"_s, ImportDone)}));
}

void TestSettingsFile::startupOffer_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("probeSaysAbsent");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("expected");

    // Rows give whether the file exists, whether the probe reports it absent, the queued answer,
    // whether the start-up question is shown, and the values expected afterwards.
    const QStringList imported {u"Options|Timer|Timer_6"_s};
    QTest::newRow("no file") << false << false << true << false << QStringList {};
    // The probe's answer wins over the disk: with the file present but reported absent, nothing is
    // asked or read.
    QTest::newRow("probe says absent") << true << true << true << false << QStringList {};
    QTest::newRow("answered No") << true << false << false << true << QStringList {};
    QTest::newRow("answered Yes") << true << false << true << true << imported;
}

void TestSettingsFile::startupOffer()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, probeSaysAbsent);
    QFETCH(bool, answerYes);
    QFETCH(bool, asked);
    QFETCH(QStringList, expected);

    const QByteArray content = "[Options]\r\nTimer=\"Timer_6\"\r\n";
    if (fileThere)
        QVERIFY(writeSettingsFile(content));
    if (probeSaysAbsent)
        f->probe.overrides.insert(SettingsFileName, false);
    f->boxes.answers.enqueue(answerYes ? MessageAnswer::Yes : MessageAnswer::No);

    f->file.OfferStartupImport();

    QCOMPARE(
        describe(f->boxes.shown), asked ? QStringList {question(StartupQuestion)} : QStringList {});
    QCOMPARE(f->entries(), expected);
    // Every row consults the probe, and the offer never changes the file.
    QVERIFY(f->probe.calls > 0);
    if (fileThere)
        QCOMPARE(readSettingsFile(), content);
}

void TestSettingsFile::edit_data()
{
    QTest::addColumn<bool>("launches");
    QTest::addColumn<QStringList>("messages");

    // Which editor opens the file is the launcher's business (tested with QtLauncher).
    QTest::newRow("editor starts") << true << QStringList {};
    QTest::newRow("editor fails") << false << QStringList {report(u"Uhoh..."_s, EditorFailed)};
}

void TestSettingsFile::edit()
{
    QFETCH(bool, launches);
    QFETCH(QStringList, messages);

    QVERIFY(writeSettingsFile("[Options]\r\n"));
    f->launcher.succeed = launches;

    f->file.EditSettingsFile();

    // Editing goes through the launcher's edit call with only the settings file name; start and
    // open are not used, and a failed launch is reported as EditorFailed.
    QCOMPARE(f->launcher.edited, QStringList {SettingsFileName});
    QVERIFY(f->launcher.started.isEmpty());
    QVERIFY(f->launcher.opened.isEmpty());
    QCOMPARE(describe(f->boxes.shown), messages);
}

void TestSettingsFile::editMissingFile()
{
    // Without a file, MissingFile is reported and the launcher is not called at all.
    f->file.EditSettingsFile();

    QCOMPARE(describe(f->boxes.shown), QStringList {report(u"Uhoh..."_s, MissingFile)});
    QVERIFY(f->launcher.edited.isEmpty());
    QVERIFY(f->launcher.started.isEmpty());
    QVERIFY(f->launcher.opened.isEmpty());
}

void TestSettingsFile::badInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Each file ends in a clean line, to show that reading went on past the junk.
    const QByteArray tail = "\n[Options]\nStartup=\"1\"\n";

    // 64 KiB of random bytes from a fixed seed, so the row is the same on every run.
    QByteArray junk(64 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(20240315);
    for (char &byte : junk)
        byte = char(generator.bounded(256));
    QTest::newRow("binary junk") << QByteArray(junk + tail) << u"Options"_s << u"Startup"_s
                                 << u"1"_s;

    // The NUL inside AlarmText's quotes is kept, so the value is three characters: a, NUL and b.
    QTest::newRow("NUL bytes") << bytes(
        "\0\0\r\n[Timer_0]\r\nAlarmText=\"a\0b\"\r\nTitle\0Text=\"x\"\r\n\0=\0\r\n")
                               << u"Timer_0"_s << u"AlarmText"_s << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("NUL bytes do not stop reading")
        << QByteArray(bytes("[Timer_0]\r\n\0\0\0\0\r\n") + tail) << u"Options"_s << u"Startup"_s
        << u"1"_s;
    // The invalid and overlong sequences are read byte by byte as Windows-1252.
    QTest::newRow("invalid UTF-8 read as Windows-1252")
        << QByteArray("[Timer_0]\r\nAlarmText=\"\xC3\x28 \xF0\x28\x8C\x28\"\r\n") << u"Timer_0"_s
        << u"AlarmText"_s << u"Ã( ð(Œ("_s;
    QTest::newRow("overlong UTF-8 read as Windows-1252")
        << QByteArray("[Timer_0]\r\nTitleText=\"\xC0\xAF\"\r\n") << u"Timer_0"_s << u"TitleText"_s
        << u"À¯"_s;
    // The cut-off bytes form a last line without an equals sign, so it is skipped and TitleText
    // stays x.
    QTest::newRow("truncated UTF-8 at end of file")
        << QByteArray("[Timer_0]\r\nTitleText=\"x\"\r\n\xE2\x82") << u"Timer_0"_s << u"TitleText"_s
        << u"x"_s;

    const QByteArray megabyte(1024 * 1024, 'a');
    QTest::newRow("key line of 1 MB")
        << QByteArray("[Timer_0]\r\nAlarmText=\"" + megabyte + "\"\r\n") << u"Timer_0"_s
        << u"AlarmText"_s << QString::fromLatin1(megabyte);
    // Without a closing quote the reader still drops the last character, so the value is the
    // megabyte of a less one, which mid(1) gives.
    QTest::newRow("1 MB line without line end")
        << QByteArray("[Timer_0]\r\nAlarmText=\"" + megabyte) << u"Timer_0"_s << u"AlarmText"_s
        << QString::fromLatin1(megabyte.mid(1));
    QTest::newRow("1 MB line without equals sign")
        << QByteArray(megabyte + tail) << u"Options"_s << u"Startup"_s << u"1"_s;
    // A megabyte-long section name is accepted, and the tail after it is still read.
    QTest::newRow("1 MB section line")
        << QByteArray("[" + megabyte + "]\r\nTitleText=\"x\"\r\n" + tail) << u"Options"_s
        << u"Startup"_s << u"1"_s;
}

void TestSettingsFile::badInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QVERIFY(writeSettingsFile(content));
    f->file.ImportSettingsFile({});

    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(ImportQuestion), report(u"Imported!"_s, ImportDone)}));
    const auto stored = f->backing.values.value({section, key});
    QCOMPARE(stored.size(), value.size());
    QVERIFY(stored == value);
}

void TestSettingsFile::twentyMegabyteFile()
{
    constexpr int LineLength = 10000;
    constexpr int Lines = 2100;
    // The 11 bytes of AlarmText=" and the closing quote bring the key line to 10000 bytes before
    // its CR LF.
    const QByteArray longValue(LineLength - 12, 'x');
    const QByteArray keyLine = "AlarmText=\"" + longValue + "\"\r\n";
    const QByteArray junkLine = QByteArray(LineLength, 'y') + "\r\n";
    {
        // The file is closed when this block ends, before the import reads it.
        QFile file(SettingsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < Lines; ++i) {
            if (i % 100 == 0)
                file.write("[Timer_" + QByteArray::number(i / 100 % 10) + "]\r\n");
            else
                file.write(i % 3 == 0 ? keyLine : junkLine);
        }
        file.write("[Options]\r\nStartup=\"1\"\r\n");
        QVERIFY(file.size() > 20 * 1000 * 1000);
    }

    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);

    // Later lines overwrite earlier ones: the store holds one value per section and key.
    QCOMPARE(f->backing.values.size(), 11);
    // 11 values: one AlarmText for each of the ten profiles, plus Startup under Options. Timer_9's
    // value is longValue with its quotes gone.
    QCOMPARE(f->backing.values.value({u"Options"_s, u"Startup"_s}), u"1"_s);
    QCOMPARE(
        f->backing.values.value({u"Timer_9"_s, u"AlarmText"_s}), QString::fromLatin1(longValue));
}

void TestSettingsFile::failingStore()
{
    QVERIFY(writeSettingsFile("[Options]\r\nTimer=\"Timer_4\"\r\nStartup=\"1\"\r\n"));
    // With every write refused, each path fails in its own way. The plain apply returns
    // StoreNotWritten and shows nothing, the Import button reports StoreFailed after its question,
    // and the start-up offer does the same after its own question.
    f->backing.failWrites = true;

    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::StoreNotWritten);
    QVERIFY(f->boxes.shown.isEmpty());

    int refreshes = 0;
    f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });
    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(ImportQuestion), report(u"Uhoh..."_s, StoreFailed)}));
    // The store may hold part of the file, so the caller still shows it.
    QCOMPARE(refreshes, 1);

    // The shown list is cleared so the start-up messages are checked on their own.
    f->boxes.shown.clear();
    f->file.OfferStartupImport();
    QCOMPARE(describe(f->boxes.shown),
        (QStringList {question(StartupQuestion), report(u"Uhoh..."_s, StoreFailed)}));
    // None of the three attempts stored anything.
    QVERIFY(f->backing.values.isEmpty());
}

void TestSettingsFile::importWritesStoreOnce_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("stored"); // distinct section/key pairs the file sets
    QTest::addColumn<bool>("atStartup");

    // The empty-store export sets 52 pairs, 2 options and 10 profiles of 5 keys. 3000 lines of one
    // key still set one pair, and unknown keys set none.
    QTest::newRow("export of an empty store, Import button") << exportFixture() << 52 << false;
    QTest::newRow("export of an empty store, at start-up") << exportFixture() << 52 << true;
    QTest::newRow("2,000 sections of five keys, Import button")
        << manySections(2000) << 10000 << false;
    QTest::newRow("2,000 sections of five keys, at start-up")
        << manySections(2000) << 10000 << true;
    QByteArray repeated = "[Timer_1]\n";
    for (int i = 0; i < 3000; ++i)
        repeated += "TitleText=\"take " + QByteArray::number(i) + "\"\n";
    QTest::newRow("one key set 3,000 times") << repeated << 1 << false;
    QTest::newRow("only unknown keys")
        << QByteArray("[Timer_0]\ntimer=\"x\"\nColour=\"red\"\n") << 0 << false;
}

void TestSettingsFile::importWritesStoreOnce()
{
    QFETCH(QByteArray, content);
    QFETCH(int, stored);
    QFETCH(bool, atStartup);
    QVERIFY(!content.isEmpty());
    QVERIFY(writeSettingsFile(content));

    int refreshes = 0;
    if (atStartup)
        f->file.OfferStartupImport();
    else
        f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });

    // One durable write for the whole file; none when there is nothing to store.
    QCOMPARE(f->backing.syncs, stored > 0 ? 1 : 0);
    // The start-up offer shows only its question and calls no refresh; the Import button also
    // reports Imported and refreshes once.
    QCOMPARE(f->backing.values.size(), stored);
    QCOMPARE(describe(f->boxes.shown),
        atStartup ? QStringList {question(StartupQuestion)}
                  : (QStringList {question(ImportQuestion), report(u"Imported!"_s, ImportDone)}));
    QCOMPARE(refreshes, atStartup ? 0 : 1);
    // The stored count tells which row this is, and spot checks for that row follow.
    if (stored == 52) {
        QCOMPARE(f->backing.values.value({u"Options"_s, u"Timer"_s}), u"Timer_0"_s);
        QCOMPARE(f->backing.values.value({u"Timer_9"_s, u"AlarmText"_s}),
            u"Whoohoo!  Default timer expired!!!"_s);
    } else if (stored == 10000) {
        QCOMPARE(f->backing.values.value({u"Section_1999"_s, u"DateThen"_s}), u"DateThen 1999"_s);
        QCOMPARE(f->backing.values.value({u"Section_0"_s, u"TitlebarText"_s}), u"TitlebarText 0"_s);
    } else if (stored == 1) {
        // The last of the repeated lines wins.
        QCOMPARE(f->backing.values.value({u"Timer_1"_s, u"TitleText"_s}), u"take 2999"_s);
    }
}

void TestSettingsFile::failedImportLeavesStoreAsItWas_data()
{
    QTest::addColumn<int>("room"); // texts the store takes before it fails; 0: none
    QTest::addColumn<bool>("atStartup");

    QTest::newRow("store refuses every write, Import button") << 0 << false;
    QTest::newRow("store refuses every write, at start-up") << 0 << true;
    QTest::newRow("store fills up after 10 texts, Import button") << 10 << false;
    QTest::newRow("store fills up after 10 texts, at start-up") << 10 << true;
}

void TestSettingsFile::failedImportLeavesStoreAsItWas()
{
    QFETCH(int, room);
    QFETCH(bool, atStartup);

    auto &values = f->backing.values;
    values.insert({u"Options"_s, u"Timer"_s}, u"Timer_3"_s);
    values.insert({u"Timer_3"_s, u"TitleText"_s}, u"Before the import"_s);
    values.insert({u"Timer_3"_s, u"UpdateTime"_s}, u"5000"_s);
    const auto before = values;
    QVERIFY(writeSettingsFile(exportFixture()));
    // roomForWrites lets the store take that many texts and then fail; -1, set below, lifts the
    // limit.
    f->backing.roomForWrites = room;

    int refreshes = 0;
    if (atStartup)
        f->file.OfferStartupImport();
    else
        f->file.ImportSettingsFile([&refreshes](bool) { ++refreshes; });

    // All of the file or none of it: never a store that is half the old
    // profiles and half the file's.
    QCOMPARE(values, before);
    // Both paths report StoreFailed, and only the Import button calls the refresh, even though
    // nothing changed.
    const QStringList expected = atStartup
        ? QStringList {question(StartupQuestion), report(u"Uhoh..."_s, StoreFailed)}
        : QStringList {question(ImportQuestion), report(u"Uhoh..."_s, StoreFailed)};
    QCOMPARE(describe(f->boxes.shown), expected);
    QCOMPARE(refreshes, atStartup ? 0 : 1);

    // With room again, the same file imports whole.
    f->backing.roomForWrites = -1;
    f->boxes.shown.clear();
    // The file's defaults replace the earlier Timer_3 values, and the 52 pairs include the three
    // set before, so no others remain.
    QCOMPARE(f->file.ApplySettingsFile(), SettingsFile::ApplyResult::Applied);
    QCOMPARE(values.size(), 52);
    QCOMPARE(values.value({u"Options"_s, u"Timer"_s}), u"Timer_0"_s);
    QCOMPARE(values.value({u"Timer_3"_s, u"UpdateTime"_s}), u"1000"_s);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
