/*
 * Checks how timer profiles are read from a settings store into the shared active settings, how
 * stored texts convert to numbers and dates, and how profiles are saved back. Each test fills an
 * in-memory backing and builds a SettingsStore over it. It then either loads through the load
 * helper and inspects modGlobal::ActiveSettings, or calls the read, save and conversion functions
 * directly. A fixed clock supplies the present, and init clears both the backing and the global
 * record before every test, so no test sees another's state. Target dates too far from the present
 * are replaced by a limited date, and several rows pin the year boundaries of that rule.
 */
#include "core/Conversions.h"
#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"

#include <QtTest>

#include <ctime>

using namespace kestrova;
using fakes::FakeClock;
using fakes::MemoryBacking;
using namespace Qt::Literals::StringLiterals;

// Registers ReadSite with the meta-type system so that readSiteDefaults_data can use it as a QTest
// column type and the tests can QFETCH it.
Q_DECLARE_METATYPE(kestrova::ReadSite)

namespace {

// The present of every test: 15 March 2024, noon.
const QDateTime Now(QDate(2024, 3, 15), QTime(12, 0, 0));

// Parses a date literal for the data tables; yields -1 when ParseDateText returns no value.
SerialDate date(const char *text)
{
    return ParseDateText(QString::fromLatin1(text)).value_or(-1);
}

/// A profile's texts by key, as ReadProfileTexts gives them in the order of the fields.
QMap<QString, QString> textsByKey(const QList<SettingsEntry> &texts, const QString &section)
{
    // Keeps only entries of the given section; QMap::insert replaces an earlier value, so a key
    // that appears twice keeps its last text.
    QMap<QString, QString> byKey;
    for (const SettingsEntry &text : texts) {
        if (text.section == section)
            byKey.insert(text.key, text.value);
    }
    return byKey;
}

} // namespace

// QTest runs the private slots in declaration order, calls init before each test, and runs each
// test once per row of its same-named data function.
class TestProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void floorToInt32_data();
    void floorToInt32();
    void toInt16_data();
    void toInt16();
    void numberText_data();
    void numberText();

    void emptyStoreGivesStartupDefaults();
    void absentProfileSectionGivesDefaults();
    void storedProfileIsUsedAsItIs();
    void updateTime_data();
    void updateTime();
    void startup_data();
    void startup();
    void dateThen_data();
    void dateThen();

    void sectionOfPosition_data();
    void sectionOfPosition();
    void positionOfSection_data();
    void positionOfSection();
    void readSiteDefaults_data();
    void readSiteDefaults();
    void storedTextsWinAtEverySite_data();
    void storedTextsWinAtEverySite();
    void defaultButtonTakesTheStartupDefaults();
    void saveProfile_data();
    void saveProfile();

    void limitTargetDate_data();
    void limitTargetDate();
    void substituteFallsIntoThe69thYearLateInDecember_data();
    void substituteFallsIntoThe69thYearLateInDecember();

private:
    // Loads the active settings through a store over m_backing and fails the test if loading wrote
    // anything or changed any stored value.
    void load(const Clock &clock);

    // In-memory backing shared by the tests and reset in init; the tests read its values, writes
    // and syncs counters and set its roomForWrites.
    MemoryBacking m_backing;
};

void TestProfiles::initTestCase()
{
    // Fixes the process time zone so that conversions between local date-times and serial dates
    // give the same results wherever the tests run; tzset makes the C runtime pick up the new TZ
    // value.
    qputenv("TZ", "America/New_York");
    tzset();
}

void TestProfiles::init()
{
    // Both are reset because ActiveSettings is global and otherwise keeps whatever the previous
    // test loaded.
    m_backing = MemoryBacking();
    modGlobal::ActiveSettings = ActiveSettingsRecord();
}

