/*
 * Turns target moments and snoozes into store entries and reads them back, giving nullopt for
 * stored texts that are absent, not numbers, or tied to another target. TargetInstant keeps a
 * stored moment only while its local reading still equals the date, so the date alone decides once
 * it names another time.
 */
#include "core/TargetMoment.h"

#include "core/SettingsStore.h"

#include <cmath>

namespace kestrova {

SettingsEntry TargetMomentEntry(const QString &section, Instant moment)
{
    return {section, TargetMomentKey, QString::number(moment.secondsSinceEpoch)};
}

std::optional<Instant> ReadTargetMoment(const SettingsStore &store, const QString &section)
{
    const std::optional<QString> stored = store.find(section, TargetMomentKey);
    if (!stored)
        return std::nullopt;
    bool number = false;
    const qint64 seconds = stored->toLongLong(&number);
    if (!number)
        return std::nullopt;
    return Instant {seconds};
}

Instant TargetInstant(SerialDate date, std::optional<Instant> moment)
{
    // A moment whose local reading no longer equals the date, as after a new date was stored or
    // the zone changed, is dropped for the date's own instant.
    if (moment && SerialFromInstant(*moment) == date)
        return *moment;
    return InstantFromSerial(date);
}

SettingsEntry SnoozeEntry(const QString &section, Instant until, SerialDate target)
{
    return {section, SnoozeKey,
        QString::number(until.secondsSinceEpoch) + u' ' + FormatDateText(target)};
}

SettingsEntry NoSnoozeEntry(const QString &section)
{
    return {section, SnoozeKey, QString()};
}

std::optional<Instant> ReadSnooze(
    const SettingsStore &store, const QString &section, SerialDate target)
{
    const std::optional<QString> stored = store.find(section, SnoozeKey);
    if (!stored)
        return std::nullopt;
    const qsizetype blank = stored->indexOf(u' ');
    // An emptied snooze, as NoSnoozeEntry writes it, has no blank and gives -1; a text starting
    // with a blank gives 0 and has no seconds before it; both give nullopt.
    if (blank <= 0)
        return std::nullopt;
    bool number = false;
    const qint64 seconds = QStringView(*stored).left(blank).toLongLong(&number);
    if (!number)
        return std::nullopt;
    const std::optional<SerialDate> of = ParseDateText(stored->mid(blank + 1));
    // Dates are whole seconds; one read back from its text may differ in the last bits.
    if (!of || std::abs(*of - target) * 86400.0 >= 0.5)
        return std::nullopt;
    return Instant {seconds};
}

} // namespace kestrova
