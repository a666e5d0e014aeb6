#include "core/Profile.h"

#include "core/Conversions.h"
#include "core/ProfileFields.h"
#include "core/SettingsStore.h"

namespace kestrova {

namespace {

const QString SectionPrefix = QStringLiteral("Timer_");

// A stored value that does not convert is read as if it were absent: the
// program would otherwise have no usable number or date to start with. The
// defaults themselves always convert (the profile tests check every site), so
// the last fallbacks below are never taken.
// The last argument picks the conversion by the member's type.
QString converted(const std::optional<QString> &stored, const QString &fallback, QString *)
{
    return stored.value_or(fallback);
}

qint32 converted(const std::optional<QString> &stored, const QString &fallback, qint32 *)
{
    if (stored) {
        if (const auto value = FloorToInt32(*stored))
            return *value;
    }
    return FloorToInt32(fallback).value_or(0);
}

SerialDate converted(const std::optional<QString> &stored, const QString &fallback, SerialDate *)
{
    if (stored) {
        if (const auto value = ParseDateText(*stored))
            return *value;
    }
    return ParseDateText(fallback).value_or(0);
}

/// The profile with each field converted from `stored(field)`, or from `site`'s default.
template<typename Stored> Profile convertedProfile(ReadSite site, Stored stored)
{
    Profile profile;
    for (const ProfileField &field : ProfileFields()) {
        std::visit(
            [&](const auto &m) {
                auto &member = profile.*m.profile;
                member = converted(stored(field), field.defaultAt(site), &member);
            },
            field.members);
    }
    return profile;
}

} // namespace

QString ProfileSection(int position)
{
    return SectionPrefix + QString::number(position);
}

int ProfilePosition(QStringView section)
{
    if (section.isEmpty())
        return 0;
    const QChar last = section.back();
    if (last < u'0' || last > u'9')
        return 0;
    return last.unicode() - u'0';
}

QString DefaultStartupText()
{
    return QStringLiteral("0");
}

QString DefaultProfileSection()
{
    return ProfileSection(0);
}

QList<SettingsEntry> ReadProfileTexts(
    const SettingsStore &store, const QString &section, ReadSite site)
{
    QList<SettingsEntry> texts;
    for (const ProfileField &field : ProfileFields()) {
        const QString key = field.key.toString();
        texts.append({section, key, store.read(section, key, field.defaultAt(site))});
    }
    return texts;
}

Profile ReadProfile(const SettingsStore &store, const QString &section, ReadSite site)
{
    return convertedProfile(
        site, [&](const ProfileField &field) { return store.find(section, field.key.toString()); });
}

Profile DefaultProfile()
{
    return convertedProfile(
        ReadSite::StartupLoad, [](const ProfileField &) { return std::optional<QString>(); });
}

qint16 ReadStartup(const SettingsStore &store)
{
    if (const auto stored = store.find(keys::Options, keys::Startup)) {
        if (const auto value = ToInt16(*stored))
            return *value;
    }
    return ToInt16(DefaultStartupText()).value_or(0);
}

QString ReadProfileSection(const SettingsStore &store)
{
    return store.read(keys::Options, keys::Timer, DefaultProfileSection());
}

bool SaveProfile(SettingsStore &store, qint16 startup, const QString &section,
    const Profile &profile, const QList<SettingsEntry> &extra)
{
    QList<SettingsEntry> entries {
        {keys::Options, keys::Startup, QString::number(startup)},
        {keys::Options, keys::Timer, section},
    };
    entries.append(ProfileEntries(section, profile));
    entries.append(extra);
    return store.saveAll(entries);
}

} // namespace kestrova
