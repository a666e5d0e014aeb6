// Durations typed into the options dialog's date box: fixed to a date on Apply and OK,
// checked like any date, saved and shown as that date.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "ui/options/frmOptions.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

const QString DateFormatMessage = u"Error with custom date, re-enter in the correct format."_s;
const QString DateRangeMessage = u"Error with custom date, maximum 68 years in the future."_s;
const QString StoredBefore = u"7/4/2026"_s;

} // namespace

class TestOptionsDurations : public QObject, private tests::OptionsDialogFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void durationSavedAsDate_data();
    void durationSavedAsDate();
    void refusedText_data();
    void refusedText();
    void durationBeyond68Years_data();
    void durationBeyond68Years();
    void badIntervalKeepsTheDurationTyped();
    void okClosesWithTheDurationSaved();
    void tooltipNamesTheDurations();
    void durationCountsTheSecondsAcrossAChange_data();
    void durationCountsTheSecondsAcrossAChange();

private:
    QLineEdit *box(const char *name) const { return find<QLineEdit>(name); }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    QString storedDate() const
    {
        // A missing DateThen reads as "<absent>", which can never equal an expected date, so a
        // save that wrote nothing fails the comparisons instead of passing as empty.
        return m_platform->backing.values.value({u"Timer_0"_s, u"DateThen"_s}, u"<absent>"_s);
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &shown : m_platform->messages.shown)
            texts.append(shown.text);
        return texts;
    }
};

void TestOptionsDurations::initTestCase()
{
    // Setting TZ and calling tzset makes C library local time UTC, so the fixed clock's noon is
    // shown as 12:00 PM in every expected string.
    qputenv("TZ", "UTC");
    tzset();
}

void TestOptionsDurations::init()
{
    // A row in another zone that failed half-way leaves no other zone behind.
    qputenv("TZ", "UTC");
    // Repeated per test because durationCountsTheSecondsAcrossAChange switches TZ to another zone
    // and may fail before restoring it.
    tzset();
    setUpDialog();
    // 15 March 2024, 12:00:00.
    m_platform->clock.set(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    // A known DateThen before each test lets the refusing tests check that Apply wrote nothing
    // over it.
    m_platform->backing.values.insert({u"Timer_0"_s, u"DateThen"_s}, StoredBefore);
}

void TestOptionsDurations::cleanup()
{
    tearDownDialog();
}

void TestOptionsDurations::durationSavedAsDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("compact minutes") << u"25m"_s << u"3/15/2024 12:25:00 PM"_s;
    QTest::newRow("compact hours and minutes") << u"1h30m"_s << u"3/15/2024 1:30:00 PM"_s;
    QTest::newRow("compact with blanks") << u"2h 5m 10s"_s << u"3/15/2024 2:05:10 PM"_s;
    QTest::newRow("seconds") << u"90s"_s << u"3/15/2024 12:01:30 PM"_s;
    QTest::newRow("days") << u"3d"_s << u"3/18/2024 12:00:00 PM"_s;
    QTest::newRow("day and hours") << u"1d 2h"_s << u"3/16/2024 2:00:00 PM"_s;
    QTest::newRow("upper case and plus") << u"+1H"_s << u"3/15/2024 1:00:00 PM"_s;
    QTest::newRow("words") << u"25 min"_s << u"3/15/2024 12:25:00 PM"_s;
    QTest::newRow("plural words") << u"2 hours"_s << u"3/15/2024 2:00:00 PM"_s;
    QTest::newRow("day and hours in words") << u"1 day 3 hours"_s << u"3/16/2024 3:00:00 PM"_s;
    QTest::newRow("in minutes") << u"in 10 minutes"_s << u"3/15/2024 12:10:00 PM"_s;
    QTest::newRow("clock span") << u"+1:30"_s << u"3/15/2024 1:30:00 PM"_s;
    QTest::newRow("clock span with seconds") << u"+0:00:45"_s << u"3/15/2024 12:00:45 PM"_s;
    // Noon plus 12 hours lands exactly on midnight, which is saved and shown as the bare date with
    // no time part.
    QTest::newRow("to midnight") << u"12h"_s << u"3/16/2024"_s;
    QTest::newRow("blanks around") << u"  5m  "_s << u"3/15/2024 12:05:00 PM"_s;
}

