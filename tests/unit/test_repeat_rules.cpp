// Repeat rules: the grammar both ways, and the next occurrence of a repeating
// target across year and month ends, Feb 29, weekdays, every-N and both
// daylight-saving changes in UTC, America/New_York and Europe/Berlin.

#include "core/RepeatRule.h"
#include "core/SerialDate.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

#include <ctime>

using namespace kestrova;
using tests::instantOf;
using tests::useZone;

class TestRepeatRules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void damagedTextIsNever();
    void formatReadsBack_data();
    void formatReadsBack();

    void nextOccurrence_data();
    void nextOccurrence();
    void nextOccurrenceIsAlwaysLater_data();
    void nextOccurrenceIsAlwaysLater();
    void neverAndUnusableTargetsHaveNoNext_data();
    void neverAndUnusableTargetsHaveNoNext();
};

namespace {

// Builds a weekly rule from a weekday mask. A mask of 0 is what the bare word weekly parses to,
// and means the target's own weekday.
RepeatRule weekly(quint8 days)
{
    RepeatRule rule;
    rule.frequency = RepeatRule::Frequency::Weekly;
    rule.weekdays = days;
    return rule;
}

// Builds a rule of the given frequency with its interval set; for example, every:3d gives
// EveryDays with 3.
RepeatRule every(RepeatRule::Frequency frequency, int interval)
{
    RepeatRule rule;
    rule.frequency = frequency;
    rule.interval = interval;
    return rule;
}

// Interval 1 is what the plain words daily, monthly, monthly-last and yearly parse to.
RepeatRule of(RepeatRule::Frequency frequency)
{
    return every(frequency, 1);
}

// This yearly rule puts Feb 29 targets on Mar 1 in common years, where plain yearly puts them on
// Feb 28.
RepeatRule yearlyMar1()
{
    RepeatRule rule = of(RepeatRule::Frequency::Yearly);
    rule.leapDay = RepeatRule::LeapDay::Mar1;
    return rule;
}

// One bit per weekday, with Monday at bit 0 and Sunday at bit 6, so Mon | Wed is 5 and Tue | Sun
// is 66.
constexpr quint8 Mon = 1, Tue = 2, Wed = 4, Fri = 16, Sun = 64;

} // namespace

// Lets RepeatRule be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(RepeatRule)

void TestRepeatRules::cleanup()
{
    // Rows of nextOccurrence and nextOccurrenceIsAlwaysLater switch zones, so each test ends back
    // in UTC and later rows do not inherit New York or Berlin.
    useZone("UTC");
}

// Rows that must parse, with the rule each should give. Repeated days collapse into one bit, full
// day names and any letter case are accepted, and blanks may surround words, the colon and commas,
// or sit between count and unit. yearly:feb28 is the same rule as plain yearly.
void TestRepeatRules::parse_data()
{
    using F = RepeatRule::Frequency;
    QTest::addColumn<QString>("text");
    QTest::addColumn<RepeatRule>("rule");

    QTest::newRow("never") << u"never"_qs << RepeatRule {};
    QTest::newRow("daily") << u"daily"_qs << of(F::Daily);
    QTest::newRow("weekly on the target's day") << u"weekly"_qs << weekly(0);
    QTest::newRow("weekly on Friday") << u"weekly:fri"_qs << weekly(Fri);
    QTest::newRow("weekly on two days") << u"weekly:mon,wed"_qs << weekly(Mon | Wed);
    QTest::newRow("weekly, days out of order and repeated")
        << u"weekly:wed,mon,wed"_qs << weekly(Mon | Wed);
    QTest::newRow("weekly, full day names") << u"weekly:Tuesday,Sunday"_qs << weekly(Tue | Sun);
    QTest::newRow("monthly") << u"monthly"_qs << of(F::Monthly);
    QTest::newRow("monthly on the last day") << u"monthly-last"_qs << of(F::MonthlyLast);
    QTest::newRow("yearly") << u"yearly"_qs << of(F::Yearly);
    QTest::newRow("yearly, Feb 28 said") << u"yearly:feb28"_qs << of(F::Yearly);
    QTest::newRow("yearly, Mar 1") << u"yearly:mar1"_qs << yearlyMar1();
    QTest::newRow("every 3 days") << u"every:3d"_qs << every(F::EveryDays, 3);
    QTest::newRow("every 2 weeks") << u"every:2w"_qs << every(F::EveryWeeks, 2);
    QTest::newRow("every day, written as every") << u"every:1d"_qs << every(F::EveryDays, 1);
    // 999 is the largest count taken; every:1000w is among the refused rows.
    QTest::newRow("every 999 weeks, the largest") << u"every:999w"_qs << every(F::EveryWeeks, 999);
    QTest::newRow("leading zeros") << u"every:007d"_qs << every(F::EveryDays, 7);
    QTest::newRow("capitals") << u"WEEKLY:Mon,FRI"_qs << weekly(Mon | Fri);
    QTest::newRow("blanks around words, colon and commas")
        << u"  weekly :  mon , wed\t"_qs << weekly(Mon | Wed);
    QTest::newRow("blank between count and unit") << u"every: 3 d"_qs << every(F::EveryDays, 3);
}

