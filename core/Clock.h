#pragma once

#include <QDateTime>

namespace kestrova {

/// Source of "now": SystemClock in the program, a fake in tests. Whatever needs
/// the present is handed one (the windows find it in Services).
class Clock
{
public:
    virtual ~Clock() = default;
    /// The instant now, with milliseconds. The system clock gives it in UTC;
    /// whether it is given as UTC, an offset or local time, only the instant it names counts.
    virtual QDateTime now() const = 0;
};

} // namespace kestrova
