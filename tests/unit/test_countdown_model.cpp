/*
 * Tests the countdown model against a settings store over an in-memory backing and a fake clock,
 * so that every date and every second passed is set by the test. Each case writes raw key values
 * into the backing, builds a model with start(), connects spies and only then calls load(), so
 * signals emitted while loading are caught. Time moves only through the clock's setters, and the
 * model looks at it only when tick(), announceSelected() or a query is called. init() puts the
 * zone, backing, clock and the global active settings back before each case, since the data rows
 * switch zones and the model writes into the shared global.
 */
#include "core/CountdownModel.h"
#include "core/ProfileFields.h"
#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"
#include "tests/fakes/Zones.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>
#include <memory>

using namespace kestrova;
using fakes::FakeClock;
using fakes::MemoryBacking;
using tests::useZone;
using namespace Qt::Literals::StringLiterals;

namespace {

// The key under which a timer's target is stored as date text, in the timer's own section; written
// by setTarget() and read back to see what the model stored.
const QString DateKey = u"DateThen"_s;

/// What the store holds in a timer's Announced key before the start.
enum class Key { Absent, Empty, OlderTarget, ThisTarget };

} // namespace

// Needed so that QTest::addColumn<Key> and QFETCH can carry the enum through the data table.
Q_DECLARE_METATYPE(Key)

class TestCountdownModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function: every case starts at the same noon in UTC, with an empty
    // store and default active settings.
    void init();
    // Data rows switch the process zone with useZone(), so the zone is put back to UTC once the
    // last case is over.
    void cleanupTestCase();

    // Each _data slot fills the table that its test of the same name runs once per row.
    void whichTimersRingAtStart_data();
    void whichTimersRingAtStart();
    void aTargetRingsOnceWhenItComes_data();
    void aTargetRingsOnceWhenItComes();
    void aTimeFromNowCountsItsSeconds_data();
    void aTimeFromNowCountsItsSeconds();
    void aRepeatingTargetMovesOn_data();
    void aRepeatingTargetMovesOn();
    void severalMissedTargetsAreOneAnnouncement();
    void aRungTargetStaysQuietAfterARestart();
    void reloadAfterTheDialogOrAnImport_data();
    void reloadAfterTheDialogOrAnImport();
    void snoozeAnyTimer();
    void selectMakesTheTimerTheActiveOne();
    void theSelectedTimerAnnouncesOncePerTarget();
    void statesAndSecondsLeft_data();
    void statesAndSecondsLeft();
    void theTickRunsOnlyWhileAnotherTimerWaits();
    void aRefusedValueChangesNothing_data();
    void aRefusedValueChangesNothing();

private:
    /// A model over the test's store, loaded at the clock's present.
    std::unique_ptr<CountdownModel> start();
    // Writes the date text straight into the backing, past the model, as the settings dialog or an
    // import would leave it.
    void setTarget(int position, SerialDate date);
    /// Every timer but `position` a day past, so that only that one has a target to reach.
    void quietAllBut(int position);
    // The fake clock's present moved by a signed count; e.g. from init's noon on 2026-06-15,
    // -86400 gives noon on 2026-06-14.
    SerialDate secondsFromNow(qint64 seconds) const
    {
        return AddSeconds(CurrentDateTime(m_clock), seconds);
    }

    // Declared before m_store, so it is constructed before the store is built from it.
    MemoryBacking m_backing;
    SettingsStore m_store {m_backing};
    FakeClock m_clock;
};

void TestCountdownModel::init()
{
    useZone("UTC");
    // Assigning in place keeps the backing object the store was built on, while dropping the
    // previous case's keys.
    m_backing = MemoryBacking();
    // Every secondsFromNow() in a case counts from this instant unless the case sets the clock
    // itself.
    m_clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0), Qt::UTC));
    // The model and LoadActiveSettings write this global, so a case would otherwise see the
    // previous case's window settings.
    modGlobal::ActiveSettings = ActiveSettingsRecord();
}

void TestCountdownModel::cleanupTestCase()
{
    useZone("UTC");
}

// The model is constructed before the active settings are loaded, and load() is left to the caller
// so its spies can be connected first.
std::unique_ptr<CountdownModel> TestCountdownModel::start()
{
    auto model = std::make_unique<CountdownModel>(m_store, m_clock);
    LoadActiveSettings(m_store, m_clock);
    return model;
}

