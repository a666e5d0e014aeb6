#pragma once

#include <QDateTime>

namespace kestrova {

/// Source of "now". The system clock unless a test installs its own.
class Clock
{
public:
    virtual ~Clock() = default;
    /// The instant now, with milliseconds. The system clock gives it in UTC;
    /// whether it is given as UTC, an offset or local time, only the instant it names counts.
    virtual QDateTime now() const = 0;
};

/// The process-wide clock.
const Clock &clock();
/// Replaces the process-wide clock (not owned); nullptr restores the system clock.
void setClock(const Clock *replacement);

} // namespace kestrova