void TestRepeatRules::parse()
{
    QFETCH(QString, text);
    QFETCH(RepeatRule, rule);

    // The formatted texts are compared first so that a failure prints two readable rules; == then
    // catches any difference the text hides.
    const std::optional<RepeatRule> parsed = ParseRepeatRule(text);
    QVERIFY(parsed);
    QCOMPARE(FormatRepeatRule(*parsed), FormatRepeatRule(rule));
    QVERIFY(*parsed == rule);
}

// Rows that must not parse: tails on words that take none, empty list items, unknown or
// non-English day names, counts outside 1 to 999, signs, non-ASCII digits, units other than d and
// w, a second colon, and text with a NUL in it.
void TestRepeatRules::refused_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"   "_qs;
    QTest::newRow("unknown word") << u"fortnightly"_qs;
    QTest::newRow("never with a tail") << u"never:mon"_qs;
    QTest::newRow("daily with a tail") << u"daily:2"_qs;
    QTest::newRow("monthly-last with a tail") << u"monthly-last:31"_qs;
    QTest::newRow("weekly with an empty list") << u"weekly:"_qs;
    QTest::newRow("weekly with an empty item") << u"weekly:mon,,wed"_qs;
    QTest::newRow("weekly with a trailing comma") << u"weekly:mon,"_qs;
    QTest::newRow("weekly with an unknown day") << u"weekly:fry"_qs;
    QTest::newRow("weekly with a French day") << u"weekly:vendredi"_qs;
    QTest::newRow("weekly with a Cyrillic day") << u"weekly:пт"_qs;
    QTest::newRow("yearly with an unknown leap day") << u"yearly:feb29"_qs;
    QTest::newRow("every without a count") << u"every:d"_qs;
    QTest::newRow("every without a unit") << u"every:3"_qs;
    QTest::newRow("every with months") << u"every:3m"_qs;
    QTest::newRow("every 0 days") << u"every:0d"_qs;
    QTest::newRow("every 1000 weeks") << u"every:1000w"_qs;
    QTest::newRow("every with a sign") << u"every:+3d"_qs;
    QTest::newRow("every with a negative count") << u"every:-3d"_qs;
    QTest::newRow("every with Arabic-Indic digits") << u"every:٣d"_qs;
    QTest::newRow("every with a huge count") << u"every:99999999999999999999d"_qs;
    QTest::newRow("two colons") << u"weekly:mon:wed"_qs;
    QTest::newRow("accented word") << u"dailý"_qs;
    QTest::newRow("a word split by a blank") << u"dai ly"_qs;
    QTest::newRow("a date") << u"12/13/2001"_qs;
    // Six characters: the five letters of daily and a NUL, which is enough for the text to be
    // refused.
    QTest::newRow("NUL inside") << QString::fromUtf8("daily\0", 6);
    // Every item is a known day, and repeated days are accepted in the parse rows, so only the
    // length of 500 items turns this text away.
    QTest::newRow("very long") << (u"weekly:"_qs + QStringList(500, u"mon"_qs).join(u','));
}

void TestRepeatRules::refused()
{
    QFETCH(QString, text);
    QVERIFY(!ParseRepeatRule(text));
}

void TestRepeatRules::damagedTextIsNever()
{
    // RepeatRuleFromText never fails. Text that ParseRepeatRule refuses, or empty text, gives a
    // rule that does not repeat, while good text keeps its rule, as the every:2w round trip shows.
    QVERIFY(!RepeatRuleFromText(u"weekly:fry").repeats());
    QVERIFY(!RepeatRuleFromText(QString()).repeats());
    QCOMPARE(FormatRepeatRule(RepeatRuleFromText(u"every:2w")), u"every:2w"_qs);
}