void TestCountdownModel::setTarget(int position, SerialDate date)
{
    m_backing.values.insert({ProfileSection(position), DateKey}, FormatDateText(date));
}

// With no Announced key, a past target is silent at start (the first row of
// whichTimersRingAtStart), so these timers neither ring nor keep the tick running; -1 matches no
// position, so it quiets every timer.
void TestCountdownModel::quietAllBut(int position)
{
    for (int other = 0; other < ProfileCount; ++other) {
        if (other != position)
            setTarget(other, secondsFromNow(-86400));
    }
}

// Timer 3 holds a target `targetSeconds` from now, the window's timer is `selected`, and `key` is
// what timer 3's Announced key held before the start; `missed` says whether load() reports timer
// 3.
void TestCountdownModel::whichTimersRingAtStart_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<qint64>("targetSeconds");
    QTest::addColumn<Key>("key");
    QTest::addColumn<bool>("missed");

    // The rows trace the rule: no key means the target was never seen counting, so a past one
    // stays silent; an empty key or an older date means it was seen ahead, so it was missed; its
    // own date means it rang already.
    QTest::newRow("past, never seen before: silent") << 0 << qint64(-60) << Key::Absent << false;
    QTest::newRow("past, seen ahead last run: missed") << 0 << qint64(-60) << Key::Empty << true;
    QTest::newRow("past, set since the last alarm: missed")
        << 0 << qint64(-3600) << Key::OlderTarget << true;
    QTest::newRow("past, rung already: silent") << 0 << qint64(-60) << Key::ThisTarget << false;
    QTest::newRow("ahead: nothing yet") << 0 << qint64(60) << Key::Empty << false;
    // Timer 3 is selected in this row, so its alarm is left to the window and load() reports
    // nothing.
    QTest::newRow("past but selected: the window's own alarm")
        << 3 << qint64(-60) << Key::Empty << false;
}

void TestCountdownModel::whichTimersRingAtStart()
{
    QFETCH(int, selected);
    QFETCH(qint64, targetSeconds);
    QFETCH(Key, key);
    QFETCH(bool, missed);

    const SerialDate target = secondsFromNow(targetSeconds);
    setTarget(3, target);
    // The window's timer is chosen by storing its section name under Options/Timer.
    m_backing.values.insert({u"Options"_s, u"Timer"_s}, ProfileSection(selected));
    switch (key) {
    case Key::Absent:
        break;
    case Key::Empty:
        m_backing.values.insert({u"Timer_3"_s, keys::Announced}, QString());
        break;
    case Key::OlderTarget:
        m_backing.values.insert(
            {u"Timer_3"_s, keys::Announced}, FormatDateText(AddSeconds(target, -86400)));
        break;
    case Key::ThisTarget:
        m_backing.values.insert({u"Timer_3"_s, keys::Announced}, FormatDateText(target));
        break;
    }

    auto model = start();
    // Connected before load(), which is where missedAtStart is emitted.
    QSignalSpy missedSpy(model.get(), &CountdownModel::missedAtStart);
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    model->load();
    QCOMPARE(missedSpy.size(), missed ? 1 : 0);
    if (missed) {
        QCOMPARE(missedSpy.at(0).at(0).value<QList<int>>(), QList<int> {3});
        // Reporting the miss stores the target as announced, so the next start finds it rung
        // (aRungTargetStaysQuietAfterARestart).
        QCOMPARE(m_backing.values.value({u"Timer_3"_s, keys::Announced}), FormatDateText(target));
        QCOMPARE(model->state(3, CurrentDateTime(m_clock)), TimerState::Ringing);
    }
    // Nothing that was past at the start rings later either.
    m_clock.advanceSeconds(5);
    // A target that was past at load must not come due on a later tick.
    model->tick();
    QCOMPARE(dueSpy.size(), 0);
}

