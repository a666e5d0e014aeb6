// Dates the user's way: each locale's order and separators with a four-digit year, the written
// month-first form read in every locale, the locale's reading winning where the two differ, and
// the written form untouched under C and US English.

#include "core/LocalDates.h"
#include "core/SerialDate.h"
#include "core/TimerControl.h"
#include "tests/fakes/Zones.h"

#include <QtTest>

using namespace kestrova;
using tests::instantOf;
using tests::useZone;
using namespace Qt::StringLiterals;

class TestLocalDates : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void readsAndShowsBack_data();
    void readsAndShowsBack();
    void showsInTheLocalesForm_data();
    void showsInTheLocalesForm();
    void speltOutWithTheMonthsName();
    void typedTargetsFollowTheDefaultLocale_data();
    void typedTargetsFollowTheDefaultLocale();
};

// Runs after each test function call: the default locale goes back to C and the zone to UTC, so
// neither a locale from typedTargetsFollowTheDefaultLocale nor a zone from a row carries over;
// that slot's "90m" row relies on the UTC left here.
void TestLocalDates::cleanup()
{
    QLocale::setDefault(QLocale::c());
    useZone("UTC");
}

void TestLocalDates::readsAndShowsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("typed");
    /// The date understood in the written form, or empty for a refusal.
    QTest::addColumn<QString>("understood");
    /// What the box shows back.
    QTest::addColumn<QString>("shown");

    const QByteArray utc = "UTC";
    const QByteArray berlin = "Europe/Berlin";
    const QByteArray newYork = "America/New_York";

    // German: day first with dots.
    QTest::newRow("de: day.month.year and 24-hour time")
        << u"de_DE"_s << berlin << u"13.12.2026 18:30"_s << u"12/13/2026 6:30:00 PM"_s
        << u"13.12.2026 18:30"_s;
    // The blanks around are dropped and single digits are padded when shown back; 5.6.2026 is 5
    // June, written 6/5/2026.
    QTest::newRow("de: single digits and seconds")
        << u"de_DE"_s << utc << u" 5.6.2026 8:05:09 "_s << u"6/5/2026 8:05:09 AM"_s
        << u"05.06.2026 08:05:09"_s;
    QTest::newRow("de: the written form still reads month first")
        << u"de_DE"_s << utc << u"5/6/2026"_s << u"5/6/2026"_s << u"06.05.2026"_s;
    QTest::newRow("de: a two-digit year is refused, not put in the first century")
        << u"de_DE"_s << utc << u"13.12.26"_s << QString() << QString();
    QTest::newRow("de: no 31 November")
        << u"de_DE"_s << utc << u"31.11.2026"_s << QString() << QString();
    QTest::newRow("de: midnight shows as the date alone")
        << u"de_DE"_s << utc << u"1.1.2038 00:00"_s << u"1/1/2038"_s << u"01.01.2038"_s;
    // The target counts to the first moment after the gap; the date stays as typed, as the
    // written form keeps it.
    QTest::newRow("de: skipped hour in Berlin stays as typed")
        << u"de_DE"_s << berlin << u"31.03.2024 02:30"_s << u"3/31/2024 2:30:00 AM"_s
        << u"31.03.2024 02:30"_s;
    QTest::newRow("de: repeated hour in Berlin is kept as written")
        << u"de_DE"_s << berlin << u"27.10.2024 02:30"_s << u"10/27/2024 2:30:00 AM"_s
        << u"27.10.2024 02:30"_s;

    // French and British English: day first with slashes, so the locale's reading wins.
    QTest::newRow("fr: 5/6/2026 is the fifth of June")
        << u"fr_FR"_s << utc << u"5/6/2026"_s << u"6/5/2026"_s << u"05/06/2026"_s;
    QTest::newRow("fr: 13/12/2026 18:30") << u"fr_FR"_s << newYork << u"13/12/2026 18:30"_s
                                          << u"12/13/2026 6:30:00 PM"_s << u"13/12/2026 18:30"_s;
    // 13 cannot be the month in a day-first reading, so the text falls back to the written
    // month-first reading.
    QTest::newRow("fr: a month-first date the locale cannot read is read as written")
        << u"fr_FR"_s << utc << u"12/13/2026 6:30 PM"_s << u"12/13/2026 6:30:00 PM"_s
        << u"13/12/2026 18:30"_s;
    QTest::newRow("en_GB: 5/6/2026 is the fifth of June")
        << u"en_GB"_s << utc << u"5/6/2026 9:15"_s << u"6/5/2026 9:15:00 AM"_s
        << u"05/06/2026 09:15"_s;
    QTest::newRow("en_GB: repeated hour in New York, as written")
        << u"en_GB"_s << newYork << u"03/11/2024 01:30"_s << u"11/3/2024 1:30:00 AM"_s
        << u"03/11/2024 01:30"_s;
    QTest::newRow("en_GB: dots are not the locale's")
        << u"en_GB"_s << utc << u"13.12.2026"_s << QString() << QString();

    // Japanese: year first with slashes.
    QTest::newRow("ja: year/month/day") << u"ja_JP"_s << utc << u"2026/12/13 18:30"_s
                                        << u"12/13/2026 6:30:00 PM"_s << u"2026/12/13 18:30"_s;
    QTest::newRow("ja: the written form")
        << u"ja_JP"_s << utc << u"12/13/2026"_s << u"12/13/2026"_s << u"2026/12/13"_s;
    QTest::newRow("ja: a short year is refused")
        << u"ja_JP"_s << utc << u"26/12/13"_s << QString() << QString();

    // US English and C: the written form, as it always was.
    QTest::newRow("en_US: the written form")
        << u"en_US"_s << newYork << u"5/6/2026 6:30 PM"_s << u"5/6/2026 6:30:00 PM"_s
        << u"5/6/2026 6:30:00 PM"_s;
    // US English reads month first only, and there is no thirteenth month, so the text is refused.
    QTest::newRow("en_US: day first is refused")
        << u"en_US"_s << utc << u"13/12/2026"_s << QString() << QString();
    QTest::newRow("C: the written form")
        << u"C"_s << utc << u"12/13/2026 18:30"_s << u"12/13/2026 6:30:00 PM"_s
        << u"12/13/2026 6:30:00 PM"_s;
    QTest::newRow("C: German dots are refused")
        << u"C"_s << utc << u"13.12.2026"_s << QString() << QString();

    // Typed text people get wrong.
    QTest::newRow("de: letters after the date")
        << u"de_DE"_s << utc << u"13.12.2026x"_s << QString() << QString();
    QTest::newRow("de: three-digit day")
        << u"de_DE"_s << utc << u"131.12.2026"_s << QString() << QString();
    // Only ASCII digits are read, so the same date in another script's digits is refused.
    QTest::newRow("fr: Arabic-Indic digits")
        << u"fr_FR"_s << utc << u"١٣/١٢/٢٠٢٦"_s << QString() << QString();
    // A run of 5000 digits is refused rather than read as a number.
    QTest::newRow("de: a huge text")
        << u"de_DE"_s << utc << QString(5000, u'1') << QString() << QString();
}

