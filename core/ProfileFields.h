#pragma once

// The one table of a profile's fields. Reading, saving, the export, the settings
// file's key check and the options dialog's copy steps all loop over it, so a
// new field is one row here (with its members in Profile and ActiveSettingsRecord)
// plus its control in the dialog.

#include "core/Profile.h"
#include "core/modGlobal.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <variant>

namespace kestrova {

struct SettingsEntry;

/// Where a field lives, once converted: its member in a Profile and in the
/// active record. Both of one type: a text, a count of milliseconds, or a date.
template<typename T> struct FieldMembers
{
    T Profile::*profile;
    T ActiveSettingsRecord::*active;
};
using TextMembers = FieldMembers<QString>;
/// A count of milliseconds, which the options dialog shows in seconds.
using MillisecondsMembers = FieldMembers<qint32>;
using DateMembers = FieldMembers<SerialDate>;
using ProfileMembers = std::variant<TextMembers, MillisecondsMembers, DateMembers>;

/// One field of a profile.
struct ProfileField
{
    /// The store key in the profile's section, and the settings file's key.
    QStringView key;
    /// The text each read site takes where the store has none, by ReadSite.
    std::array<QStringView, ReadSiteCount> defaults;
    ProfileMembers members;
    /// The most characters the options dialog lets a user type into its box.
    int typingLimit;

    QString defaultAt(ReadSite site) const
    {
        return defaults[static_cast<std::size_t>(site)].toString();
    }
};

/// Every field, in the order the options dialog saves them and the export writes them.
std::span<const ProfileField> ProfileFields();

/// The row whose profile member is `member`.
template<typename T> const ProfileField &ProfileFieldOf(T Profile::*member)
{
    for (const ProfileField &field : ProfileFields()) {
        const auto *members = std::get_if<FieldMembers<T>>(&field.members);
        if (members && members->profile == member)
            return field;
    }
    // Every member of Profile has its row.
    Q_UNREACHABLE();
    return ProfileFields().front();
}

/// True when `key` is a profile field's key.
bool IsProfileKey(QStringView key);

/// Puts every field of `profile` into the active record.
void SetActiveProfile(ActiveSettingsRecord &active, const Profile &profile);
/// The active record's profile fields.
Profile ActiveProfile(const ActiveSettingsRecord &active);
/// The store texts of `profile`, each under `section` and its key.
QList<SettingsEntry> ProfileEntries(const QString &section, const Profile &profile);

} // namespace kestrova