// `now` is given in UTC and the target in the zone's local time, so a row can sit on a clock
// change; e.g. New York at 05:00 UTC on 2024-11-03 is 01:00 EDT, and the first 01:30 is 05:30 UTC,
// 1800 seconds on.
void TestCountdownModel::aTargetRingsOnceWhenItComes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<SerialDate>("target");
    QTest::addColumn<qint64>("secondsToGo");

    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    QTest::newRow("UTC, five seconds ahead") << QByteArray("UTC") << utc(2026, 6, 15, 12, 0)
                                             << SerialFromParts(2026, 6, 15, 12, 0, 5) << qint64(5);
    QTest::newRow("New York, first pass of the repeated hour")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 5, 0)
        << SerialFromParts(2024, 11, 3, 1, 30) << qint64(1800);
    QTest::newRow("New York, second pass: the target's first pass is over")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 5, 20)
        << SerialFromParts(2024, 11, 3, 1, 40) << qint64(1200);
    // At 06:50 UTC it is 01:50 EST; at 07:00 UTC the clocks jump to 03:00 EDT, so 02:30 never
    // shows and the target comes at the gap's end, 600 seconds on.
    QTest::newRow("New York, a target in the skipped hour comes after the gap")
        << QByteArray("America/New_York") << utc(2024, 3, 10, 6, 50)
        << SerialFromParts(2024, 3, 10, 2, 30) << qint64(600);
    // 00:00 UTC on 2024-10-27 is 02:00 CEST, so the first 02:30 is 00:30 UTC, 1800 seconds on.
    QTest::newRow("Berlin, first pass of the repeated hour")
        << QByteArray("Europe/Berlin") << utc(2024, 10, 27, 0, 0)
        << SerialFromParts(2024, 10, 27, 2, 30) << qint64(1800);
    // 00:50 UTC is 01:50 CET; the jump to 03:00 CEST comes at 01:00 UTC, 600 seconds on, and the
    // skipped 02:30 rings then.
    QTest::newRow("Berlin, a target in the skipped hour comes after the gap")
        << QByteArray("Europe/Berlin") << utc(2024, 3, 31, 0, 50)
        << SerialFromParts(2024, 3, 31, 2, 30) << qint64(600);
}

void TestCountdownModel::aTargetRingsOnceWhenItComes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(SerialDate, target);
    QFETCH(qint64, secondsToGo);

    useZone(zone);
    m_clock.set(now);
    // Only timer 7 counts to anything, so it alone keeps the tick running.
    quietAllBut(7);
    setTarget(7, target);
    auto model = start();
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    model->load();
    // Timer 7 is not the window's timer, so the model has to tick for it.
    QVERIFY(model->isTicking());

    // One second short: nothing is due yet, and exactly one second is left.
    m_clock.advanceSeconds(secondsToGo - 1);
    model->tick();
    QCOMPARE(dueSpy.size(), 0);
    QCOMPARE(model->secondsLeft(7, CurrentDateTime(m_clock)), 1);

    m_clock.advanceSeconds(1);
    model->tick();
    QCOMPARE(dueSpy.size(), 1);
    QCOMPARE(dueSpy.at(0).at(0).toInt(), 7);
    // Ringing stores the target as announced, which is what keeps it quiet on later ticks and
    // after a restart.
    QCOMPARE(m_backing.values.value({u"Timer_7"_s, keys::Announced}), FormatDateText(target));

    // Every later tick finds it rung.
    m_clock.advanceSeconds(1);
    model->tick();
    m_clock.advanceSeconds(60);
    model->tick();
    QCOMPARE(dueSpy.size(), 1);
    // Nothing is left to count to, so the tick stops.
    QVERIFY(!model->isTicking());
}

void TestCountdownModel::aTimeFromNowCountsItsSeconds_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    /// A text of the date box, or "snooze N".
    QTest::addColumn<QString>("asked");
    QTest::addColumn<qint64>("secondsToGo");

    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    // Each row's asked text is either a date box text such as "90s", "45m" or "+0:50", or "snooze
    // N"; secondsToGo is the real time until it rings.
    QTest::newRow("UTC, 90 seconds")
        << QByteArray("UTC") << utc(2026, 6, 15, 12, 0) << u"90s"_s << qint64(90);
    // 01:30 EDT, first pass: 45 minutes on is 01:15 EST, whose date text names the first pass.
    QTest::newRow("New York, 45m from the first pass into the second")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 5, 30) << u"45m"_s << qint64(2700);
    // 01:10 EST, second pass: a snooze to 01:15 EST, not to the first 01:15, 55 minutes ago.
    QTest::newRow("New York, a snooze in the second pass")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 6, 10) << u"snooze 5"_s
        << qint64(300);
    // 00:20 UTC on 2024-10-27 is 02:20 CEST; 50 minutes on is 01:10 UTC, 02:10 CET in the second
    // pass, 3000 seconds away.
    QTest::newRow("Berlin, +0:50 from the first pass into the second")
        << QByteArray("Europe/Berlin") << utc(2024, 10, 27, 0, 20) << u"+0:50"_s << qint64(3000);
    // 00:55 UTC on 2024-03-31 is 01:55 CET; ten minutes on is 01:05 UTC, 03:05 CEST past the jump,
    // 600 seconds away.
    QTest::newRow("Berlin, a snooze across the skipped hour")
        << QByteArray("Europe/Berlin") << utc(2024, 3, 31, 0, 55) << u"snooze 10"_s << qint64(600);
}

