#pragma once

#include "platform/AlarmSignals.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace kestrova {

/// The sound theme's "alarm-clock-elapsed" event through libcanberra, so that the desktop's
/// own volume and mute settings apply.
///
/// Connecting to a sound server can take long when the server is slow or stuck, so each
/// sound is played from a thread of its own and the caller never waits for it.
class CanberraAlarmSound final : public AlarmSound
{
public:
    CanberraAlarmSound();
    ~CanberraAlarmSound() override;
    void play() override;

    /// The theme's event name for a countdown that has run out.
    static constexpr char EventId[] = "alarm-clock-elapsed";
    /// How long one sound may take before its thread gives it up.
    static constexpr int LongestSoundMs = 30000;

private:
    /// Shared with the playing thread, which may outlive this object at exit.
    struct State
    {
        std::atomic<bool> playing {false};
    };
    std::shared_ptr<State> m_state;
};

} // namespace kestrova