void TestProfiles::load(const Clock &clock)
{
    // Snapshots taken before the load, so the comparisons after it prove that reading settings
    // never writes to the store.
    const int writesBefore = m_backing.writes;
    const auto valuesBefore = m_backing.values;
    SettingsStore store(m_backing);
    LoadActiveSettings(store, clock);
    QCOMPARE(m_backing.writes, writesBefore);
    QCOMPARE(m_backing.values, valuesBefore);
}

void TestProfiles::floorToInt32_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint32>("value");

    // Values are floored, not rounded: "2500.9" gives 2500 and "-0.5" gives -1. The range check
    // follows the floor, so "2147483647.9" floors to 2147483647 and passes, while "-2147483648.5"
    // floors to -2147483649 and fails.
    QTest::newRow("integer") << "1000" << true << 1000;
    QTest::newRow("fraction rounds down") << "2500.9" << true << 2500;
    QTest::newRow("negative half rounds down") << "-0.5" << true << -1;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("blanks around") << "  30000 " << true << 30000;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("leading point") << ".5" << true << 0;
    QTest::newRow("exponent") << "2.5e3" << true << 2500;
    QTest::newRow("largest") << "2147483647.9" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << qint32(-2147483648LL);
    // In every failing row the value column is never compared, because the test checks the value
    // only when ok is true.
    QTest::newRow("just above the range") << "2147483648" << false << 0;
    QTest::newRow("just below the range") << "-2147483648.5" << false << 0;
    QTest::newRow("huge") << "99999999999" << false << 0;
    QTest::newRow("overflowing exponent") << "1e400" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letters") << "12abc" << false << 0;
    QTest::newRow("comma decimal") << "2,5" << false << 0;
    QTest::newRow("thousands separator") << "1,000" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("inf") << "inf" << false << 0;
    QTest::newRow("nan") << "nan" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("point only") << "." << false << 0;
    QTest::newRow("two points") << "1.2.3" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    // A hundred thousand nines lie far outside qint32 and must give no value rather than a wrapped
    // number.
    QTest::newRow("long run of digits") << QString(100000, u'9') << false << 0;
}

void TestProfiles::floorToInt32()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint32, value);
    const auto result = FloorToInt32(text);
    // A failing conversion must give an empty optional, not a zero.
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, value);
}

void TestProfiles::toInt16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint16>("value");

    QTest::newRow("zero") << "0" << true << qint16(0);
    QTest::newRow("one") << "1" << true << qint16(1);
    QTest::newRow("negative") << "-1" << true << qint16(-1);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. So "32767.5" rounds to
    // 32768, one past the qint16 maximum, and fails.
    QTest::newRow("half to even, down") << "2.5" << true << qint16(2);
    QTest::newRow("half to even, up") << "3.5" << true << qint16(4);
    QTest::newRow("below half") << "1.4" << true << qint16(1);
    QTest::newRow("largest") << "32767" << true << qint16(32767);
    QTest::newRow("smallest") << "-32768" << true << qint16(-32768);
    QTest::newRow("rounds out of range") << "32767.5" << false << qint16(0);
    QTest::newRow("out of range") << "40000" << false << qint16(0);
    QTest::newRow("letters") << "abc" << false << qint16(0);
    QTest::newRow("empty") << "" << false << qint16(0);
}

void TestProfiles::toInt16()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint16, value);
    const auto result = ToInt16(text);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, value);
}

void TestProfiles::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Whole numbers are written without a decimal point, and -0.0 is written as "0" with no sign.
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("one and a half") << 1.5 << "1.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("quarter") << 0.25 << "0.25";
    QTest::newRow("minus one") << -1.0 << "-1";
    QTest::newRow("thirty seconds") << 30000.0 << "30000";
    QTest::newRow("large whole number") << 2147483647.0 << "2147483647";
}

void TestProfiles::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberText(value), expected);
}