// Each text with its formatted form: lower case, short day names in week order from Monday, no
// leading zeros or blanks, and the Feb 28 choice left out because it is the default.
void TestRepeatRules::formatReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("never") << u"Never"_qs << u"never"_qs;
    QTest::newRow("daily") << u"daily"_qs << u"daily"_qs;
    QTest::newRow("weekly") << u"weekly"_qs << u"weekly"_qs;
    QTest::newRow("weekly days in week order")
        << u"weekly:sun,mon,fri"_qs << u"weekly:mon,fri,sun"_qs;
    QTest::newRow("weekly full names") << u"weekly:friday"_qs << u"weekly:fri"_qs;
    QTest::newRow("monthly") << u"monthly"_qs << u"monthly"_qs;
    QTest::newRow("monthly-last") << u"monthly-last"_qs << u"monthly-last"_qs;
    QTest::newRow("yearly, Feb 28 is the default") << u"yearly:feb28"_qs << u"yearly"_qs;
    QTest::newRow("yearly, Mar 1") << u"yearly:MAR1"_qs << u"yearly:mar1"_qs;
    QTest::newRow("every days") << u"every: 03d"_qs << u"every:3d"_qs;
    QTest::newRow("every weeks") << u"every:2w"_qs << u"every:2w"_qs;
}

void TestRepeatRules::formatReadsBack()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);

    const std::optional<RepeatRule> rule = ParseRepeatRule(text);
    QVERIFY(rule);
    QCOMPARE(FormatRepeatRule(*rule), formatted);
    // Reading the formatted text back must give the same rule, so format and parse undo each other
    // on every rule in the table.
    const std::optional<RepeatRule> again = ParseRepeatRule(formatted);
    QVERIFY(again);
    QVERIFY(*again == *rule);
}

