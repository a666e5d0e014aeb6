#pragma once

#include "core/SerialDate.h"

#include <QString>

namespace kestrova {

class SettingsStore;

/// The largest count of seconds to the target: 2^31 - 1.
inline constexpr qint32 MaxSpanSeconds = 2147483647;

/// The active profile as the running program uses it.
struct ActiveSettingsRecord
{
    QString TitlebarText;
    QString TitleText;
    qint32 UpdateTime = 0;      ///< milliseconds
    SerialDate TargetDate = 0;  ///< after the 68-year rule
    QString AlarmText;
    QString TimerSection;
    SerialDate DateThen = 0;    ///< as stored or typed, before the rule
    qint16 Startup = 0;
};

/// Store keys, sections and the defaults of each read site.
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

namespace defaults {
inline const QString Startup = QStringLiteral("0");
inline const QString Timer = QStringLiteral("Timer_0");
/// Start-up load and the options dialog's Default button.
inline const QString TitlebarTextLoad = QStringLiteral("Default timer!");
/// Options dialog opening and slider, settings-file export.
inline const QString TitlebarTextDialog = QStringLiteral("Default Timer!");
inline const QString TitleText = QStringLiteral("Time until default timer expires!");
inline const QString UpdateTime = QStringLiteral("1000");
inline const QString DateThen = QStringLiteral("1/1/2038 12:00:00 AM");
inline const QString AlarmText = QStringLiteral("Whoohoo!  Default timer expired!!!");
} // namespace defaults

namespace modGlobal {
/// The process-wide active profile; texts empty and numbers 0 until loaded.
extern ActiveSettingsRecord ActiveSettings;
} // namespace modGlobal

/// Fills modGlobal::ActiveSettings from the store, with the start-up defaults
/// and the 68-year rule. Never writes to the store.
void LoadActiveSettings(const SettingsStore &store);

struct LimitedDate
{
    SerialDate date;
    bool limited;
};

/// The 68-year rule: a date whose calendar year is more than 68 years from
/// the present year becomes now + MaxSpanSeconds.
LimitedDate LimitTargetDate(SerialDate date);

/// Read helpers shared by the read sites: the stored value converted, or the
/// default when it is absent or does not convert.
qint16 ReadStartup(const SettingsStore &store);
qint32 ReadUpdateTime(const SettingsStore &store, const QString &section);
SerialDate ReadDateThen(const SettingsStore &store, const QString &section);

} // namespace kestrova
