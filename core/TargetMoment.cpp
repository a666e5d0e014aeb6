#include "core/TargetMoment.h"

#include "core/SettingsStore.h"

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
    if (moment && SerialFromInstant(*moment) == date)
        return *moment;
    return InstantFromSerial(date);
}

} // namespace kestrova