// Target texts use M/D/YYYY with a 12-hour clock, and a date alone means midnight, as the every 2
// weeks rows ringing at 00:00 show. An occurrence exactly at the after instant is not returned:
// the weekly row asked at the target's own 17:00 gets the next Friday.
void TestRepeatRules::nextOccurrence_data()
{
    using F = RepeatRule::Frequency;
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<RepeatRule>("rule");
    QTest::addColumn<QString>("target");
    // The instant after which the next occurrence is wanted, with its offset.
    QTest::addColumn<QString>("after");
    // The next target as the store keeps it: the wall-clock time.
    QTest::addColumn<QString>("next");
    // The instant it rings at, in UTC.
    QTest::addColumn<QString>("ringsAt");

    const QByteArray utc("UTC");
    const QByteArray newYork("America/New_York");
    const QByteArray berlin("Europe/Berlin");

    // Each frequency across a year's end.
    QTest::newRow("daily, New Year's Eve to New Year's Day")
        << utc << of(F::Daily) << u"12/31/2029 9:00:00 AM"_qs << u"2029-12-31T09:00:05Z"_qs
        << u"1/1/2030 9:00:00 AM"_qs << u"2030-01-01T09:00:00Z"_qs;
    QTest::newRow("weekly on the target's Friday, into January")
        << utc << weekly(0) << u"12/28/2029 5:00:00 PM"_qs << u"2029-12-28T17:00:00Z"_qs
        << u"1/4/2030 5:00:00 PM"_qs << u"2030-01-04T17:00:00Z"_qs;
    // 28 December 2029 is a Friday. The target's day need not be in the mask, and the next Monday,
    // the 31st, comes first.
    QTest::newRow("weekly Mon and Wed, from a Friday target to Monday")
        << utc << weekly(Mon | Wed) << u"12/28/2029 9:00:00 AM"_qs << u"2029-12-28T10:00:00Z"_qs
        << u"12/31/2029 9:00:00 AM"_qs << u"2029-12-31T09:00:00Z"_qs;
    QTest::newRow("weekly Mon and Wed, Monday to Wednesday across the year")
        << utc << weekly(Mon | Wed) << u"12/28/2029 9:00:00 AM"_qs << u"2029-12-31T10:00:00Z"_qs
        << u"1/2/2030 9:00:00 AM"_qs << u"2030-01-02T09:00:00Z"_qs;
    QTest::newRow("weekly Mon and Wed, Wednesday to the next Monday")
        << utc << weekly(Mon | Wed) << u"12/28/2029 9:00:00 AM"_qs << u"2030-01-02T09:00:01Z"_qs
        << u"1/7/2030 9:00:00 AM"_qs << u"2030-01-07T09:00:00Z"_qs;
    QTest::newRow("weekly Friday from a Thursday target")
        << utc << weekly(Fri) << u"12/27/2029 9:00:00 AM"_qs << u"2029-12-27T09:00:01Z"_qs
        << u"12/28/2029 9:00:00 AM"_qs << u"2029-12-28T09:00:00Z"_qs;
    QTest::newRow("monthly, December to January")
        << utc << of(F::Monthly) << u"12/15/2029 8:00:00 AM"_qs << u"2029-12-15T08:00:01Z"_qs
        << u"1/15/2030 8:00:00 AM"_qs << u"2030-01-15T08:00:00Z"_qs;
    QTest::newRow("monthly-last, December to January")
        << utc << of(F::MonthlyLast) << u"12/31/2029 11:00:00 PM"_qs << u"2029-12-31T23:30:00Z"_qs
        << u"1/31/2030 11:00:00 PM"_qs << u"2030-01-31T23:00:00Z"_qs;
    QTest::newRow("yearly, last day of the year")
        << utc << of(F::Yearly) << u"12/31/2029 11:59:59 PM"_qs << u"2030-01-01T00:00:00Z"_qs
        << u"12/31/2030 11:59:59 PM"_qs << u"2030-12-31T23:59:59Z"_qs;
    QTest::newRow("every 3 days, across the year")
        << utc << every(F::EveryDays, 3) << u"12/30/2029 7:00:00 AM"_qs
        << u"2029-12-30T07:00:01Z"_qs << u"1/2/2030 7:00:00 AM"_qs << u"2030-01-02T07:00:00Z"_qs;
    QTest::newRow("every 2 weeks, across the year")
        << utc << every(F::EveryWeeks, 2) << u"12/25/2029"_qs << u"2029-12-25T00:00:00Z"_qs
        << u"1/8/2030"_qs << u"2030-01-08T00:00:00Z"_qs;

    // Targets long past step on from the target, not from now.
    QTest::newRow("daily, target years ago")
        << utc << of(F::Daily) << u"1/1/2020 9:00:00 AM"_qs << u"2024-03-15T10:00:00Z"_qs
        << u"3/16/2024 9:00:00 AM"_qs << u"2024-03-16T09:00:00Z"_qs;
    // Asked at 8:00, the same target gives 9:00 that day; asked at 10:00 in the row above, it gave
    // the next day.
    QTest::newRow("daily, later today")
        << utc << of(F::Daily) << u"1/1/2020 9:00:00 AM"_qs << u"2024-03-15T08:00:00Z"_qs
        << u"3/15/2024 9:00:00 AM"_qs << u"2024-03-15T09:00:00Z"_qs;
    // Steps of 3 days from 30 December run to 2, 5, 8 and 11 January; the first after noon on the
    // 10th is the 11th.
    QTest::newRow("every 3 days, counted from the target")
        << utc << every(F::EveryDays, 3) << u"12/30/2029 7:00:00 AM"_qs
        << u"2030-01-10T12:00:00Z"_qs << u"1/11/2030 7:00:00 AM"_qs << u"2030-01-11T07:00:00Z"_qs;
    // 25 December 2030 is 365 days on, so 24 December (364 days, or 26 steps) is the last
    // occurrence before it, and the next is 7 January 2031.
    QTest::newRow("every 2 weeks, a year on")
        << utc << every(F::EveryWeeks, 2) << u"12/25/2029"_qs << u"2030-12-25T00:00:00Z"_qs
        << u"1/7/2031"_qs << u"2031-01-07T00:00:00Z"_qs;
    QTest::newRow("weekly on the target's day, months on")
        << utc << weekly(0) << u"12/28/2029 5:00:00 PM"_qs << u"2030-06-01T00:00:00Z"_qs
        << u"6/7/2030 5:00:00 PM"_qs << u"2030-06-07T17:00:00Z"_qs;
    // A target still in the future is returned as it is, however far off it lies.
    QTest::newRow("a target still ahead stays")
        << utc << of(F::Daily) << u"6/1/2030 9:00:00 AM"_qs << u"2024-03-15T12:00:00Z"_qs
        << u"6/1/2030 9:00:00 AM"_qs << u"2030-06-01T09:00:00Z"_qs;
    // 1 January 2030 is a Tuesday, outside the Friday mask, yet as a target still ahead it is
    // returned unchanged.
    QTest::newRow("a weekly target off its days still rings once")
        << utc << weekly(Fri) << u"1/1/2030 9:00:00 AM"_qs << u"2029-12-01T00:00:00Z"_qs
        << u"1/1/2030 9:00:00 AM"_qs << u"2030-01-01T09:00:00Z"_qs;

    // Month ends.
    QTest::newRow("monthly 31st, February is shorter")
        << utc << of(F::Monthly) << u"1/31/2030 6:00:00 PM"_qs << u"2030-01-31T18:00:01Z"_qs
        << u"2/28/2030 6:00:00 PM"_qs << u"2030-02-28T18:00:00Z"_qs;
    // A 31st falls on the month's last day when the month is shorter: 29 February in 2032, 28
    // February in 2030, and 30 April.
    QTest::newRow("monthly 31st, leap February")
        << utc << of(F::Monthly) << u"1/31/2032 6:00:00 PM"_qs << u"2032-02-01T00:00:00Z"_qs
        << u"2/29/2032 6:00:00 PM"_qs << u"2032-02-29T18:00:00Z"_qs;
    QTest::newRow("monthly 31st, April has 30")
        << utc << of(F::Monthly) << u"1/31/2030 6:00:00 PM"_qs << u"2030-04-01T00:00:00Z"_qs
        << u"4/30/2030 6:00:00 PM"_qs << u"2030-04-30T18:00:00Z"_qs;
    // The clamp is not carried on: after 30 April the rule goes back to the target's 31st in May,
    // so each month starts from the target's day, not from the last occurrence.
    QTest::newRow("monthly 31st comes back after a short month")
        << utc << of(F::Monthly) << u"1/31/2030 6:00:00 PM"_qs << u"2030-04-30T18:00:00Z"_qs
        << u"5/31/2030 6:00:00 PM"_qs << u"2030-05-31T18:00:00Z"_qs;
    QTest::newRow("monthly 30th in February")
        << utc << of(F::Monthly) << u"1/30/2030"_qs << u"2030-01-30T00:00:00Z"_qs << u"2/28/2030"_qs
        << u"2030-02-28T00:00:00Z"_qs;
    // monthly-last always lands on the last day, whatever the target's day. 28 February leads to
    // 31 March, and a 10 April target asked at its own instant leads to 30 April.
    QTest::newRow("monthly-last from February's end to March's")
        << utc << of(F::MonthlyLast) << u"2/28/2030 8:00:00 AM"_qs << u"2030-02-28T08:00:00Z"_qs
        << u"3/31/2030 8:00:00 AM"_qs << u"2030-03-31T08:00:00Z"_qs;
    QTest::newRow("monthly-last from the 31st to February's end")
        << utc << of(F::MonthlyLast) << u"1/31/2030 8:00:00 AM"_qs << u"2030-02-01T00:00:00Z"_qs
        << u"2/28/2030 8:00:00 AM"_qs << u"2030-02-28T08:00:00Z"_qs;
    QTest::newRow("monthly-last from a mid-month target")
        << utc << of(F::MonthlyLast) << u"4/10/2030 8:00:00 AM"_qs << u"2030-04-10T08:00:00Z"_qs
        << u"4/30/2030 8:00:00 AM"_qs << u"2030-04-30T08:00:00Z"_qs;

    // Feb 29 under both choices, in leap and other years.
    QTest::newRow("Feb 29 yearly, Feb 28 in a common year")
        << utc << of(F::Yearly) << u"2/29/2028 12:00:00 PM"_qs << u"2028-02-29T12:00:01Z"_qs
        << u"2/28/2029 12:00:00 PM"_qs << u"2029-02-28T12:00:00Z"_qs;
    // Plain yearly puts a Feb 29 target on 28 February in common years and yearly:mar1 puts it on
    // 1 March; both go back to 29 February in a leap year.
    QTest::newRow("Feb 29 yearly:mar1, Mar 1 in a common year")
        << utc << yearlyMar1() << u"2/29/2028 12:00:00 PM"_qs << u"2028-02-29T12:00:01Z"_qs
        << u"3/1/2029 12:00:00 PM"_qs << u"2029-03-01T12:00:00Z"_qs;
    QTest::newRow("Feb 29 yearly, common year to common year")
        << utc << of(F::Yearly) << u"2/29/2028 12:00:00 PM"_qs << u"2029-02-28T12:00:01Z"_qs
        << u"2/28/2030 12:00:00 PM"_qs << u"2030-02-28T12:00:00Z"_qs;
    // Asked on 2 March 2031, that year's 28 February has passed and 2032 is a leap year, so 29
    // February 2032 comes next.
    QTest::newRow("Feb 29 yearly, back on Feb 29 in the next leap year")
        << utc << of(F::Yearly) << u"2/29/2028 12:00:00 PM"_qs << u"2031-03-02T00:00:00Z"_qs
        << u"2/29/2032 12:00:00 PM"_qs << u"2032-02-29T12:00:00Z"_qs;
    QTest::newRow("Feb 29 yearly:mar1, back on Feb 29 in the next leap year")
        << utc << yearlyMar1() << u"2/29/2028 12:00:00 PM"_qs << u"2031-03-01T12:00:01Z"_qs
        << u"2/29/2032 12:00:00 PM"_qs << u"2032-02-29T12:00:00Z"_qs;
    // 2100 is divisible by 100 but not by 400, so it has no 29 February and the target falls on
    // the 28th.
    QTest::newRow("Feb 29 yearly, 2100 is no leap year")
        << utc << of(F::Yearly) << u"2/29/2096"_qs << u"2099-03-01T00:00:00Z"_qs << u"2/28/2100"_qs
        << u"2100-02-28T00:00:00Z"_qs;
    // yearly:mar1 only moves 29 February targets; a 28 February target stays where it is.
    QTest::newRow("Feb 28 yearly:mar1 stays on Feb 28")
        << utc << yearlyMar1() << u"2/28/2029"_qs << u"2029-02-28T00:00:00Z"_qs << u"2/28/2030"_qs
        << u"2030-02-28T00:00:00Z"_qs;
    // Monthly from 29 February keeps the 29th in March.
    QTest::newRow("monthly Feb 29, the 29th of March")
        << utc << of(F::Monthly) << u"2/29/2028 12:00:00 PM"_qs << u"2028-03-01T00:00:00Z"_qs
        << u"3/29/2028 12:00:00 PM"_qs << u"2028-03-29T12:00:00Z"_qs;

    // New York: 2:00 becomes 3:00 on 10 March 2030, 2:00 becomes 1:00 on 3 November 2030.
    QTest::newRow("New York, daily 9:00 keeps 9:00 into summer time")
        << newYork << of(F::Daily) << u"3/9/2030 9:00:00 AM"_qs << u"2030-03-09T09:00:01-05:00"_qs
        << u"3/10/2030 9:00:00 AM"_qs << u"2030-03-10T13:00:00Z"_qs;
    // Wall-clock time is kept across the change: 9:00 on 3 November is EST, 14:00 UTC, while the
    // 9:00 EDT of the day before is 13:00 UTC.
    QTest::newRow("New York, daily 9:00 keeps 9:00 into winter time")
        << newYork << of(F::Daily) << u"11/2/2030 9:00:00 AM"_qs << u"2030-11-02T09:00:01-04:00"_qs
        << u"11/3/2030 9:00:00 AM"_qs << u"2030-11-03T14:00:00Z"_qs;
    // 2:30 does not exist on 10 March, so it rings at 3:00 EDT, 07:00 UTC, while the stored next
    // target keeps its 2:30.
    QTest::newRow("New York, daily 2:30 in the skipped hour rings at 3:00")
        << newYork << of(F::Daily) << u"3/9/2030 2:30:00 AM"_qs << u"2030-03-09T02:30:01-05:00"_qs
        << u"3/10/2030 2:30:00 AM"_qs << u"2030-03-10T07:00:00Z"_qs;
    // Asked at exactly that 3:00 ring instant, the skipped day counts as rung, and the next is
    // 2:30 EDT on the 11th, 06:30 UTC.
    QTest::newRow("New York, daily 2:30 rung at 3:00 goes on to the next day")
        << newYork << of(F::Daily) << u"3/9/2030 2:30:00 AM"_qs << u"2030-03-10T03:00:00-04:00"_qs
        << u"3/11/2030 2:30:00 AM"_qs << u"2030-03-11T06:30:00Z"_qs;
    QTest::newRow("New York, weekly Sunday 2:30 into the skipped hour")
        << newYork << weekly(0) << u"3/3/2030 2:30:00 AM"_qs << u"2030-03-03T02:30:00-05:00"_qs
        << u"3/10/2030 2:30:00 AM"_qs << u"2030-03-10T07:00:00Z"_qs;
    // 1:30 happens twice on 3 November; the first pass, EDT at 05:30 UTC, is the one chosen.
    QTest::newRow("New York, daily 1:30 before the repeated hour rings on its first pass")
        << newYork << of(F::Daily) << u"11/2/2030 1:30:00 AM"_qs << u"2030-11-03T00:30:00-04:00"_qs
        << u"11/3/2030 1:30:00 AM"_qs << u"2030-11-03T05:30:00Z"_qs;
    // Asked at the first 1:30 itself, or during the second pass at 1:15 EST (06:15 UTC), that day
    // is done and the next is 1:30 EST on the 4th.
    QTest::newRow("New York, daily 1:30 rung on the first pass is not rung on the second")
        << newYork << of(F::Daily) << u"11/2/2030 1:30:00 AM"_qs << u"2030-11-03T01:30:00-04:00"_qs
        << u"11/4/2030 1:30:00 AM"_qs << u"2030-11-04T06:30:00Z"_qs;
    QTest::newRow("New York, daily 1:30 asked during the second pass")
        << newYork << of(F::Daily) << u"11/2/2030 1:30:00 AM"_qs << u"2030-11-03T01:15:00-05:00"_qs
        << u"11/4/2030 1:30:00 AM"_qs << u"2030-11-04T06:30:00Z"_qs;
    // Monthly from 10 February reaches the skipped hour on 10 March and rings at 3:00, like the
    // daily rows.
    QTest::newRow("New York, monthly 10th at 2:30 into the skipped hour")
        << newYork << of(F::Monthly) << u"2/10/2030 2:30:00 AM"_qs
        << u"2030-02-10T02:30:00-05:00"_qs << u"3/10/2030 2:30:00 AM"_qs
        << u"2030-03-10T07:00:00Z"_qs;

    // Berlin: 2:00 becomes 3:00 on 31 March 2030, 3:00 becomes 2:00 on 27 October 2030.
    QTest::newRow("Berlin, daily 2:30 in the skipped hour rings at 3:00")
        << berlin << of(F::Daily) << u"3/30/2030 2:30:00 AM"_qs << u"2030-03-30T02:30:00+01:00"_qs
        << u"3/31/2030 2:30:00 AM"_qs << u"2030-03-31T01:00:00Z"_qs;
    // monthly-last also meets Berlin's skipped hour, since 31 March is both the month's last day
    // and the change; it rings at 3:00 CEST, 01:00 UTC.
    QTest::newRow("Berlin, monthly-last 2:30 on the day of the change")
        << berlin << of(F::MonthlyLast) << u"2/28/2030 2:30:00 AM"_qs
        << u"2030-02-28T02:30:00+01:00"_qs << u"3/31/2030 2:30:00 AM"_qs
        << u"2030-03-31T01:00:00Z"_qs;
    QTest::newRow("Berlin, daily 8:00 keeps 8:00 into summer time")
        << berlin << of(F::Daily) << u"3/30/2030 8:00:00 AM"_qs << u"2030-03-30T08:00:00+01:00"_qs
        << u"3/31/2030 8:00:00 AM"_qs << u"2030-03-31T06:00:00Z"_qs;
    // On 27 October, 2:30 comes twice. The first pass is CEST at 00:30 UTC; asked at it, or during
    // the CET pass, the next is the 28th at 01:30 UTC.
    QTest::newRow("Berlin, daily 2:30 before the repeated hour rings on its first pass")
        << berlin << of(F::Daily) << u"10/26/2030 2:30:00 AM"_qs << u"2030-10-27T01:00:00+02:00"_qs
        << u"10/27/2030 2:30:00 AM"_qs << u"2030-10-27T00:30:00Z"_qs;
    QTest::newRow("Berlin, daily 2:30 rung on the first pass is not rung on the second")
        << berlin << of(F::Daily) << u"10/26/2030 2:30:00 AM"_qs << u"2030-10-27T02:30:00+02:00"_qs
        << u"10/28/2030 2:30:00 AM"_qs << u"2030-10-28T01:30:00Z"_qs;
    QTest::newRow("Berlin, daily 2:30 asked during the second pass")
        << berlin << of(F::Daily) << u"10/26/2030 2:30:00 AM"_qs << u"2030-10-27T02:10:00+01:00"_qs
        << u"10/28/2030 2:30:00 AM"_qs << u"2030-10-28T01:30:00Z"_qs;
    // Two weeks from 13 October is 27 October, where the first pass of 2:30 is chosen.
    QTest::newRow("Berlin, every 2 weeks at 2:30 onto the repeated hour")
        << berlin << every(F::EveryWeeks, 2) << u"10/13/2030 2:30:00 AM"_qs
        << u"2030-10-13T02:30:00+02:00"_qs << u"10/27/2030 2:30:00 AM"_qs
        << u"2030-10-27T00:30:00Z"_qs;
    // Midnight of 1 January 2031 in CET is 23:00 UTC on the day before.
    QTest::newRow("Berlin, yearly across the year at midnight")
        << berlin << of(F::Yearly) << u"1/1/2030"_qs << u"2030-01-01T00:00:00+01:00"_qs
        << u"1/1/2031"_qs << u"2030-12-31T23:00:00Z"_qs;
}