void TestCountdownModel::aTimeFromNowCountsItsSeconds()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, asked);
    QFETCH(qint64, secondsToGo);

    useZone(zone);
    m_clock.set(now);
    // No timer has anything to count to, so the tick starts only through the asked value.
    quietAllBut(-1);
    auto model = start();
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    model->load();
    // mid(7) drops the seven characters of "snooze ", so "snooze 5" asks for 5, which the rows
    // expect to ring 300 seconds on.
    const auto result = asked.startsWith(u"snooze "_s) ? model->snooze(asked.mid(7).toLongLong(), 7)
                                                       : model->setTarget(asked, 7);
    QVERIFY(result.has_value());
    QVERIFY(model->isTicking());

    // A tick at once finds nothing due.
    model->tick();
    QCOMPARE(dueSpy.size(), 0);
    m_clock.advanceSeconds(secondsToGo - 1);
    model->tick();
    QCOMPARE(dueSpy.size(), 0);
    QCOMPARE(model->secondsLeft(7, CurrentDateTime(m_clock)), 1);
    m_clock.advanceSeconds(1);
    model->tick();
    QCOMPARE(dueSpy.size(), 1);
}

// Position 0 is the window's timer, since the test stores it under Options/Timer; `next` is the
// date text expected after the alarm, or empty when the target must stay.
void TestCountdownModel::aRepeatingTargetMovesOn_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("position"); ///< 0 is the selected timer
    QTest::addColumn<SerialDate>("target");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("next"); ///< the date text stored after the alarm; empty: unchanged

    const SerialDate june = SerialFromParts(2026, 6, 15, 12, 0, 5);
    // Daily from 12:00:05 on 6/15/2026 gives the same time on 6/16.
    QTest::newRow("UTC, daily, another timer")
        << QByteArray("UTC") << 7 << june << u"daily"_s << u"6/16/2026 12:00:05 PM"_s;
    QTest::newRow("UTC, never: the target stays")
        << QByteArray("UTC") << 7 << june << u"never"_s << QString();
    QTest::newRow("UTC, daily, the selected timer moves on at Reset")
        << QByteArray("UTC") << 0 << june << u"daily"_s << u"6/16/2026 12:00:05 PM"_s;
    // 9:00 stays 9:00 when the clocks go back that night: 25 hours on.
    QTest::newRow("New York, daily across the autumn change")
        << QByteArray("America/New_York") << 4 << SerialFromParts(2024, 11, 2, 9, 0, 0)
        << u"daily"_s << u"11/3/2024 9:00:00 AM"_s;
    // 2024-03-08 is a Friday; the next Friday keeps 5:00 PM although the clocks went forward
    // between.
    QTest::newRow("New York, weekly across the spring change, selected")
        << QByteArray("America/New_York") << 0 << SerialFromParts(2024, 3, 8, 17, 0, 0)
        << u"weekly:fri"_s << u"3/15/2024 5:00:00 PM"_s;
    // January 31 has no match in February 2026, so the target moves to February 28.
    QTest::newRow("Berlin, the 31st monthly: the last day of February")
        << QByteArray("Europe/Berlin") << 9 << SerialFromParts(2026, 1, 31, 10, 0, 0)
        << u"monthly"_s << u"2/28/2026 10:00:00 AM"_s;
}