void TestProfiles::emptyStoreGivesStartupDefaults()
{
    FakeClock fakeClock(Now);
    load(fakeClock);
    const auto &active = modGlobal::ActiveSettings;
    // With nothing stored every field takes its start-up default. TargetDate equals DateThen
    // because the default serial 50406 is not limited (see limitTargetDate's "default target"
    // row).
    QCOMPARE(active.Startup, qint16(0));
    QCOMPARE(active.TimerSection, QStringLiteral("Timer_0"));
    QCOMPARE(active.TitlebarText, QStringLiteral("Default timer!"));
    QCOMPARE(active.TitleText, QStringLiteral("Time until default timer expires!"));
    QCOMPARE(active.AlarmText, QStringLiteral("Whoohoo!  Default timer expired!!!"));
    QCOMPARE(active.UpdateTime, 1000);
    QCOMPARE(active.DateThen, 50406.0);
    QCOMPARE(active.TargetDate, 50406.0);
    // Loading the defaults must not write them back into the store.
    QCOMPARE(m_backing.writes, 0);
    QVERIFY(m_backing.values.isEmpty());
}

void TestProfiles::absentProfileSectionGivesDefaults()
{
    FakeClock fakeClock(Now);
    // Options/Timer names a section that has no keys, while Timer_0 holds values that must not be
    // borrowed for it.
    m_backing.values[{QStringLiteral("Options"), QStringLiteral("Timer")}]
        = QStringLiteral("Timer_7");
    m_backing.values[{QStringLiteral("Timer_0"), QStringLiteral("TitlebarText")}]
        = QStringLiteral("Not this one");
    m_backing.values[{QStringLiteral("Timer_0"), QStringLiteral("UpdateTime")}]
        = QStringLiteral("5000");
    load(fakeClock);
    const auto &active = modGlobal::ActiveSettings;
    // The selected section name is kept even though nothing is stored under it.
    QCOMPARE(active.TimerSection, QStringLiteral("Timer_7"));
    QCOMPARE(active.TitlebarText, QStringLiteral("Default timer!"));
    QCOMPARE(active.TitleText, QStringLiteral("Time until default timer expires!"));
    QCOMPARE(active.AlarmText, QStringLiteral("Whoohoo!  Default timer expired!!!"));
    QCOMPARE(active.UpdateTime, 1000);
    QCOMPARE(active.DateThen, 50406.0);
    QCOMPARE(active.TargetDate, 50406.0);
    // Still only the three entries put in above: reading the missing section added none.
    QCOMPARE(m_backing.values.size(), 3);
}

void TestProfiles::storedProfileIsUsedAsItIs()
{
    FakeClock fakeClock(Now);
    const QString section = QStringLiteral("Timer_3");
    m_backing.values[{QStringLiteral("Options"), QStringLiteral("Startup")}] = QStringLiteral("1");
    m_backing.values[{QStringLiteral("Options"), QStringLiteral("Timer")}] = section;
    // Leading and trailing blanks must survive the load unchanged.
    m_backing.values[{section, QStringLiteral("TitlebarText")}] = QStringLiteral("  Launch  ");
    m_backing.values[{section, QStringLiteral("TitleText")}] = QStringLiteral(" Until lift-off ");
    m_backing.values[{section, QStringLiteral("AlarmText")}] = QString();
    m_backing.values[{section, QStringLiteral("UpdateTime")}] = QStringLiteral("2000");
    m_backing.values[{section, QStringLiteral("DateThen")}]
        = QStringLiteral("12/13/2001 11:41:00 AM");
    load(fakeClock);
    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(active.Startup, qint16(1));
    QCOMPARE(active.TimerSection, section);
    QCOMPARE(active.TitlebarText, QStringLiteral("  Launch  "));
    QCOMPARE(active.TitleText, QStringLiteral(" Until lift-off "));
    // Present but empty is the empty text, not the default.
    QVERIFY(active.AlarmText.isEmpty());
    QCOMPARE(active.UpdateTime, 2000);
    QCOMPARE(active.DateThen, date("12/13/2001 11:41:00 AM"));
    // 2001 lies 23 years before Now, well inside the allowed span, so the target is not limited.
    QCOMPARE(active.TargetDate, active.DateThen);
}

