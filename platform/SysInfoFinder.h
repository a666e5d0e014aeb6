#pragma once

#include <QString>

namespace kestrova {

/// Finds the program that shows what this computer is made of (the About box's System Info).
class SysInfoFinder
{
public:
    virtual ~SysInfoFinder() = default;
    /// The full path of the system-information viewer to start, or an empty text when none is
    /// installed.
    virtual QString findViewer() const = 0;
};

} // namespace kestrova
