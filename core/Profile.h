#pragma once

#include "core/SerialDate.h"

#include <QString>

namespace kestrova {

class SettingsStore;

/// Store keys and sections.
namespace keys {
inline const QString Options = QStringLiteral("Options");
inline const QString Startup = QStringLiteral("Startup");
inline const QString Timer = QStringLiteral("Timer");
inline const QString TitlebarText = QStringLiteral("TitlebarText");
inline const QString TitleText = QStringLiteral("TitleText");
inline const QString UpdateTime = QStringLiteral("UpdateTime");
inline const QString DateThen = QStringLiteral("DateThen");
inline const QString AlarmText = QStringLiteral("AlarmText");
} // namespace keys

/// The profiles the options dialog offers and the export writes, at positions
/// 0 to ProfileCount - 1.
inline constexpr int ProfileCount = 10;

/// The store section of the profile at `position`.
QString ProfileSection(int position);
/// The position of a section: its last character as a digit, 0 when that is
/// no digit (a name the import or a hand-edited store put in "Timer").
int ProfilePosition(QStringView section);

/// "Options"/"Startup" as read where it is absent.
QString DefaultStartupText();
/// "Options"/"Timer" as read where it is absent: the first profile.
QString DefaultProfileSection();

/// The places that read a profile. Each has its own defaults: the start-up
/// load writes the caption's default with a lower-case t, the others with a
/// capital T.
enum class ReadSite { StartupLoad, DialogOpening, SliderMove, Export };

/// A profile's five texts as the store holds them.
struct ProfileTexts
{
    QString TitlebarText;
    QString TitleText;
    QString UpdateTime;
    QString DateThen;
    QString AlarmText;
};

/// A profile converted for use.
struct Profile
{
    QString TitlebarText;
    QString TitleText;
    qint32 UpdateTime = 0; ///< milliseconds
    SerialDate DateThen = 0;
    QString AlarmText;
};

/// What `site` reads in place of each absent text.
const ProfileTexts &ProfileDefaults(ReadSite site);

/// The texts of `section` unchanged, each absent one replaced by `site`'s default.
ProfileTexts ReadProfileTexts(const SettingsStore &store, const QString &section, ReadSite site);
/// The profile of `section` converted; a value that is absent, or a number or
/// date that does not convert, takes `site`'s default. Never writes.
Profile ReadProfile(const SettingsStore &store, const QString &section, ReadSite site);
/// The values the options dialog's Default button puts in place, read from
/// nowhere: the start-up load's defaults.
Profile DefaultProfile();

/// Read helpers behind ReadProfile: the stored value converted, or the
/// default when it is absent or does not convert.
qint16 ReadStartup(const SettingsStore &store);
/// "Options"/"Timer" as stored (any name is taken), else the first profile.
QString ReadProfileSection(const SettingsStore &store);
qint32 ReadUpdateTime(
    const SettingsStore &store, const QString &section, ReadSite site = ReadSite::StartupLoad);
SerialDate ReadDateThen(
    const SettingsStore &store, const QString &section, ReadSite site = ReadSite::StartupLoad);

/// Stores `startup`, `section` as the active profile and `profile` in that
/// section, one value at a time; every value is tried even after one failed,
/// so that as much as possible of what the user asked for is kept. True when
/// all of them were stored.
bool SaveProfile(
    SettingsStore &store, qint16 startup, const QString &section, const Profile &profile);

} // namespace kestrova
