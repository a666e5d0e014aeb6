#pragma once

#include "platform/AlarmSound.h"

#include <memory>
#include <thread>

namespace kestrova {

/// The sound theme's "alarm-clock-elapsed" event through libcanberra, so that the desktop's
/// own volume and mute settings apply.
///
/// Connecting to a sound server can take long when the server is slow or stuck, so each
/// sound is played from a thread of its own and the caller never waits for it. At exit the
/// sound is stopped and its thread ended, so that no thread is left inside the sound library
/// while the program tears down.
class CanberraAlarmSound final : public AlarmSound
{
public:
    CanberraAlarmSound();
    /// Stops the sound and ends its thread (see stop()).
    ~CanberraAlarmSound() override;
    CanberraAlarmSound(const CanberraAlarmSound &) = delete;
    CanberraAlarmSound &operator=(const CanberraAlarmSound &) = delete;
    void play() override;

    /// Cancels a sound still playing and waits for its thread to end, at most StopWaitMs.
    /// False when the thread did not end by then: it is stuck inside the sound library (a
    /// sound server that accepted the connection and never answers) and is left behind.
    bool stop();

    /// The theme's event name for a countdown that has run out.
    static constexpr char EventId[] = "alarm-clock-elapsed";
    /// How long one sound may take before its thread gives it up.
    static constexpr int LongestSoundMs = 30000;
    /// How long stop() waits for the thread. Cancelling a playing sound takes a few
    /// milliseconds; only a stuck server takes longer.
    static constexpr int StopWaitMs = 2000;

    struct State;

private:
    /// Shared with the playing thread, which outlives this object only when it is stuck.
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace kestrova
