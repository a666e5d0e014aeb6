/*
 * Turns timer commands (set a target, snooze, select) and schedule checks into store writes, each
 * command saving one saveAll batch, and reports all timers as JSON or tab-separated text. A target
 * text is parsed and limited by ReadTargetText, and save then gathers the date, any moment from a
 * duration, the Announced reset and the schedule entries. Timer -1 stands for the active timer; 0
 * to ProfileCount-1 name their sections directly. A snooze writes only a SnoozeUntil entry tied to
 * the current target, and StoredTimerStatus reads it before the target itself.
 */
#include "core/TimerControl.h"

#include "core/CountdownReport.h"
#include "core/Duration.h"
#include "core/LocalDates.h"
#include "core/Profile.h"
#include "core/ProfileFields.h"
#include "core/SettingsStore.h"
#include "core/TargetMoment.h"
#include "core/modGlobal.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrova {

namespace {

/// A text as one tab-separated field of a line.
QString listField(const QString &text)
{
    // Tabs in OneLine's result become blanks, so a title cannot add a column to ProfileListText's
    // lines.
    return OneLine(text).replace(u'\t', u' ');
}

/// The seconds a snooze of `minutes` counts: anything past the longest duration is as far out of
/// range as that.
qint64 snoozeSeconds(qint64 minutes)
{
    // Bounding the minutes before multiplying keeps the product in range; -5 minutes gives 0
    // seconds, 10 gives 600, and any count past the longest duration gives that duration rounded
    // down to whole minutes.
    return qBound<qint64>(0, minutes, LongestDurationSeconds / 60) * 60;
}

/// The entries that store `date` as the target of `section`, with `moment` beside it where a
/// time from now gave it. A target ahead of `now` also empties the timer's Announced key in the
/// same write: its alarm is still to come, also if it passes while the program is not running.
QList<SettingsEntry> targetEntries(
    const QString &section, SerialDate date, Instant now, std::optional<Instant> moment)
{
    const QString key = ProfileFieldOf(&Profile::DateThen).key.toString();
    QList<SettingsEntry> entries {{section, key, FormatDateText(date)}};
    if (moment)
        entries.append(TargetMomentEntry(section, *moment));
    // With a moment the distance is exact seconds; without one SecondsBetween measures to the
    // wall-clock date, clamped to 32 bits, so a far date still counts as ahead.
    const qint64 ahead
        = moment ? moment->secondsSinceEpoch - now.secondsSinceEpoch : SecondsBetween(now, date);
    if (ahead > 0)
        entries.append({section, keys::Announced, QString()});
    return entries;
}

} // namespace

// A text that parses but lies out of range keeps both readings: named is what was given, limited
// the date it is moved to, and refusal is OutOfRange.
TargetReading ReadTargetText(const QString &text, Instant now)
{
    TargetReading reading;
    reading.named = ParseTargetText(text, now);
    if (!reading.named) {
        reading.refusal = Refusal::InvalidDate;
        return reading;
    }
    const LimitedDate limited = LimitTargetDate(*reading.named, now);
    reading.limited = limited.date;
    if (limited.limited)
        reading.refusal = Refusal::OutOfRange;
    return reading;
}

Expected<SerialDate> CheckTargetText(const QString &text, Instant now)
{
    const TargetReading reading = ReadTargetText(text, now);
    // Any refusal, OutOfRange included, refuses the text; the limited date is not offered here.
    if (reading.refusal)
        return Refused(*reading.refusal);
    return *reading.named;
}

std::optional<Instant> MomentOfText(const QString &text, Instant now)
{
    // A text the user's date form reads is a date, so it never counts as a duration and gets no
    // moment.
    if (UserDateForm().parse(text))
        return std::nullopt;
    // A duration ParseDurationText gives as 5400 seconds, at now 1000000, gives the moment
    // 1005400.
    if (const auto seconds = ParseDurationText(text))
        return Instant {now.secondsSinceEpoch + *seconds};
    return std::nullopt;
}

Expected<SerialDate> CheckSnooze(qint64 minutes, Instant now)
{
    // The end is the wall-clock time that many real seconds ahead; one LimitTargetDate would move
    // is refused, not clamped.
    const SerialDate date = AddSeconds(now, snoozeSeconds(minutes));
    if (LimitTargetDate(date, now).limited)
        return Refused(Refusal::OutOfRange);
    return date;
}