void TestOptionsDurations::durationSavedAsDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    // No message box at all: the duration is accepted and passes the same checks as a written
    // date.
    QCOMPARE(messages(), QStringList());
    QCOMPARE(storedDate(), saved);
    // The in-memory settings take the same fixed date as the store, so the running timer and the
    // saved profile agree.
    QCOMPARE(FormatDateText(modGlobal::ActiveSettings.TargetDate), saved);
    QCOMPARE(box("txtDate")->text(), saved);
}

void TestOptionsDurations::refusedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("bare number") << u"25"_s;
    QTest::newRow("unknown unit") << u"5w"_s;
    QTest::newRow("clock without plus") << u"1:30"_s;
    QTest::newRow("negative") << u"-5m"_s;
    QTest::newRow("unit twice") << u"1h 1h"_s;
    // U+0665 is a digit, but not an ASCII one; only ASCII digits are taken as a count.
    QTest::newRow("other script's digits") << QString::fromUtf8("\u0665m");
    QTest::newRow("junk") << u"soon"_s;
}

void TestOptionsDurations::refusedText()
{
    QFETCH(QString, typed);
    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(messages(), QStringList {DateFormatMessage});
    QCOMPARE(storedDate(), StoredBefore);
    // The box keeps the refused text unchanged so it can be corrected in place.
    QCOMPARE(box("txtDate")->text(), typed);
}

void TestOptionsDurations::durationBeyond68Years_data()
{
    QTest::addColumn<QString>("typed");
    // 25600 days is about 70 years from 15 March 2024, past the 68 year limit.
    QTest::newRow("70 years of days") << u"25600d"_s;
    // Too large for any integer type, yet refused with the range message rather than the format
    // message.
    QTest::newRow("number too big for any count") << u"99999999999999999999d"_s;
    // One million hours is about 41667 days, roughly 114 years.
    QTest::newRow("clock span of a million hours") << u"+1000000:00"_s;
}

void TestOptionsDurations::durationBeyond68Years()
{
    QFETCH(QString, typed);
    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(messages(), QStringList {DateRangeMessage});
    QCOMPARE(storedDate(), StoredBefore);
    // As for a typed date: the box then holds the date about 68 years from now.
    QCOMPARE(box("txtDate")->text(), u"4/2/2092 3:14:07 PM"_s);
}

void TestOptionsDurations::badIntervalKeepsTheDurationTyped()
{
    openDialog();
    box("txtDate")->setText(u"25m"_s);
    // An update interval the dialog refuses, so Apply stops after one message even though the
    // duration itself is valid.
    box("txtUpdate")->setText(u"99"_s);
    button("cmdApply")->click();
    QCOMPARE(messages().size(), 1);
    QCOMPARE(storedDate(), StoredBefore);
    // Not fixed yet: the next Apply counts from its own moment.
    QCOMPARE(box("txtDate")->text(), u"25m"_s);
    box("txtUpdate")->setText(u"1"_s);
    // The second Apply happens 60 seconds later, so 25 minutes counted from 12:01 gives 12:26;
    // 12:25 would mean the duration had been fixed by the failed Apply.
    m_platform->clock.advanceSeconds(60);
    button("cmdApply")->click();
    QCOMPARE(storedDate(), u"3/15/2024 12:26:00 PM"_s);
}

void TestOptionsDurations::okClosesWithTheDurationSaved()
{
    openDialog();
    box("txtDate")->setText(u"in 2 hours"_s);
    button("cmdOK")->click();
    QCOMPARE(messages(), QStringList());
    QCOMPARE(storedDate(), u"3/15/2024 2:00:00 PM"_s);
    // QTRY_VERIFY keeps processing events until the dialog pointer is null, because OK closes and
    // deletes the dialog only after the click returns.
    QTRY_VERIFY(m_dialog.isNull());
}

void TestOptionsDurations::tooltipNamesTheDurations()
{
    openDialog();
    const QString tip = box("txtDate")->toolTip();
    // The tooltip must open with the written date format and then name each duration form the
    // parser takes.
    QVERIFY2(tip.startsWith(u"A date, in the format of MM/DD/YYYY hh:mm:ss AM"_s), qPrintable(tip));
    for (const QString &form : {u"25m"_s, u"1h30m"_s, u"2 hours"_s, u"in 10 minutes"_s, u"+1:30"_s})
        QVERIFY2(tip.contains(form), qPrintable(form));
}