void TestProfiles::updateTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint32>("expected");

    QTest::newRow("fraction rounds down") << "2500.9" << 2500;
    QTest::newRow("negative half") << "-0.5" << -1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("letters read as absent") << "abc" << 1000;
    QTest::newRow("empty read as absent") << "" << 1000;
    QTest::newRow("too large read as absent") << "99999999999" << 1000;
    QTest::newRow("overflowing exponent read as absent") << "1e400" << 1000;
}

void TestProfiles::updateTime()
{
    FakeClock fakeClock(Now);
    QFETCH(QString, stored);
    QFETCH(qint32, expected);
    m_backing.values[{QStringLiteral("Timer_0"), QStringLiteral("UpdateTime")}] = stored;
    load(fakeClock);
    // The load and a direct ReadProfile at the start-up site must agree on every row; text that
    // FloorToInt32 rejects falls back to 1000.
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, expected);
    SettingsStore store(m_backing);
    QCOMPARE(
        ReadProfile(store, QStringLiteral("Timer_0"), ReadSite::StartupLoad).UpdateTime, expected);
}

void TestProfiles::startup_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint16>("expected");

    QTest::newRow("one") << "1" << qint16(1);
    QTest::newRow("zero") << "0" << qint16(0);
    // 40000 is outside qint16, so ToInt16 gives no value and Startup falls back to 0.
    QTest::newRow("out of range read as absent") << "40000" << qint16(0);
    QTest::newRow("letters read as absent") << "abc" << qint16(0);
    QTest::newRow("empty read as absent") << "" << qint16(0);
}

void TestProfiles::startup()
{
    FakeClock fakeClock(Now);
    QFETCH(QString, stored);
    QFETCH(qint16, expected);
    m_backing.values[{QStringLiteral("Options"), QStringLiteral("Startup")}] = stored;
    load(fakeClock);
    QCOMPARE(modGlobal::ActiveSettings.Startup, expected);
    // The rest of the load goes on as usual.
    QCOMPARE(modGlobal::ActiveSettings.TimerSection, QStringLiteral("Timer_0"));
    QCOMPARE(modGlobal::ActiveSettings.UpdateTime, 1000);
}

void TestProfiles::dateThen_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<SerialDate>("dateThen");
    QTest::addColumn<bool>("limited");

    // The span counts calendar years from Now's year 2024: dates in 2092 (68 ahead) and 1956 (68
    // behind) stay, while any date in 2093 or later, or in 1955 or earlier, is replaced.
    QTest::newRow("ordinary") << "7/4/2030 1:15:00 PM" << date("7/4/2030 1:15:00 PM") << false;
    QTest::newRow("70 years ahead") << "3/15/2094" << date("3/15/2094") << true;
    QTest::newRow("69 years ahead, 1 January") << "1/1/2093" << date("1/1/2093") << true;
    QTest::newRow("31 December of the 68th year")
        << "12/31/2092 11:59:59 PM" << date("12/31/2092 11:59:59 PM") << false;
    QTest::newRow("68 years behind") << "1/1/1956" << date("1/1/1956") << false;
    QTest::newRow("69 years behind") << "12/31/1955" << date("12/31/1955") << true;
    QTest::newRow("70 years behind") << "3/15/1954" << date("3/15/1954") << true;
    // Text that does not parse leaves DateThen at the default serial 50406, which is not limited.
    QTest::newRow("30 February read as absent") << "2/30/2024" << 50406.0 << false;
    // Short years are no dates: without the rule they would be taken as a
    // year in antiquity and replaced by a target 68 years ahead.
    QTest::newRow("three-digit year read as absent") << "1/1/203" << 50406.0 << false;
    QTest::newRow("two-digit year read as absent") << "12/13/01 11:41:00 AM" << 50406.0 << false;
    QTest::newRow("five-digit year read as absent") << "7/4/20300" << 50406.0 << false;
    QTest::newRow("letters read as absent") << "abc" << 50406.0 << false;
    QTest::newRow("empty read as absent") << "" << 50406.0 << false;
}