bool SaveActiveProfile(SettingsStore &store, const QString &section)
{
    return store.saveAll({{keys::Options, keys::Timer, section}});
}

// The refusal of a bad timer names the timers 0 to 9.
static_assert(ProfileCount == 10);

QString TimerCommands::sectionOf(int timer) const
{
    // Any value other than -1 outside 0 to ProfileCount-1 gives an empty section, which callers
    // refuse as BadTimer.
    if (timer == -1)
        return ReadProfileSection(m_store);
    if (timer < 0 || timer >= ProfileCount)
        return {};
    return ProfileSection(timer);
}

TimerCommands::Result TimerCommands::save(const QString &section,
    const Expected<SerialDate> &target, Instant now, const ScheduleChange &schedule,
    std::optional<Instant> moment)
{
    // A refused target is passed on unchanged and nothing is written.
    if (!target)
        return target.error();
    // Target, moment, Announced reset and schedule go in one batch, so a failed save stores none
    // of them.
    QList<SettingsEntry> entries = targetEntries(section, *target, now, moment);
    entries.append(ScheduleChangeEntries(section, schedule));
    if (!m_store.saveAll(entries))
        return Refused(Refusal::SaveFailed);
    return Change {FormatDateText(*target), section, *target, moment};
}

TimerCommands::Result TimerCommands::setTarget(
    const QString &when, int timer, Instant now, const ScheduleChange &schedule)
{
    const QString section = sectionOf(timer);
    if (section.isEmpty())
        return Refused(Refusal::BadTimer, QString::number(timer));
    // CheckTargetText and MomentOfText read `when` against the same `now`.
    return save(section, CheckTargetText(when, now), now, schedule, MomentOfText(when, now));
}

Expected<ScheduleChange> CheckScheduleTexts(const QString &repeat, qint64 headsUpMinutes)
{
    ScheduleChange change;
    // An empty repeat text and a heads-up of -1 each leave that part of the ScheduleChange as its
    // default.
    if (!repeat.isEmpty()) {
        change.repeat = ParseRepeatRule(repeat);
        if (!change.repeat) {
            return Refused(Refusal::BadRepeat,
                QCoreApplication::translate("kestrova::TimerControl",
                    "'%1' is no rule; give one such as daily, weekly:fri, monthly, yearly or "
                    "every:2w.")
                    .arg(repeat));
        }
    }
    if (headsUpMinutes != -1) {
        if (headsUpMinutes < 0 || headsUpMinutes > MaxHeadsUpMinutes) {
            return Refused(Refusal::BadRepeat,
                QCoreApplication::translate(
                    "kestrova::TimerControl", "a heads-up of %1 minutes; give 0 to %2.")
                    .arg(headsUpMinutes)
                    .arg(MaxHeadsUpMinutes));
        }
        change.headsUpMinutes = int(headsUpMinutes);
    }
    return change;
}

TimerCommands::Result TimerCommands::snooze(qint64 minutes, Instant now)
{
    // Timer -1 snoozes the active timer.
    return snooze(minutes, -1, now);
}

TimerCommands::Result TimerCommands::snooze(qint64 minutes, int timer, Instant now)
{
    const QString section = sectionOf(timer);
    if (section.isEmpty())
        return Refused(Refusal::BadTimer, QString::number(timer));
    const Expected<SerialDate> end = CheckSnooze(minutes, now);
    if (!end)
        return end.error();
    // A snooze counts the minutes asked whatever the zone does meanwhile, and leaves the target
    // and its repeat as they are: it is kept beside them, for the target stored now.
    const Instant until {now.secondsSinceEpoch + snoozeSeconds(minutes)};
    // The unlimited DateThen is stored with the snooze, the same value StoredTimerStatus later
    // hands ReadSnooze, so only a change of target voids it.
    const SerialDate target = ReadProfile(m_store, section, ReadSite::StartupLoad).DateThen;
    if (!m_store.saveAll({SnoozeEntry(section, until, target)}))
        return Refused(Refusal::SaveFailed);
    // The Change reports the snooze end, not the target, with `until` as its moment.
    return Change {FormatDateText(*end), section, *end, until};
}

