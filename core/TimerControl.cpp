#include "core/TimerControl.h"

#include "core/Duration.h"
#include "core/Profile.h"
#include "core/ProfileFields.h"
#include "core/SettingsStore.h"
#include "core/TargetMoment.h"
#include "core/modGlobal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrova {

namespace {

TargetCheck checked(SerialDate date, Instant now)
{
    if (LimitTargetDate(date, now).limited)
        return {TargetCheck::Refusal::OutOfRange, 0, std::nullopt};
    return {TargetCheck::Refusal::None, date, std::nullopt};
}

/// A time from now counts the seconds asked whatever the zone does meanwhile.
TargetCheck checkedSpan(qint64 seconds, Instant now)
{
    TargetCheck check = checked(AddSeconds(now, seconds), now);
    if (check.accepted())
        check.moment = Instant {now.secondsSinceEpoch + seconds};
    return check;
}

QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return text;
}

} // namespace

QString TargetCheck::message() const
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::InvalidDate:
        return InvalidDateMessage;
    case Refusal::OutOfRange:
        return DateOutOfRangeMessage;
    }
    return {};
}

TargetCheck CheckTargetText(const QString &text, Instant now)
{
    if (const auto date = ParseDateText(text))
        return checked(*date, now);
    if (const auto seconds = ParseDurationText(text))
        return checkedSpan(*seconds, now);
    return {TargetCheck::Refusal::InvalidDate, 0, std::nullopt};
}

TargetCheck CheckSnooze(qint64 minutes, Instant now)
{
    // Anything past the longest duration is as far out of range as that.
    const qint64 bounded = qBound<qint64>(0, minutes, LongestDurationSeconds / 60);
    return checkedSpan(bounded * 60, now);
}

bool SaveProfileTarget(
    SettingsStore &store, const QString &section, SerialDate date, std::optional<Instant> moment)
{
    const QString key = ProfileFieldOf(&Profile::DateThen).key.toString();
    QList<SettingsEntry> entries {{section, key, FormatDateText(date)}};
    if (moment)
        entries.append(TargetMomentEntry(section, *moment));
    return store.saveAll(entries);
}

bool SaveActiveProfile(SettingsStore &store, const QString &section)
{
    return store.saveAll({{keys::Options, keys::Timer, section}});
}

QString BadTimerMessage(qint64 timer)
{
    return QStringLiteral("There is no timer %1: the timers are 0 to %2.")
        .arg(timer)
        .arg(ProfileCount - 1);
}

QString TimerCommands::sectionOf(int timer) const
{
    if (timer == -1)
        return ReadProfileSection(m_store);
    if (timer < 0 || timer >= ProfileCount)
        return {};
    return ProfileSection(timer);
}

TimerCommands::Result TimerCommands::save(const QString &section, const TargetCheck &check)
{
    using Status = Result::Status;
    switch (check.refusal) {
    case TargetCheck::Refusal::None:
        break;
    case TargetCheck::Refusal::InvalidDate:
        return {Status::InvalidDate, check.message(), section, 0};
    case TargetCheck::Refusal::OutOfRange:
        return {Status::OutOfRange, check.message(), section, 0};
    }
    if (!SaveProfileTarget(m_store, section, check.date, check.moment))
        return {Status::SaveFailed, SaveFailedMessage, section, 0};
    return {Status::Done, FormatDateText(check.date), section, check.date, check.moment};
}

TimerCommands::Result TimerCommands::setTarget(const QString &when, int timer, Instant now)
{
    const QString section = sectionOf(timer);
    if (section.isEmpty())
        return {Result::Status::BadTimer, BadTimerMessage(timer), {}, 0};
    return save(section, CheckTargetText(when, now));
}

TimerCommands::Result TimerCommands::snooze(qint64 minutes, Instant now)
{
    return save(sectionOf(-1), CheckSnooze(minutes, now));
}

TimerCommands::Result TimerCommands::select(int timer)
{
    const QString section = sectionOf(timer);
    if (timer < 0 || section.isEmpty())
        return {Result::Status::BadTimer, BadTimerMessage(timer), {}, 0};
    if (!SaveActiveProfile(m_store, section))
        return {Result::Status::SaveFailed, SaveFailedMessage, section, 0};
    return {Result::Status::Done, {}, section, 0};
}

QByteArray ProfileListJson(const SettingsStore &store)
{
    const QString active = ReadProfileSection(store);
    QJsonArray list;
    for (int position = 0; position < ProfileCount; ++position) {
        const QString section = ProfileSection(position);
        const Profile profile = ReadProfile(store, section, ReadSite::StartupLoad);
        list.append(QJsonObject {
            {QStringLiteral("timer"), position},
            {QStringLiteral("caption"), profile.TitlebarText},
            {QStringLiteral("title"), profile.TitleText},
            {QStringLiteral("target"), FormatDateText(profile.DateThen)},
            {QStringLiteral("alarm_text"), profile.AlarmText},
            {QStringLiteral("interval"), profile.UpdateTime / 1000.0},
            {QStringLiteral("active"), section == active},
        });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QByteArray ProfileListText(const SettingsStore &store)
{
    const QString active = ReadProfileSection(store);
    QString lines;
    for (int position = 0; position < ProfileCount; ++position) {
        const QString section = ProfileSection(position);
        const Profile profile = ReadProfile(store, section, ReadSite::StartupLoad);
        lines += QString::number(position) % u'\t' % (section == active ? u"*" : u"") % u'\t'
            % FormatDateText(profile.DateThen) % u'\t' % oneLine(profile.TitlebarText) % u'\t'
            % oneLine(profile.TitleText) % u'\n';
    }
    return lines.toUtf8();
}

} // namespace kestrova