void TestRepeatRules::nextOccurrence()
{
    QFETCH(QByteArray, zone);
    QFETCH(RepeatRule, rule);
    QFETCH(QString, target);
    QFETCH(QString, after);
    QFETCH(QString, next);
    QFETCH(QString, ringsAt);

    // The zone must be set before ParseDateText, because the target text is a wall-clock time in
    // that zone.
    useZone(zone);
    const std::optional<SerialDate> targetDate = ParseDateText(target);
    QVERIFY(targetDate);
    const std::optional<SerialDate> found = NextOccurrence(rule, *targetDate, instantOf(after));
    QVERIFY(found);
    // Both views are checked: the wall-clock text kept in the store and the UTC instant from
    // InstantFromSerial, which differ on skipped and repeated hours.
    QCOMPARE(FormatDateText(*found), next);
    QCOMPARE(InstantFromSerial(*found).secondsSinceEpoch, instantOf(ringsAt).secondsSinceEpoch);
}

// 27 rows: each of three zones paired with each of nine rules.
void TestRepeatRules::nextOccurrenceIsAlwaysLater_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("rule");

    for (const QByteArray zone : {"UTC", "America/New_York", "Europe/Berlin"}) {
        for (const char *rule : {"daily", "weekly", "weekly:mon,wed", "monthly", "monthly-last",
                 "yearly", "yearly:mar1", "every:3d", "every:2w"}) {
            QTest::addRow("%s, %s", zone.constData(), rule) << zone << QString::fromLatin1(rule);
        }
    }
}