void TestProfiles::dateThen()
{
    FakeClock fakeClock(Now);
    QFETCH(QString, stored);
    QFETCH(SerialDate, dateThen);
    QFETCH(bool, limited);
    m_backing.values[{QStringLiteral("Timer_0"), QStringLiteral("DateThen")}] = stored;
    load(fakeClock);
    const auto &active = modGlobal::ActiveSettings;
    QCOMPARE(active.DateThen, dateThen);
    if (limited) {
        // A limited target becomes Now plus MaxSpanSeconds; from noon on 15 March 2024 that
        // formats as this text.
        QCOMPARE(FormatDateText(active.TargetDate), QStringLiteral("4/2/2092 3:14:07 PM"));
        QCOMPARE(SecondsBetween(CurrentDateTime(fakeClock), active.TargetDate), MaxSpanSeconds);
    } else {
        QCOMPARE(active.TargetDate, dateThen);
    }
}

void TestProfiles::sectionOfPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("section");

    QTest::newRow("first") << 0 << u"Timer_0"_s;
    QTest::newRow("middle") << 4 << u"Timer_4"_s;
    QTest::newRow("last") << ProfileCount - 1 << u"Timer_9"_s;
}

void TestProfiles::sectionOfPosition()
{
    QFETCH(int, position);
    QFETCH(QString, section);

    // Each position maps to its section name and back again.
    QCOMPARE(ProfileSection(position), section);
    QCOMPARE(ProfilePosition(section), position);
}

void TestProfiles::positionOfSection_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("position");

    // Any name may stand in "Options"/"Timer" after an import; the slider shows
    // the last digit, or the first profile.
    QTest::newRow("beyond the ten profiles") << u"Timer_12"_s << 2;
    QTest::newRow("another name ending in a digit") << u"Holiday7"_s << 7;
    QTest::newRow("no digit at the end") << u"Options"_s << 0;
    QTest::newRow("blank after the digit") << u"Timer_5 "_s << 0;
    // Only ASCII 0 to 9 count as a final digit: the trailing blank, the Arabic-Indic digit, the
    // full-width digit and the null string all give position 0.
    QTest::newRow("Arabic-Indic digit") << u"Timer_\u0663"_s << 0;
    QTest::newRow("full-width digit") << u"Timer_\uFF13"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestProfiles::positionOfSection()
{
    QFETCH(QString, section);
    QFETCH(int, position);

    QCOMPARE(ProfilePosition(section), position);
}

void TestProfiles::readSiteDefaults_data()
{
    QTest::addColumn<ReadSite>("site");
    QTest::addColumn<QString>("caption");

    // Only the caption's default differs between the places that read a profile.
    QTest::newRow("start-up load") << ReadSite::StartupLoad << u"Default timer!"_s;
    QTest::newRow("options dialog opening") << ReadSite::DialogOpening << u"Default Timer!"_s;
    QTest::newRow("slider move") << ReadSite::SliderMove << u"Default Timer!"_s;
    QTest::newRow("settings-file export") << ReadSite::Export << u"Default Timer!"_s;
}

