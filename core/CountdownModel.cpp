#include "core/CountdownModel.h"

#include "core/Clock.h"
#include "core/ProfileFields.h"
#include "core/RemainingTime.h"
#include "core/SettingsStore.h"
#include "core/TargetMoment.h"
#include "core/TimerSchedule.h"
#include "core/modGlobal.h"

#include <cmath>

namespace kestrova {

namespace {

// The tick lands this long after a second begins, as the window's update timer does, so that
// both wake the program once.
constexpr qint64 TickOffsetMs = 10;

bool sameProfile(const Profile &a, const Profile &b)
{
    return a.TitlebarText == b.TitlebarText && a.TitleText == b.TitleText
        && a.UpdateTime == b.UpdateTime && a.DateThen == b.DateThen && a.AlarmText == b.AlarmText;
}

bool sameDate(SerialDate a, SerialDate b)
{
    // Dates are whole seconds; a date read back from its text may differ in the last bits.
    return std::abs(a - b) * 86400.0 < 0.5;
}

} // namespace

QString TimerStateName(TimerState state)
{
    switch (state) {
    case TimerState::Idle:
        break;
    case TimerState::Counting:
        return QStringLiteral("counting");
    case TimerState::Ringing:
        return QStringLiteral("ringing");
    case TimerState::Snoozed:
        return QStringLiteral("snoozed");
    }
    return QStringLiteral("idle");
}

CountdownModel::CountdownModel(SettingsStore &store, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
{
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &CountdownModel::tick);
}

CountdownModel::Timer CountdownModel::read(int position, Instant now) const
{
    Timer timer;
    timer.section = ProfileSection(position);
    timer.profile = ReadProfile(m_store, timer.section, ReadSite::StartupLoad);
    timer.target = LimitTargetDate(timer.profile.DateThen, now).date;
    timer.set = m_store.find(timer.section, ProfileFieldOf(&Profile::DateThen).key.toString())
                    .has_value();
    timer.reachedAt = TargetInstant(timer.target, ReadTargetMoment(m_store, timer.section));
    timer.announced = m_store.find(timer.section, keys::Announced);
    timer.snoozeUntil = ReadSnooze(m_store, timer.section, timer.profile.DateThen);
    timer.headsUpMinutes = ReadTimerSchedule(m_store, timer.section).headsUpMinutes;
    timer.headsUpGiven
        = names(m_store.find(timer.section, keys::HeadsUpGiven), timer.profile.DateThen);
    return timer;
}

Instant CountdownModel::dueAt(const Timer &timer)
{
    return timer.snoozeUntil.value_or(timer.reachedAt);
}

bool CountdownModel::names(const std::optional<QString> &announced, SerialDate target)
{
    if (!announced)
        return false;
    const auto date = ParseDateText(*announced);
    return date && sameDate(*date, target);
}

bool CountdownModel::remember(const QString &section, const QString &value)
{
    const bool saved = m_store.saveAll({{section, keys::Announced, value}});
    if (saved) {
        const int position = ProfilePosition(section);
        if (ProfileSection(position) == section)
            m_timers[size_t(position)].announced = value;
    }
    return saved;
}

int CountdownModel::selected() const
{
    const int position = ProfilePosition(m_selectedSection);
    return ProfileSection(position) == m_selectedSection ? position : -1;
}

int CountdownModel::positionOf(int position) const
{
    return position == -1 ? selected() : position;
}

void CountdownModel::load()
{
    const Instant now = CurrentDateTime(m_clock);
    m_selectedSection = ReadProfileSection(m_store);
    QList<int> missed;
    for (int position = 0; position < ProfileCount; ++position) {
        Timer timer = read(position, now);
        if (!IsTargetReached(now, timer.reachedAt))
            timer.armed = timer.set;
        if (position == selected()) {
            // The window's alarm, a snooze's too.
        } else if (timer.snoozeUntil) {
            // A snooze that ran out while the program was away rings as a missed target does.
            if (IsTargetReached(now, *timer.snoozeUntil)) {
                timer.ringing = true;
                missed.append(position);
            }
        } else if (!timer.armed && IsTargetReached(now, timer.reachedAt) && timer.announced
            && !names(timer.announced, timer.profile.DateThen)) {
            // The key is there and names an older target: this one was set since the last
            // alarm and passed while the program was away. With no key at all the program
            // never saw it ahead (a store from before the key existed), and it stays silent.
            timer.ringing = true;
            missed.append(position);
        }
        m_timers[size_t(position)] = timer;
    }
    for (int position : std::as_const(missed)) {
        const Timer &timer = m_timers[size_t(position)];
        endSnooze(position);
        // A snooze of a target still ahead leaves that target to ring in its turn.
        if (!IsTargetReached(now, timer.reachedAt))
            continue;
        if (!names(timer.announced, timer.profile.DateThen))
            remember(timer.section, FormatDateText(timer.profile.DateThen));
        // Before the list goes out: moving on must not take its entries away again.
        moveOn(position, now);
    }
    if (!missed.isEmpty())
        emit missedAtStart(missed);
    scheduleTick();
}

void CountdownModel::refresh(int position, Instant now)
{
    Timer &old = m_timers[size_t(position)];
    Timer timer = read(position, now);
    const bool newTarget = !sameDate(timer.profile.DateThen, old.profile.DateThen);
    const bool changed = newTarget || !sameProfile(timer.profile, old.profile);
    if (!newTarget) {
        timer.armed = old.armed;
        timer.ringing = old.ringing;
        // What this run did to the snooze and the heads-up holds also where the store did not
        // take it.
        timer.snoozeUntil = old.snoozeUntil;
        timer.headsUpGiven = timer.headsUpGiven || old.headsUpGiven;
    } else if (!IsTargetReached(now, timer.reachedAt)) {
        // Seen ahead: it rings when it comes, also at the next start if it passes meanwhile.
        timer.armed = true;
        if (timer.announced != QString())
            remember(timer.section, QString());
        timer.announced = QString();
    } else if (position != selected() && !names(timer.announced, timer.profile.DateThen)) {
        // Past when first seen (an import full of old dates): taken as rung, silently. The
        // selected timer's alarm is the window's, which announces it once.
        remember(timer.section, FormatDateText(timer.profile.DateThen));
        timer.announced = FormatDateText(timer.profile.DateThen);
    }
    old = timer;
    if (changed)
        emit timerChanged(position);
}

void CountdownModel::reload()
{
    const Instant now = CurrentDateTime(m_clock);
    const int before = selected();
    m_selectedSection = ReadProfileSection(m_store);
    for (int position = 0; position < ProfileCount; ++position)
        refresh(position, now);
    if (before != selected()) {
        if (before >= 0)
            emit timerChanged(before);
        if (selected() >= 0)
            emit timerChanged(selected());
    }
    scheduleTick();
}

TimerState CountdownModel::state(int position, Instant now) const
{
    const Timer &timer = m_timers.at(size_t(position));
    if (timer.ringing)
        return TimerState::Ringing;
    // A timer never set counts to the default date only where the window shows it.
    if (timer.snoozeUntil && !IsTargetReached(now, *timer.snoozeUntil))
        return TimerState::Snoozed;
    if ((timer.set || position == selected()) && !IsTargetReached(now, timer.reachedAt))
        return TimerState::Counting;
    return TimerState::Idle;
}

qint64 CountdownModel::secondsLeft(int position, Instant now) const
{
    const Instant due = dueAt(m_timers.at(size_t(position)));
    return qMax<qint64>(0, due.secondsSinceEpoch - now.secondsSinceEpoch);
}

QList<int> CountdownModel::liveTimers(Instant now) const
{
    QList<int> live;
    for (int position = 0; position < ProfileCount; ++position) {
        if (state(position, now) != TimerState::Idle)
            live.append(position);
    }
    return live;
}

void CountdownModel::targetChanged(const Result &result, Instant now)
{
    if (!result)
        return;
    const int stored = ProfilePosition(result->section);
    const bool known = ProfileSection(stored) == result->section;
    if (known)
        refresh(stored, now);
    if (result->section == m_selectedSection) {
        // Checked against the 68-year rule already, so the target is the date itself.
        auto &active = modGlobal::ActiveSettings;
        active.DateThen = result->date;
        active.TargetDate = result->date;
        active.TargetMoment = result->moment;
        // The same date keeps a snooze of it; a new one has none.
        active.SnoozeUntil = known ? m_timers[size_t(stored)].snoozeUntil
                                   : ReadSnooze(m_store, result->section, result->date);
        emit activeChanged();
    }
    scheduleTick();
}

CountdownModel::Result CountdownModel::setTarget(
    const QString &when, int position, const ScheduleChange &schedule)
{
    const Instant now = CurrentDateTime(m_clock);
    const Result result = TimerCommands(m_store).setTarget(when, position, now, schedule);
    targetChanged(result, now);
    return result;
}

CountdownModel::Result CountdownModel::snooze(qint64 minutes, int position)
{
    const Instant now = CurrentDateTime(m_clock);
    const Result result = TimerCommands(m_store).snooze(minutes, position, now);
    if (!result)
        return result;
    const int stored = ProfilePosition(result->section);
    if (ProfileSection(stored) == result->section) {
        Timer &timer = m_timers[size_t(stored)];
        timer.snoozeUntil = result->moment;
        timer.ringing = false;
        emit timerChanged(stored);
    }
    if (result->section == m_selectedSection) {
        // The window counts to the snooze's end; the target it names stays.
        modGlobal::ActiveSettings.SnoozeUntil = result->moment;
        emit activeChanged();
    }
    scheduleTick();
    return result;
}

CountdownModel::Result CountdownModel::select(int position)
{
    const Result result = TimerCommands(m_store).select(position);
    if (!result)
        return result;
    const int before = selected();
    m_selectedSection = result->section;
    // The whole timer changes: read as at start-up, with its defaults and the 68-year rule.
    LoadActiveSettings(m_store, m_clock);
    if (before >= 0 && before != position)
        emit timerChanged(before);
    emit timerChanged(position);
    emit activeChanged();
    scheduleTick();
    return result;
}

void CountdownModel::moveOn(int position, Instant now)
{
    const Timer &timer = m_timers.at(size_t(position));
    const auto next
        = NextTarget(ReadTimerSchedule(m_store, timer.section), timer.profile.DateThen, now);
    if (!next)
        return;
    const bool ringing = timer.ringing;
    const Result result = TimerCommands(m_store).setTarget(FormatDateText(*next), position, now);
    targetChanged(result, now);
    if (result && ringing && !m_timers[size_t(position)].ringing) {
        m_timers[size_t(position)].ringing = true;
        emit timerChanged(position);
    }
}

void CountdownModel::resetSelected()
{
    const int position = selected();
    if (position < 0)
        return;
    dismiss(position);
    moveOn(position, CurrentDateTime(m_clock));
}

void CountdownModel::dismiss(int position)
{
    position = positionOf(position);
    if (position < 0 || position >= ProfileCount || !m_timers[size_t(position)].snoozeUntil) {
        silence(position);
        return;
    }
    m_timers[size_t(position)].ringing = false;
    endSnooze(position);
    if (position == selected())
        emit activeChanged();
    emit timerChanged(position);
    scheduleTick();
}

void CountdownModel::silence(int position)
{
    position = positionOf(position);
    if (position < 0 || position >= ProfileCount || !m_timers[size_t(position)].ringing)
        return;
    m_timers[size_t(position)].ringing = false;
    emit timerChanged(position);
}

void CountdownModel::endSnooze(int position)
{
    Timer &timer = m_timers[size_t(position)];
    if (position == selected())
        modGlobal::ActiveSettings.SnoozeUntil.reset();
    if (!timer.snoozeUntil)
        return;
    timer.snoozeUntil.reset();
    // Should the store refuse, this run still rings the snooze once.
    m_store.saveAll({NoSnoozeEntry(timer.section)});
}

bool CountdownModel::announceSelected(SerialDate target)
{
    const int position = selected();
    auto &active = modGlobal::ActiveSettings;
    if (active.SnoozeUntil && IsTargetReached(CurrentDateTime(m_clock), *active.SnoozeUntil)) {
        // A snooze that has run out rings once; after it the window shows the target's alarm.
        if (position >= 0) {
            endSnooze(position);
            m_timers[size_t(position)].ringing = true;
            emit timerChanged(position);
        } else {
            active.SnoozeUntil.reset();
            m_store.saveAll({NoSnoozeEntry(m_selectedSection)});
        }
        return true;
    }
    if (names(m_store.find(m_selectedSection, keys::Announced), target))
        return false;
    // Remembered even when the store cannot be written: within this run it still rings once.
    const QString text = FormatDateText(target);
    if (!remember(m_selectedSection, text) && selected() >= 0)
        m_timers[size_t(selected())].announced = text;
    if (selected() >= 0) {
        m_timers[size_t(selected())].ringing = true;
        emit timerChanged(selected());
    }
    return true;
}

void CountdownModel::tick()
{
    const Instant now = CurrentDateTime(m_clock);
    for (int position = 0; position < ProfileCount; ++position) {
        Timer &timer = m_timers[size_t(position)];
        if (headsUpPending(position, now)
            && now.secondsSinceEpoch
                >= timer.reachedAt.secondsSinceEpoch - timer.headsUpMinutes * 60LL) {
            // Given once per target, also across restarts; a store that refuses leaves it to
            // this run.
            timer.headsUpGiven = true;
            m_store.saveAll(
                {{timer.section, keys::HeadsUpGiven, FormatDateText(timer.profile.DateThen)}});
            emit headsUpDue(position, timer.reachedAt.secondsSinceEpoch - now.secondsSinceEpoch);
        }
        if (position == selected())
            continue;
        // A snooze running holds the timer's alarm back until it ends.
        if (timer.snoozeUntil ? !IsTargetReached(now, *timer.snoozeUntil)
                              : !timer.armed || !IsTargetReached(now, timer.reachedAt))
            continue;
        endSnooze(position);
        timer.ringing = true;
        // A snooze ending before the target leaves the target to ring in its turn.
        if (IsTargetReached(now, timer.reachedAt)) {
            timer.armed = false;
            if (!names(timer.announced, timer.profile.DateThen))
                remember(timer.section, FormatDateText(timer.profile.DateThen));
            // Announced now, so a repeating one counts on to its next occurrence; its
            // notification stays until dismissed.
            moveOn(position, now);
        }
        emit timerChanged(position);
        emit timerDue(position);
    }
    scheduleTick();
}

bool CountdownModel::headsUpPending(int position, Instant now) const
{
    const Timer &timer = m_timers.at(size_t(position));
    return (timer.set || position == selected()) && timer.headsUpMinutes > 0 && !timer.headsUpGiven
        && !IsTargetReached(now, timer.reachedAt);
}

void CountdownModel::scheduleTick()
{
    const Instant now = CurrentDateTime(m_clock);
    bool waiting = false;
    for (int position = 0; position < ProfileCount; ++position) {
        const Timer &timer = m_timers[size_t(position)];
        waiting = waiting || headsUpPending(position, now)
            || (position != selected() && (timer.armed || timer.snoozeUntil));
    }
    if (!waiting) {
        m_tick.stop();
        return;
    }
    if (m_tick.isActive())
        return;
    // Aimed just past the next second of the wall clock, where the window's tick lands too;
    // re-aimed at every tick, so a jump of the clock is followed within a second.
    const qint64 ms = m_clock.now().toMSecsSinceEpoch();
    m_tick.start(int(1000 - ((ms % 1000) + 1000) % 1000 + TickOffsetMs));
}

QByteArray CountdownModel::listJson() const
{
    const Instant now = CurrentDateTime(m_clock);
    return ProfileListJson(m_store, now, [this, now](int position) {
        const TimerState timerState = state(position, now);
        return TimerStatus {TimerStateName(timerState),
            timerState == TimerState::Idle ? 0 : secondsLeft(position, now)};
    });
}

} // namespace kestrova