// Stepping through two years of occurrences hour by hour: each next one lies
// after the moment asked for, and asking again a second before it finds it again,
// so no occurrence is skipped and none comes twice.
void TestRepeatRules::nextOccurrenceIsAlwaysLater()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, rule);

    useZone(zone);
    const std::optional<RepeatRule> parsed = ParseRepeatRule(rule);
    QVERIFY(parsed);
    // Jan 31 of a leap year, at a time that both changes of either zone skip or repeat.
    const SerialDate target = SerialFromParts(2028, 1, 31, 2, 30, 0);
    // Starting with after at the target's own ring instant means the target itself is never the
    // first result.
    Instant after = InstantFromSerial(target);
    SerialDate previous = target;
    // Each step moves after to the last ring instant, so the 120 steps walk through consecutive
    // occurrences.
    for (int i = 0; i < 120; ++i) {
        const std::optional<SerialDate> next = NextOccurrence(*parsed, target, after);
        QVERIFY(next);
        // Serial dates must rise strictly, so no occurrence is returned twice.
        QVERIFY2(*next > previous, qPrintable(FormatDateText(*next)));
        const Instant rings = InstantFromSerial(*next);
        QVERIFY(rings > after);
        // One second before the ring instant, the same occurrence must come back, so none is
        // skipped between two asks.
        const std::optional<SerialDate> again
            = NextOccurrence(*parsed, target, Instant {rings.secondsSinceEpoch - 1});
        QVERIFY(again);
        QCOMPARE(FormatDateText(*again), FormatDateText(*next));
        // The wall-clock time of day never drifts.
        QCOMPARE(FormatDateText(*next).section(u' ', 1), u"2:30:00 AM"_qs);
        previous = *next;
        after = rings;
    }
}