void TestProfiles::readSiteDefaults()
{
    FakeClock fakeClock(Now);
    QFETCH(ReadSite, site);
    QFETCH(QString, caption);
    // Another profile's values must not leak into an absent one.
    m_backing.values[{u"Timer_0"_s, u"TitlebarText"_s}] = u"Not this one"_s;
    m_backing.values[{u"Timer_0"_s, u"UpdateTime"_s}] = u"5000"_s;
    const SettingsStore store(m_backing);

    // ReadProfileTexts returns the raw texts, one per field, filling in defaults for the keys the
    // section lacks.
    const QList<SettingsEntry> read = ReadProfileTexts(store, u"Timer_6"_s, site);
    QStringList keys;
    for (const SettingsEntry &text : read)
        keys << text.key;
    // In the order the export writes them.
    QCOMPARE(keys,
        (QStringList {
            u"TitlebarText"_s, u"TitleText"_s, u"UpdateTime"_s, u"DateThen"_s, u"AlarmText"_s}));
    const QMap<QString, QString> texts = textsByKey(read, u"Timer_6"_s);
    QCOMPARE(texts.value(u"TitlebarText"_s), caption);
    QCOMPARE(texts.value(u"TitleText"_s), u"Time until default timer expires!"_s);
    QCOMPARE(texts.value(u"UpdateTime"_s), u"1000"_s);
    QCOMPARE(texts.value(u"DateThen"_s), u"1/1/2038 12:00:00 AM"_s);
    QCOMPARE(texts.value(u"AlarmText"_s), u"Whoohoo!  Default timer expired!!!"_s);

    // The defaults convert: a default that did not would leave no usable number or date.
    const Profile profile = ReadProfile(store, u"Timer_6"_s, site);
    QCOMPARE(profile.TitlebarText, caption);
    QCOMPARE(profile.TitleText, texts.value(u"TitleText"_s));
    QCOMPARE(profile.UpdateTime, 1000);
    QCOMPARE(profile.DateThen, SerialFromParts(2038, 1, 1));
    QCOMPARE(profile.AlarmText, texts.value(u"AlarmText"_s));
    QCOMPARE(m_backing.writes, 0);
    // Reading an absent profile neither writes nor stores the defaults: only the two Timer_0
    // entries remain.
    QCOMPARE(m_backing.values.size(), 2);
}

void TestProfiles::storedTextsWinAtEverySite_data()
{
    // Reuses the four read sites; the test fetches only the site column, since stored texts must
    // override every site's default caption.
    readSiteDefaults_data();
}

void TestProfiles::storedTextsWinAtEverySite()
{
    FakeClock fakeClock(Now);
    QFETCH(ReadSite, site);
    const QString section = u"Timer_2"_s;
    m_backing.values[{section, u"TitlebarText"_s}] = u"  Gr\u00FC\u00DFe  "_s;
    m_backing.values[{section, u"TitleText"_s}] = QString();
    // Stored text that does not convert: the raw read keeps it, and the converted read falls back
    // to 1000.
    m_backing.values[{section, u"UpdateTime"_s}] = u"not a number"_s;
    // 2028 is a leap year, so 29 February parses and converts to its serial.
    m_backing.values[{section, u"DateThen"_s}] = u"2/29/2028 6:30:00 PM"_s;
    m_backing.values[{section, u"AlarmText"_s}] = u"Ding \u263A"_s;
    const SettingsStore store(m_backing);

    // Texts as stored, present-but-empty ones too, and a number that does not convert.
    const QMap<QString, QString> texts
        = textsByKey(ReadProfileTexts(store, section, site), section);
    QCOMPARE(texts.size(), 5);
    QCOMPARE(texts.value(u"TitlebarText"_s), u"  Gr\u00FC\u00DFe  "_s);
    QVERIFY(texts.contains(u"TitleText"_s));
    QVERIFY(texts.value(u"TitleText"_s).isEmpty());
    QCOMPARE(texts.value(u"UpdateTime"_s), u"not a number"_s);
    QCOMPARE(texts.value(u"DateThen"_s), u"2/29/2028 6:30:00 PM"_s);
    QCOMPARE(texts.value(u"AlarmText"_s), u"Ding \u263A"_s);

    // Converted, the number that does not convert is read as absent.
    const Profile profile = ReadProfile(store, section, site);
    QCOMPARE(profile.TitlebarText, texts.value(u"TitlebarText"_s));
    QVERIFY(profile.TitleText.isEmpty());
    QCOMPARE(profile.UpdateTime, 1000);
    QCOMPARE(profile.DateThen, SerialFromParts(2028, 2, 29, 18, 30, 0));
    QCOMPARE(profile.AlarmText, texts.value(u"AlarmText"_s));
}

