#pragma once

#include <QDateTime>

namespace kestrova {

/// Source of "now", and of word that the system's time zone changed: SystemClock in the
/// program, a fake in tests. Whatever needs the present is handed one (the windows find it in
/// Services).
class Clock
{
public:
    virtual ~Clock() = default;
    /// The instant now, with milliseconds. The system clock gives it in UTC;
    /// whether it is given as UTC, an offset or local time, only the instant it names counts.
    virtual QDateTime now() const = 0;
    /// A number that moves on whenever the system's time zone may have changed, so that what
    /// the date conversions keep of the old zone is read again; it never moves back. Asked once
    /// for each second of readings, so it must be cheap.
    virtual quint64 zoneGeneration() const = 0;
};

} // namespace kestrova
