#include "core/ProfileFields.h"

#include "core/SettingsBacking.h"

#include <algorithm>

namespace kestrova {

namespace {

/// The same default at every read site.
constexpr std::array<QStringView, ReadSiteCount> everywhere(QStringView text)
{
    return {text, text, text, text};
}

// The start-up load writes the caption's default with a lower-case t, the
// dialog and the export with a capital T; every other default agrees.
constexpr std::array<ProfileField, 5> Fields = {{
    {u"TitlebarText",
        {/* StartupLoad */ u"Default timer!", /* DialogOpening */ u"Default Timer!",
            /* SliderMove */ u"Default Timer!", /* Export */ u"Default Timer!"},
        TextMembers {&Profile::TitlebarText, &ActiveSettingsRecord::TitlebarText}, 255},
    {u"TitleText", everywhere(u"Time until default timer expires!"),
        TextMembers {&Profile::TitleText, &ActiveSettingsRecord::TitleText}, 255},
    {u"UpdateTime", everywhere(u"1000"),
        MillisecondsMembers {&Profile::UpdateTime, &ActiveSettingsRecord::UpdateTime}, 2},
    // The profile's date is the active record's target; ActiveSettingsRecord::DateThen
    // is the date before the 68-year rule, which only loading and validation set.
    {u"DateThen", everywhere(u"1/1/2038 12:00:00 AM"),
        DateMembers {&Profile::DateThen, &ActiveSettingsRecord::TargetDate}, 22},
    {u"AlarmText", everywhere(u"Whoohoo!  Default timer expired!!!"),
        TextMembers {&Profile::AlarmText, &ActiveSettingsRecord::AlarmText}, 255},
}};

/// The text the store keeps for each kind of value.
QString storeText(const QString &text)
{
    return text;
}
QString storeText(qint32 milliseconds)
{
    return QString::number(milliseconds);
}
QString storeText(SerialDate date)
{
    return FormatDateText(date);
}

} // namespace

std::span<const ProfileField> ProfileFields()
{
    return Fields;
}

bool IsProfileKey(QStringView key)
{
    return std::any_of(Fields.begin(), Fields.end(),
        [key](const ProfileField &field) { return field.key == key; });
}

void SetActiveProfile(ActiveSettingsRecord &active, const Profile &profile)
{
    for (const ProfileField &field : Fields)
        std::visit([&](const auto &m) { active.*m.active = profile.*m.profile; }, field.members);
}

Profile ActiveProfile(const ActiveSettingsRecord &active)
{
    Profile profile;
    for (const ProfileField &field : Fields)
        std::visit([&](const auto &m) { profile.*m.profile = active.*m.active; }, field.members);
    return profile;
}

QList<SettingsEntry> ProfileEntries(const QString &section, const Profile &profile)
{
    QList<SettingsEntry> entries;
    for (const ProfileField &field : Fields) {
        const QString text = std::visit(
            [&](const auto &m) { return storeText(profile.*m.profile); }, field.members);
        entries.append({section, field.key.toString(), text});
    }
    return entries;
}

} // namespace kestrova