void TestCountdownModel::aRepeatingTargetMovesOn()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, position);
    QFETCH(SerialDate, target);
    QFETCH(QString, rule);
    QFETCH(QString, next);

    useZone(zone);
    // Sixty seconds before the target, as converted in the zone set just above.
    m_clock.set(QDateTime::fromSecsSinceEpoch(InstantFromSerial(target).secondsSinceEpoch - 60));
    quietAllBut(position);
    setTarget(position, target);
    m_backing.values.insert({ProfileSection(position), keys::Repeat}, rule);
    m_backing.values.insert({keys::Options, keys::Timer}, ProfileSection(0));
    auto model = start();
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    model->load();

    m_clock.advanceSeconds(60);
    // Advancing by 60 lands exactly on the target.
    if (position == 0) {
        // The window's alarm: it rings until Reset, and only then moves on.
        QVERIFY(model->announceSelected(target));
        QCOMPARE(m_backing.values.value({ProfileSection(0), DateKey}), FormatDateText(target));
        model->resetSelected();
    } else {
        // Another timer rings on the tick and moves on at once, while still showing as ringing.
        model->tick();
        QCOMPARE(dueSpy.size(), 1);
        QCOMPARE(model->state(position, CurrentDateTime(m_clock)), TimerState::Ringing);
    }
    const QString stored = m_backing.values.value({ProfileSection(position), DateKey});
    QCOMPARE(stored, next.isEmpty() ? FormatDateText(target) : next);
    if (next.isEmpty())
        return;
    // Counting to the next one, which rings in its turn, also after a restart.
    QCOMPARE(m_backing.values.value({ProfileSection(position), keys::Announced}), QString());
    // Dismissing the ringing timer shows it counting to the moved target.
    model->dismiss(position);
    QCOMPARE(model->state(position, CurrentDateTime(m_clock)), TimerState::Counting);
    if (position == 0)
        QCOMPARE(FormatDateText(modGlobal::ActiveSettings.DateThen), next);
}

void TestCountdownModel::severalMissedTargetsAreOneAnnouncement()
{
    // Targets 1200, 3000 and 5400 seconds past, each seen ahead (empty Announced key).
    for (int position : {2, 5, 9}) {
        setTarget(position, secondsFromNow(-600 * position));
        m_backing.values.insert({ProfileSection(position), keys::Announced}, QString());
    }
    auto model = start();
    QSignalSpy missedSpy(model.get(), &CountdownModel::missedAtStart);
    model->load();
    // One signal carries all three, in position order.
    QCOMPARE(missedSpy.size(), 1);
    QCOMPARE(missedSpy.at(0).at(0).value<QList<int>>(), (QList<int> {2, 5, 9}));
}

void TestCountdownModel::aRungTargetStaysQuietAfterARestart()
{
    // An empty Announced key marks this target as seen ahead, as a previous run would leave it.
    setTarget(4, secondsFromNow(5));
    m_backing.values.insert({u"Timer_4"_s, keys::Announced}, QString());
    {
        auto model = start();
        QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
        model->load();
        m_clock.advanceSeconds(5);
        model->tick();
        QCOMPARE(dueSpy.size(), 1);
    }
    // An hour on, the target is long past, so only the stored Announced key keeps it from being
    // reported as missed.
    m_clock.advanceSeconds(3600);
    auto model = start();
    QSignalSpy missedSpy(model.get(), &CountdownModel::missedAtStart);
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    model->load();
    model->tick();
    QCOMPARE(missedSpy.size(), 0);
    QCOMPARE(dueSpy.size(), 0);
    // Rung, and read back as rung, so neither ringing nor counting.
    QCOMPARE(model->state(4, CurrentDateTime(m_clock)), TimerState::Idle);
}

// Timer 6 counts to `before` seconds from now; the store is then changed to `after` and reloaded.
// `key` is what Announced holds afterward: "-" for no key, empty for an empty value, "target" for
// the new target's date text.
void TestCountdownModel::reloadAfterTheDialogOrAnImport_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("rings");
    QTest::addColumn<QString>("key");

    QTest::newRow("Apply with the same date")
        << qint64(60) << qint64(60) << false << true << u"-"_s;
    QTest::newRow("a new date ahead rings when it comes")
        << qint64(60) << qint64(120) << true << true << QString();
    // A date 400 days past that arrives by reload is stored as announced, so it is never reported.
    QTest::newRow("an imported old date is taken as rung")
        << qint64(60) << qint64(-86400 * 400) << true << false << u"target"_s;
}