// An empty understood column means a refusal is expected, and the row stops there. Otherwise
// FormatDateText gives the written month-first form and format gives the locale's form. Parsing
// that shown text must return the same date, so every accepted entry round-trips.
void TestLocalDates::readsAndShowsBack()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, zone);
    QFETCH(QString, typed);
    QFETCH(QString, understood);
    QFETCH(QString, shown);

    useZone(zone);
    const DateForm form = DateForm::of(QLocale(locale));
    const auto date = form.parse(typed);
    QCOMPARE(date.has_value(), !understood.isEmpty());
    if (!date)
        return;
    QCOMPARE(FormatDateText(*date), understood);
    QCOMPARE(form.format(*date), shown);
    // What is shown reads back as the same date.
    QCOMPARE(form.parse(shown), date);
}

void TestLocalDates::showsInTheLocalesForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("shown");

    // 5 June 2026, 07:04:00.
    QTest::newRow("C") << u"C"_s << true << u"6/5/2026 7:04:00 AM"_s;
    QTest::newRow("en_US") << u"en_US"_s << true << u"6/5/2026 7:04:00 AM"_s;
    QTest::newRow("en_GB") << u"en_GB"_s << false << u"05/06/2026 07:04"_s;
    QTest::newRow("de_DE") << u"de_DE"_s << false << u"05.06.2026 07:04"_s;
    QTest::newRow("fr_FR") << u"fr_FR"_s << false << u"05/06/2026 07:04"_s;
    QTest::newRow("es_ES: no padding, hour unpadded") << u"es_ES"_s << false << u"5/6/2026 7:04"_s;
    QTest::newRow("pl_PL: day unpadded, month padded")
        << u"pl_PL"_s << false << u"5.06.2026 07:04"_s;
    QTest::newRow("ru_RU") << u"ru_RU"_s << false << u"05.06.2026 07:04"_s;
    QTest::newRow("ja_JP") << u"ja_JP"_s << false << u"2026/06/05 7:04"_s;
    QTest::newRow("sv_SE: ISO order") << u"sv_SE"_s << false << u"2026-06-05 07:04"_s;
}