// The target is a raw double column so that NaN, infinity and 1e12 can be passed where a value
// from SerialFromParts would go.
void TestRepeatRules::neverAndUnusableTargetsHaveNoNext_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("after");

    QTest::newRow("never") << u"never"_qs << SerialFromParts(2020, 1, 1)
                           << u"2024-01-01T00:00:00Z"_qs;
    QTest::newRow("not a number") << u"daily"_qs << qQNaN() << u"2024-01-01T00:00:00Z"_qs;
    QTest::newRow("infinite") << u"daily"_qs << qInf() << u"2024-01-01T00:00:00Z"_qs;
    QTest::newRow("far beyond the calendar") << u"daily"_qs << 1.0e12 << u"2024-01-01T00:00:00Z"_qs;
    // A yearly target in June 9999, asked in July, would need a next occurrence in year 10000.
    QTest::newRow("no year after 9999")
        << u"yearly"_qs << SerialFromParts(9999, 6, 1) << u"9999-07-01T00:00:00Z"_qs;
}

void TestRepeatRules::neverAndUnusableTargetsHaveNoNext()
{
    QFETCH(QString, rule);
    QFETCH(double, target);
    QFETCH(QString, after);

    const std::optional<RepeatRule> parsed = ParseRepeatRule(rule);
    QVERIFY(parsed);
    // No next occurrence means an empty optional, not a failure of the test.
    QVERIFY(!NextOccurrence(*parsed, target, instantOf(after)));
}

QTEST_GUILESS_MAIN(TestRepeatRules)
#include "test_repeat_rules.moc"