void TestOptionsDurations::durationCountsTheSecondsAcrossAChange_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("saved");
    // A fixed UTC offset pins each moment exactly, even where the zone's wall clock shows the same
    // time twice or skips it.
    const auto at = [](int month, int day, int hour, int minute, int offsetMinutes) {
        return QDateTime(
            QDate(2024, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetMinutes * 60);
    };
    // 1:30 EDT (UTC-4) plus 2700 s is 2:15 EDT, which is 1:15 EST, so the wall text 1:15 AM is the
    // second pass of that hour.
    QTest::newRow("New York, 45m at 1:30 before falling back")
        << QByteArray("America/New_York") << at(11, 3, 1, 30, -240) << u"45m"_s << 2700
        << u"11/3/2024 1:15:00 AM"_s;
    // 1:10 EST plus 5 minutes is 1:15 EST; the saved text matches the previous row, yet the
    // seconds left differ (300 against 2700).
    QTest::newRow("New York, +0:05 at 1:10 in the second pass")
        << QByteArray("America/New_York") << at(11, 3, 1, 10, -300) << u"+0:05"_s << 300
        << u"11/3/2024 1:15:00 AM"_s;
    // 1:50 EST plus 20 minutes is 2:10 EST, a wall time that does not exist, shown as 3:10 EDT.
    QTest::newRow("New York, 20 minutes across springing forward")
        << QByteArray("America/New_York") << at(3, 10, 1, 50, -300) << u"20 minutes"_s << 1200
        << u"3/10/2024 3:10:00 AM"_s;
    // 2:40 CEST (UTC+2) plus 30 minutes is 3:10 CEST, which is 2:10 CET after falling back.
    QTest::newRow("Berlin, in 30 minutes at 2:40 before falling back")
        << QByteArray("Europe/Berlin") << at(10, 27, 2, 40, 120) << u"in 30 minutes"_s << 1800
        << u"10/27/2024 2:10:00 AM"_s;
    // 1:55 CET plus 10 minutes is 2:05 CET, shown as 3:05 CEST after springing forward.
    QTest::newRow("Berlin, 10m across springing forward")
        << QByteArray("Europe/Berlin") << at(3, 31, 1, 55, 60) << u"10m"_s << 600
        << u"3/31/2024 3:05:00 AM"_s;
}

void TestOptionsDurations::durationCountsTheSecondsAcrossAChange()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, typed);
    QFETCH(qint32, seconds);
    QFETCH(QString, saved);
    qputenv("TZ", zone);
    tzset();
    m_platform->clock.set(now);
    // The zone is switched before the clock is told of the change, so the fake clock's local time
    // follows the new TZ.
    m_platform->clock.changeZone();
    // Seconds from the fake clock's now to the active target; they equal the typed duration only
    // if the ambiguous wall text resolves to the same instant.
    const auto remaining = [this] {
        return SecondsBetween(
            CurrentDateTime(m_platform->clock), ActiveTargetInstant(modGlobal::ActiveSettings));
    };

    openDialog();
    box("txtDate")->setText(typed);
    button("cmdApply")->click();
    QCOMPARE(messages(), QStringList());
    QCOMPARE(storedDate(), saved);
    QCOMPARE(box("txtDate")->text(), saved);
    QCOMPARE(remaining(), seconds);

    // Applied again with the date as shown, and once more after a new opening: the moment
    // stays.
    box("txtTitle")->setText(u"Tee für Серёжа"_s);
    // This Apply saves the date box as shown, an ambiguous wall time, with only the title changed.
    button("cmdApply")->click();
    QCOMPARE(remaining(), seconds);
    button("cmdOK")->click();
    QTRY_VERIFY(m_dialog.isNull());
    // Reloading from the store checks the text that was written, not only the in-memory instant.
    LoadActiveSettings(m_platform->store, m_platform->clock);
    QCOMPARE(remaining(), seconds);
    openDialog();
    button("cmdOK")->click();
    QTRY_VERIFY(m_dialog.isNull());
    QCOMPARE(storedDate(), saved);
    QCOMPARE(remaining(), seconds);
}

QTEST_MAIN(TestOptionsDurations)
#include "test_options_durations.moc"