void TestProfiles::defaultButtonTakesTheStartupDefaults()
{
    FakeClock fakeClock(Now);
    // DefaultProfile carries the start-up site's caption with a lower-case "timer", not the
    // "Timer" that the other read sites give.
    const Profile defaults = DefaultProfile();
    QCOMPARE(defaults.TitlebarText, u"Default timer!"_s);
    QCOMPARE(defaults.TitleText, u"Time until default timer expires!"_s);
    QCOMPARE(defaults.UpdateTime, 1000);
    QCOMPARE(defaults.DateThen, 50406.0);
    QCOMPARE(defaults.AlarmText, u"Whoohoo!  Default timer expired!!!"_s);
}

void TestProfiles::saveProfile_data()
{
    // With -1 the fake backing accepts every write.
    QTest::addColumn<int>("room"); // texts the store takes before it fails; -1: all
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("stored");

    // Two Options entries plus the five profile texts make the seven texts, listed sorted by
    // section and then key, as the loop over m_backing.values yields them. The empty TitleText is
    // stored as an empty value, and 12000 and the serial date are written back as text.
    const QStringList all {u"Options|Startup|1"_s, u"Options|Timer|Timer_8"_s,
        u"Timer_8|AlarmText|  Ding  "_s, u"Timer_8|DateThen|6/1/2030 8:15:00 PM"_s,
        u"Timer_8|TitleText|"_s, u"Timer_8|TitlebarText|Caf\u00E9 \u20AC"_s,
        u"Timer_8|UpdateTime|12000"_s};
    QTest::newRow("store takes everything") << -1 << true << all;
    // All or nothing: a store that fails part way keeps none of it, so the active
    // profile never changes without its texts.
    QTest::newRow("store fills up after three texts") << 3 << false << QStringList {};
    // Even with no write accepted the store must be left exactly as it was, empty.
    QTest::newRow("store refuses every write") << 0 << false << QStringList {};
}

void TestProfiles::saveProfile()
{
    FakeClock fakeClock(Now);
    QFETCH(int, room);
    QFETCH(bool, saved);
    QFETCH(QStringList, stored);
    m_backing.roomForWrites = room;
    SettingsStore store(m_backing);
    const Profile profile {u"Caf\u00E9 \u20AC"_s, QString(), 12000,
        SerialFromParts(2030, 6, 1, 20, 15, 0), u"  Ding  "_s};

    // The second argument becomes Options/Startup and the section name becomes Options/Timer.
    QCOMPARE(SaveProfile(store, 1, u"Timer_8"_s, profile), saved);

    QStringList lines;
    for (auto it = m_backing.values.cbegin(); it != m_backing.values.cend(); ++it)
        lines << it.key().first + u'|' + it.key().second + u'|' + it.value();
    QCOMPARE(lines, stored);
    // One write of the store for all seven texts.
    QCOMPARE(m_backing.syncs, 1);

    // After a successful save every field, the Startup value and the selected section read back as
    // saved.
    if (saved) {
        const Profile read = ReadProfile(store, u"Timer_8"_s, ReadSite::StartupLoad);
        QCOMPARE(read.TitlebarText, profile.TitlebarText);
        QCOMPARE(read.TitleText, profile.TitleText);
        QCOMPARE(read.UpdateTime, profile.UpdateTime);
        QCOMPARE(read.DateThen, profile.DateThen);
        QCOMPARE(read.AlarmText, profile.AlarmText);
        QCOMPARE(ReadStartup(store), qint16(1));
        QCOMPARE(ReadProfileSection(store), u"Timer_8"_s);
    }
}

