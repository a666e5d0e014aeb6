#pragma once

#include "core/SerialDate.h"
#include "core/SettingsBacking.h"

#include <QList>
#include <QString>

#include <cstddef>

namespace kestrova {

class SettingsStore;

/// The store's general keys and their section. A profile's own keys are in the
/// table of its fields (ProfileFields.h).
namespace keys {
inline const QString Options = QStringLiteral("Options");
inline const QString Startup = QStringLiteral("Startup");
inline const QString Timer = QStringLiteral("Timer");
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
inline constexpr std::size_t ReadSiteCount = 4;

/// A profile converted for use.
struct Profile
{
    QString TitlebarText;
    QString TitleText;
    qint32 UpdateTime = 0; ///< milliseconds
    SerialDate DateThen = 0;
    QString AlarmText;
};

/// The texts of `section` unchanged, in the order of the fields, each absent
/// one replaced by `site`'s default.
QList<SettingsEntry> ReadProfileTexts(
    const SettingsStore &store, const QString &section, ReadSite site);
/// The profile of `section` converted; a value that is absent, or a number or
/// date that does not convert, takes `site`'s default. Never writes.
Profile ReadProfile(const SettingsStore &store, const QString &section, ReadSite site);
/// The values the options dialog's Default button puts in place, read from
/// nowhere: the start-up load's defaults.
Profile DefaultProfile();

/// "Options"/"Startup" converted, or the default when it is absent or does not convert.
qint16 ReadStartup(const SettingsStore &store);
/// "Options"/"Timer" as stored (any name is taken), else the first profile.
QString ReadProfileSection(const SettingsStore &store);

/// Stores `startup`, `section` as the active profile and `profile` in that
/// section, in one write of the store: either all of them are stored or,
/// when the store fails, none, so that the active profile never changes
/// without its texts. `extra` entries go into the same write, after them.
/// True when they were stored.
bool SaveProfile(SettingsStore &store, qint16 startup, const QString &section,
    const Profile &profile, const QList<SettingsEntry> &extra = {});

} // namespace kestrova
