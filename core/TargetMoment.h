#pragma once

#include "core/SerialDate.h"
#include "core/SettingsBacking.h"

#include <QString>

#include <optional>

namespace kestrova {

class SettingsStore;

/// The store key, beside a timer's "DateThen", that keeps the moment a time from now ends
/// (a duration, "+H:MM", a snooze). A date text cannot tell the two passes of a repeated hour
/// apart; the moment can. The settings file does not carry it.
inline const QString TargetMomentKey = QStringLiteral("TargetMoment");

/// The entry that stores `moment` for the timer of `section`.
SettingsEntry TargetMomentEntry(const QString &section, Instant moment);
/// The moment stored for the timer of `section`, whatever its date text says now; nullopt
/// where none is stored or it is no number.
std::optional<Instant> ReadTargetMoment(const SettingsStore &store, const QString &section);
/// The instant a target is reached: `moment` while it still names the wall-clock time `date`,
/// else the instant `date` names by itself. A date typed or imported later, or a change of
/// zone, makes the date win.
Instant TargetInstant(SerialDate date, std::optional<Instant> moment);

/// The store key, beside a timer's "DateThen", that keeps a snooze: the moment it ends (seconds
/// since 1970), a blank, and the date text of the target it was asked for. A snooze rings again
/// without touching the target, so that a birthday snoozed keeps its day; a target stored since
/// (typed, imported, moved on) names another date, and the snooze is void without a write. The
/// settings file does not carry it.
inline const QString SnoozeKey = QStringLiteral("SnoozeUntil");

/// The entry that stores a snooze to `until` of the target `target` of `section`.
SettingsEntry SnoozeEntry(const QString &section, Instant until, SerialDate target);
/// The entry that takes the snooze of `section` away.
SettingsEntry NoSnoozeEntry(const QString &section);
/// The snooze stored for `section` while its target is `target`; nullopt where none is stored,
/// its text is damaged, or it was asked for another target.
std::optional<Instant> ReadSnooze(
    const SettingsStore &store, const QString &section, SerialDate target);

} // namespace kestrova