void TestLocalDates::showsInTheLocalesForm()
{
    QFETCH(QString, locale);
    QFETCH(bool, written);
    QFETCH(QString, shown);

    // The zone is pinned so the same SerialDate gives the same wall clock in every row.
    useZone("Europe/Berlin");
    const DateForm form = DateForm::of(QLocale(locale));
    // Among these rows isWritten holds only for C and en_US, which show the written form with
    // seconds and AM/PM; the others show 24-hour time without seconds. Parsing the shown text must
    // then give back the same SerialDate.
    QCOMPARE(form.isWritten(), written);
    const SerialDate date = SerialFromParts(2026, 6, 5, 7, 4, 0);
    QCOMPARE(form.format(date), shown);
    QCOMPARE(form.parse(shown), std::optional<SerialDate>(date));
}

void TestLocalDates::speltOutWithTheMonthsName()
{
    const SerialDate date = SerialFromParts(2026, 6, 5, 18, 30, 0);
    const QString french = DateForm::of(QLocale(u"fr_FR"_s)).spelt(date);
    // Only parts are checked: month name, year and time in French, month and weekday names in
    // German (5 June 2026 is a Friday), and the Russian form of June.
    QVERIFY2(
        french.contains(u"juin"_s) && french.contains(u"2026"_s) && french.contains(u"18:30"_s),
        qPrintable(french));
    const QString german = DateForm::of(QLocale(u"de_DE"_s)).spelt(date);
    QVERIFY2(german.contains(u"Juni"_s) && german.contains(u"Freitag"_s), qPrintable(german));
    const QString russian = DateForm::of(QLocale(u"ru_RU"_s)).spelt(date);
    QVERIFY2(russian.contains(u"июня"_s), qPrintable(russian));
}

void TestLocalDates::typedTargetsFollowTheDefaultLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("de") << u"de_DE"_s << u"13.12.2026 18:30"_s << u"12/13/2026 6:30:00 PM"_s;
    QTest::newRow("fr, locale wins") << u"fr_FR"_s << u"5/6/2026"_s << u"6/5/2026"_s;
    QTest::newRow("C, written") << u"C"_s << u"5/6/2026"_s << u"5/6/2026"_s;
    // A duration is still read as one: 90 minutes after the UTC midnight now is stored as 1:30:00
    // AM in the written form.
    QTest::newRow("de, a duration still counts")
        << u"de_DE"_s << u"90m"_s << u"1/1/2026 1:30:00 AM"_s;
}

/// The command line and the bus read a target through the same check as the dialog, in the
/// user's locale; what is stored is the written form.
void TestLocalDates::typedTargetsFollowTheDefaultLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    // CheckTargetText reads the typed text by the default locale set here, and cleanup restores C
    // afterwards.
    QLocale::setDefault(QLocale(locale));
    const Instant now = instantOf(u"2026-01-01T00:00:00Z"_s);
    const auto checked = CheckTargetText(typed, now);
    QVERIFY(checked.has_value());
    QCOMPARE(FormatDateText(*checked), stored);
    // A date is no time from now, in any locale.
    QCOMPARE(MomentOfText(typed, now).has_value(), typed == u"90m"_s);
}

QTEST_GUILESS_MAIN(TestLocalDates)
#include "test_local_dates.moc"
