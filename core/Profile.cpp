#include "core/Profile.h"

#include "core/Conversions.h"
#include "core/SettingsStore.h"

#include <array>

namespace kestrova {

namespace {

const QString SectionPrefix = QStringLiteral("Timer_");

/// Each default text once; the read sites' tables below pick from them.
struct DefaultTexts
{
    QString Startup = QStringLiteral("0");
    QString CaptionLower = QStringLiteral("Default timer!");
    QString CaptionCapital = QStringLiteral("Default Timer!");
    QString Title = QStringLiteral("Time until default timer expires!");
    QString UpdateTime = QStringLiteral("1000");
    QString DateThen = QStringLiteral("1/1/2038 12:00:00 AM");
    QString Alarm = QStringLiteral("Whoohoo!  Default timer expired!!!");
};

// Built on first use, so that no other file's start-up code can see them unbuilt.
const DefaultTexts &texts()
{
    static const DefaultTexts defaults;
    return defaults;
}

using SiteTable = std::array<ProfileTexts, 4>;

const SiteTable &siteTable()
{
    const DefaultTexts &d = texts();
    static const SiteTable table = {{
        // Indexed by ReadSite.
        /* StartupLoad   */ {d.CaptionLower, d.Title, d.UpdateTime, d.DateThen, d.Alarm},
        /* DialogOpening */ {d.CaptionCapital, d.Title, d.UpdateTime, d.DateThen, d.Alarm},
        /* SliderMove    */ {d.CaptionCapital, d.Title, d.UpdateTime, d.DateThen, d.Alarm},
        /* Export        */ {d.CaptionCapital, d.Title, d.UpdateTime, d.DateThen, d.Alarm},
    }};
    return table;
}

// A stored value that does not convert is read as if it were absent: the
// program would otherwise have no usable number or date to start with. The
// defaults themselves always convert (the profile tests check every table), so
// the last fallbacks below are never taken.
qint32 updateTimeOf(const std::optional<QString> &stored, ReadSite site)
{
    if (stored) {
        if (const auto value = FloorToInt32(*stored))
            return *value;
    }
    return FloorToInt32(ProfileDefaults(site).UpdateTime).value_or(0);
}

SerialDate dateThenOf(const std::optional<QString> &stored, ReadSite site)
{
    if (stored) {
        if (const auto value = ParseDateText(*stored))
            return *value;
    }
    return ParseDateText(ProfileDefaults(site).DateThen).value_or(0);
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
    return texts().Startup;
}

QString DefaultProfileSection()
{
    return ProfileSection(0);
}

const ProfileTexts &ProfileDefaults(ReadSite site)
{
    return siteTable()[static_cast<std::size_t>(site)];
}

ProfileTexts ReadProfileTexts(const SettingsStore &store, const QString &section, ReadSite site)
{
    const ProfileTexts &defaults = ProfileDefaults(site);
    return {
        store.read(section, keys::TitlebarText, defaults.TitlebarText),
        store.read(section, keys::TitleText, defaults.TitleText),
        store.read(section, keys::UpdateTime, defaults.UpdateTime),
        store.read(section, keys::DateThen, defaults.DateThen),
        store.read(section, keys::AlarmText, defaults.AlarmText),
    };
}

Profile ReadProfile(const SettingsStore &store, const QString &section, ReadSite site)
{
    const ProfileTexts &defaults = ProfileDefaults(site);
    return {
        store.read(section, keys::TitlebarText, defaults.TitlebarText),
        store.read(section, keys::TitleText, defaults.TitleText),
        ReadUpdateTime(store, section, site),
        ReadDateThen(store, section, site),
        store.read(section, keys::AlarmText, defaults.AlarmText),
    };
}

Profile DefaultProfile()
{
    const ProfileTexts &defaults = ProfileDefaults(ReadSite::StartupLoad);
    return {
        defaults.TitlebarText,
        defaults.TitleText,
        updateTimeOf(std::nullopt, ReadSite::StartupLoad),
        dateThenOf(std::nullopt, ReadSite::StartupLoad),
        defaults.AlarmText,
    };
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

qint32 ReadUpdateTime(const SettingsStore &store, const QString &section, ReadSite site)
{
    return updateTimeOf(store.find(section, keys::UpdateTime), site);
}

SerialDate ReadDateThen(const SettingsStore &store, const QString &section, ReadSite site)
{
    return dateThenOf(store.find(section, keys::DateThen), site);
}

bool SaveProfile(
    SettingsStore &store, qint16 startup, const QString &section, const Profile &profile)
{
    bool saved = true;
    const auto save = [&store, &saved](const QString &where, const QString &key,
                          const QString &value) { saved = store.save(where, key, value) && saved; };
    save(keys::Options, keys::Startup, QString::number(startup));
    save(keys::Options, keys::Timer, section);
    save(section, keys::TitlebarText, profile.TitlebarText);
    save(section, keys::TitleText, profile.TitleText);
    save(section, keys::UpdateTime, QString::number(profile.UpdateTime));
    save(section, keys::DateThen, FormatDateText(profile.DateThen));
    save(section, keys::AlarmText, profile.AlarmText);
    return saved;
}

} // namespace kestrova
