#pragma once

// The alarm's sound. The desktop implementation lives beside this file; tests put a fake in
// its place.

namespace kestrova {

/// The alarm's sound, as the desktop's sound theme has it.
class AlarmSound
{
public:
    virtual ~AlarmSound() = default;
    /// Starts the alarm sound once and returns at once. Without a sound server, a theme or a
    /// working library nothing is heard and nothing is reported.
    virtual void play() = 0;
};

} // namespace kestrova