void TestCountdownModel::reloadAfterTheDialogOrAnImport()
{
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(bool, changed);
    QFETCH(bool, rings);
    QFETCH(QString, key);

    setTarget(6, secondsFromNow(before));
    auto model = start();
    model->load();
    // Connected after load(), so only what reload() emits is counted.
    QSignalSpy changedSpy(model.get(), &CountdownModel::timerChanged);
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    const SerialDate target = secondsFromNow(after);
    setTarget(6, target);
    model->reload();
    QCOMPARE(changedSpy.size(), changed ? 1 : 0);
    const auto stored = m_backing.values.constFind({u"Timer_6"_s, keys::Announced});
    if (key == u"-"_s)
        QVERIFY(stored == m_backing.values.constEnd());
    else
        QCOMPARE(*stored, key == u"target"_s ? FormatDateText(target) : key);

    // Far enough for both the old and the new target to be past; e.g. 60 and 120 give 120 seconds.
    m_clock.advanceSeconds(qMax<qint64>(before, after));
    model->tick();
    QCOMPARE(dueSpy.size(), rings ? 1 : 0);
}

void TestCountdownModel::snoozeAnyTimer()
{
    setTarget(2, secondsFromNow(1));
    auto model = start();
    model->load();
    QSignalSpy dueSpy(model.get(), &CountdownModel::timerDue);
    QSignalSpy activeSpy(model.get(), &CountdownModel::activeChanged);
    m_clock.advanceSeconds(1);
    model->tick();
    QCOMPARE(dueSpy.size(), 1);
    QCOMPARE(model->state(2, CurrentDateTime(m_clock)), TimerState::Ringing);

    // Snoozing takes minutes: 5 moves timer 2's target 300 seconds past the present.
    const auto result = model->snooze(5, 2);
    QVERIFY(result.has_value());
    QCOMPARE(result->section, u"Timer_2"_s);
    QCOMPARE(m_backing.values.value({u"Timer_2"_s, DateKey}), FormatDateText(secondsFromNow(300)));
    QCOMPARE(model->state(2, CurrentDateTime(m_clock)), TimerState::Snoozed);
    // Another timer's snooze leaves the window's timer alone.
    QCOMPARE(activeSpy.size(), 0);

    m_clock.advanceSeconds(300);
    model->tick();
    QCOMPARE(dueSpy.size(), 2);
    QCOMPARE(model->state(2, CurrentDateTime(m_clock)), TimerState::Ringing);
    model->dismiss(2);
    QCOMPARE(model->state(2, CurrentDateTime(m_clock)), TimerState::Idle);

    // The selected timer's snooze moves the window's target.
    QVERIFY(model->snooze(10, -1).has_value());
    QCOMPARE(activeSpy.size(), 1);
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, secondsFromNow(600));
}

void TestCountdownModel::selectMakesTheTimerTheActiveOne()
{
    // Non-ASCII title text checks that it reaches the active settings unchanged.
    m_backing.values.insert({u"Timer_8"_s, u"TitlebarText"_s}, u"Départ — Отпуск"_s);
    quietAllBut(8);
    setTarget(8, secondsFromNow(3600));
    auto model = start();
    model->load();
    QSignalSpy activeSpy(model.get(), &CountdownModel::activeChanged);
    QSignalSpy changedSpy(model.get(), &CountdownModel::timerChanged);
    QVERIFY(model->select(8).has_value());
    QCOMPARE(m_backing.values.value({u"Options"_s, u"Timer"_s}), u"Timer_8"_s);
    // Selecting writes Options/Timer and loads the timer's title and target into the active
    // settings.
    QCOMPARE(model->selected(), 8);
    QCOMPARE(modGlobal::ActiveSettings.TitlebarText, u"Départ — Отпуск"_s);
    QCOMPARE(modGlobal::ActiveSettings.TargetDate, secondsFromNow(3600));
    QCOMPARE(activeSpy.size(), 1);
    QCOMPARE(changedSpy.size(), 2);
    // The selected timer is the window's: the tick leaves it to the window's alarm.
    QVERIFY(!model->isTicking());
}

void TestCountdownModel::theSelectedTimerAnnouncesOncePerTarget()
{
    const SerialDate target = secondsFromNow(-10);
    setTarget(0, target);
    {
        auto model = start();
        model->load();
        // The first announcement of a target returns true; asking again for the same target
        // returns false.
        QVERIFY(model->announceSelected(target));
        QVERIFY(!model->announceSelected(target));
    }
    // Reset, Exit, a new start: the window shows the alarm again, but it is not announced.
    auto model = start();
    model->load();
    // The new start reads the target as announced from the store.
    QVERIFY(!model->announceSelected(target));
    // A new target is announced once again.
    const SerialDate next = secondsFromNow(-5);
    // A different target is announced once more.
    QVERIFY(model->announceSelected(next));
    QVERIFY(!model->announceSelected(next));
}