void TestProfiles::limitTargetDate_data()
{
    QTest::addColumn<SerialDate>("target");
    QTest::addColumn<bool>("limited");

    // Boundaries mirror dateThen's rows: the last second of 2092 is the latest date kept ahead,
    // and the first day of 1956 is the earliest kept behind.
    QTest::newRow("now") << SerialFromDateTime(Now) << false;
    QTest::newRow("default target") << 50406.0 << false;
    QTest::newRow("last second of the 68th year ahead") << date("12/31/2092 11:59:59 PM") << false;
    QTest::newRow("first second of the 69th year ahead") << date("1/1/2093") << true;
    QTest::newRow("first day of the 68th year behind") << date("1/1/1956") << false;
    QTest::newRow("last second of the 69th year behind") << date("12/31/1955 11:59:59 PM") << true;
    // Dates far outside the span at either end are limited, not rejected.
    QTest::newRow("year 9999") << date("12/31/9999") << true;
    // A four-digit year with a leading zero parses, unlike the three-digit year in dateThen, and
    // lies far enough back to be limited.
    QTest::newRow("year 100") << date("1/1/0100") << true;
}

void TestProfiles::limitTargetDate()
{
    FakeClock fakeClock(Now);
    QFETCH(SerialDate, target);
    QFETCH(bool, limited);
    // A limited result is Now advanced by MaxSpanSeconds; otherwise the target must pass through
    // unchanged.
    const LimitedDate result = LimitTargetDate(target, fakeClock);
    QCOMPARE(result.limited, limited);
    if (limited)
        QCOMPARE(result.date, AddSeconds(SerialFromDateTime(Now), MaxSpanSeconds));
    else
        QCOMPARE(result.date, target);
}

void TestProfiles::substituteFallsIntoThe69thYearLateInDecember_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("substitute");
    QTest::addColumn<bool>("substituteLimitedAgain");

    // The substitute is Now plus a fixed number of seconds, but the limit counts calendar years.
    // From 2024-12-13 20:45:52 it lands on the last second of 2092, still 68 years ahead; one
    // second later it lands on 1 January 2093, the 69th year, and is limited again.
    QTest::newRow("2024-12-13 20:45:52")
        << QDateTime(QDate(2024, 12, 13), QTime(20, 45, 52)) << "12/31/2092 11:59:59 PM" << false;
    QTest::newRow("2024-12-13 20:45:53")
        << QDateTime(QDate(2024, 12, 13), QTime(20, 45, 53)) << "1/1/2093" << true;
    QTest::newRow("2031-12-13 20:45:53")
        << QDateTime(QDate(2031, 12, 13), QTime(20, 45, 53)) << "1/1/2100" << true;
    // In 2032 the same crossing comes a day earlier in December: 20:45:52 on 12 December reaches
    // the last second of 2100, 68 years ahead, and one second later reaches 2101.
    QTest::newRow("2032-12-12 20:45:52")
        << QDateTime(QDate(2032, 12, 12), QTime(20, 45, 52)) << "12/31/2100 11:59:59 PM" << false;
    QTest::newRow("2032-12-12 20:45:53")
        << QDateTime(QDate(2032, 12, 12), QTime(20, 45, 53)) << "1/1/2101" << true;
}

void TestProfiles::substituteFallsIntoThe69thYearLateInDecember()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, substitute);
    QFETCH(bool, substituteLimitedAgain);
    FakeClock fakeClock(now);
    // 1900 lies far behind every Now in these rows, so this first call always limits the date and
    // returns the substitute.
    const LimitedDate first = LimitTargetDate(SerialFromParts(1900, 1, 1), fakeClock);
    QVERIFY(first.limited);
    QCOMPARE(FormatDateText(first.date), substitute);
    // Feeding the substitute back in shows whether it falls inside the span by itself.
    QCOMPARE(LimitTargetDate(first.date, fakeClock).limited, substituteLimitedAgain);
}

QTEST_GUILESS_MAIN(TestProfiles)
#include "test_profiles.moc"