TimerCommands::Result TimerCommands::select(int timer)
{
    const QString section = sectionOf(timer);
    // Timer -1 is refused here even though sectionOf maps it to the active section.
    if (timer < 0 || section.isEmpty())
        return Refused(Refusal::BadTimer, QString::number(timer));
    if (!SaveActiveProfile(m_store, section))
        return Refused(Refusal::SaveFailed);
    // No date changes: the Change carries an empty text and date 0.
    return Change {{}, section, 0};
}

TimerStatus StoredTimerStatus(const SettingsStore &store, int position, Instant now)
{
    const QString section = ProfileSection(position);
    // A timer never set counts to the default date only where the window shows it.
    const QString dateKey = ProfileFieldOf(&Profile::DateThen).key.toString();
    // A timer with no stored DateThen reports idle with 0 seconds unless it is the active one.
    if (!store.find(section, dateKey) && section != ReadProfileSection(store))
        return {QStringLiteral("idle"), 0};
    const Profile profile = ReadProfile(store, section, ReadSite::StartupLoad);
    // The target is limited as a typed one would be, then turned to an instant, the stored moment
    // winning while it still names that limited date.
    const SerialDate target = LimitTargetDate(profile.DateThen, now).date;
    const Instant reached = TargetInstant(target, ReadTargetMoment(store, section));
    // A snooze still running wins over the target; one whose end has passed falls through to the
    // target's own count.
    if (const auto snooze = ReadSnooze(store, section, profile.DateThen)) {
        if (const qint64 left = snooze->secondsSinceEpoch - now.secondsSinceEpoch; left > 0)
            return {QStringLiteral("snoozed"), left};
    }
    // A target already passed gives idle with 0; one reached 100 seconds from now gives counting
    // with 100.
    const qint64 left = qMax<qint64>(0, reached.secondsSinceEpoch - now.secondsSinceEpoch);
    return {left > 0 ? QStringLiteral("counting") : QStringLiteral("idle"), left};
}

QByteArray ProfileListJson(const SettingsStore &store, Instant now,
    const std::function<TimerStatus(int position)> &statusOf)
{
    const QString active = ReadProfileSection(store);
    QJsonArray list;
    for (int position = 0; position < ProfileCount; ++position) {
        const QString section = ProfileSection(position);
        const Profile profile = ReadProfile(store, section, ReadSite::StartupLoad);
        const TimerSchedule schedule = ReadTimerSchedule(store, section);
        // interval is UpdateTime in seconds, so 500 gives 0.5; next is the schedule's coming
        // target from DateThen at now.
        QJsonObject object {
            {QStringLiteral("timer"), position},
            {QStringLiteral("caption"), profile.TitlebarText},
            {QStringLiteral("title"), profile.TitleText},
            {QStringLiteral("target"), FormatDateText(profile.DateThen)},
            {QStringLiteral("alarm_text"), profile.AlarmText},
            {QStringLiteral("interval"), profile.UpdateTime / 1000.0},
            {QStringLiteral("active"), section == active},
            {QStringLiteral("repeat"), FormatRepeatRule(schedule.repeat)},
            {QStringLiteral("heads_up"), schedule.headsUpMinutes},
            {QStringLiteral("next"),
                FormatDateText(UpcomingTarget(schedule, profile.DateThen, now))},
        };
        // A caller's statusOf, when given, replaces the reading from the store for every timer.
        const TimerStatus status
            = statusOf ? statusOf(position) : StoredTimerStatus(store, position, now);
        object.insert(QStringLiteral("state"), status.state);
        object.insert(QStringLiteral("seconds_left"), status.secondsLeft);
        list.append(object);
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QByteArray ProfileListText(const SettingsStore &store)
{
    const QString active = ReadProfileSection(store);
    // Read by people: the dates in their locale's form.
    const DateForm form = UserDateForm();
    QString lines;
    for (int position = 0; position < ProfileCount; ++position) {
        const QString section = ProfileSection(position);
        const Profile profile = ReadProfile(store, section, ReadSite::StartupLoad);
        // Each line is position, a star for the active timer, the date in the user's form, caption
        // and title, separated by tabs.
        lines += QString::number(position) % u'\t' % (section == active ? u"*" : u"") % u'\t'
            % form.format(profile.DateThen) % u'\t' % listField(profile.TitlebarText) % u'\t'
            % listField(profile.TitleText) % u'\n';
    }
    return lines.toUtf8();
}

} // namespace kestrova