void TestCountdownModel::statesAndSecondsLeft_data()
{
    // A targetSeconds of 0 writes no date at all (see statesAndSecondsLeft), rather than a target
    // at the present.
    QTest::addColumn<qint64>("targetSeconds");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QString>("state");
    QTest::addColumn<qint64>("secondsLeft");

    // 90061 seconds is one day, one hour, one minute and one second, so the count is checked past
    // the day boundary.
    QTest::newRow("counting") << qint64(90061) << false << u"counting"_s << qint64(90061);
    QTest::newRow("ringing") << qint64(1) << true << u"ringing"_s << qint64(0);
    QTest::newRow("idle after the alarm is dismissed")
        << qint64(-30) << false << u"idle"_s << qint64(0);
    // No date stored: the default date is nobody's target.
    QTest::newRow("never set") << qint64(0) << false << u"idle"_s << qint64(0);
}

void TestCountdownModel::statesAndSecondsLeft()
{
    QFETCH(qint64, targetSeconds);
    QFETCH(bool, ring);
    QFETCH(QString, state);
    QFETCH(qint64, secondsLeft);

    // Leaves timer 1 at the default date that no one set.
    if (targetSeconds != 0)
        setTarget(1, secondsFromNow(targetSeconds));
    auto model = start();
    model->load();
    if (ring) {
        // Lands on the target, so the tick rings it.
        m_clock.advanceSeconds(targetSeconds);
        model->tick();
    }
    // One JSON object per timer, in position order.
    const QJsonArray list = QJsonDocument::fromJson(model->listJson()).array();
    QCOMPARE(list.size(), ProfileCount);
    const QJsonObject one = list.at(1).toObject();
    QCOMPARE(one.value(u"timer"_s).toInt(), 1);
    QCOMPARE(one.value(u"state"_s).toString(), state);
    // JSON numbers come back as doubles, so seconds_left is read as one and cut to whole seconds.
    QCOMPARE(qint64(one.value(u"seconds_left"_s).toDouble()), secondsLeft);
    // Timer 0 is the window's timer when Options/Timer was never written.
    QCOMPARE(list.at(0).toObject().value(u"active"_s).toBool(), true);
}

void TestCountdownModel::theTickRunsOnlyWhileAnotherTimerWaits()
{
    // A fresh store: every timer counts to the default date, which nobody set.
    {
        auto fresh = start();
        fresh->load();
        // Only the window's timer is live, and it is left to the window, so there is nothing to
        // tick for.
        QVERIFY(!fresh->isTicking());
        QCOMPARE(fresh->liveTimers(CurrentDateTime(m_clock)), QList<int> {0});
    }
    quietAllBut(-1);
    auto model = start();
    model->load();
    QVERIFY(!model->isTicking());
    // A target 10 seconds ahead on timer 5 starts the tick.
    QVERIFY(model->setTarget(u"10s"_s, 5).has_value());
    QVERIFY(model->isTicking());
    m_clock.advanceSeconds(10);
    model->tick();
    // Timer 5 has rung and nothing else waits.
    QVERIFY(!model->isTicking());
}

void TestCountdownModel::aRefusedValueChangesNothing_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("timer");
    QTest::addColumn<int>("status");

    // Each row is refused for a different reason: text with no date, a date too far ahead, and a
    // timer position outside the range.
    QTest::newRow("no date") << u"soon-ish"_s << 3 << int(Refusal::InvalidDate);
    QTest::newRow("beyond 68 years") << u"1/1/2199"_s << 3 << int(Refusal::OutOfRange);
    QTest::newRow("no such timer") << u"10m"_s << 10 << int(Refusal::BadTimer);
}

void TestCountdownModel::aRefusedValueChangesNothing()
{
    QFETCH(QString, when);
    QFETCH(int, timer);
    QFETCH(int, status);

    auto model = start();
    model->load();
    // A copy of every stored key, to prove a refused value writes nothing.
    const auto before = m_backing.values;
    QSignalSpy changedSpy(model.get(), &CountdownModel::timerChanged);
    const auto result = model->setTarget(when, timer);
    QVERIFY(!result);
    // The refusal reason travels in the result's error.
    QCOMPARE(int(result.error().refusal), status);
    QCOMPARE(m_backing.values, before);
    QCOMPARE(changedSpy.size(), 0);
}

QTEST_GUILESS_MAIN(TestCountdownModel)
#include "test_countdown_model.moc"
