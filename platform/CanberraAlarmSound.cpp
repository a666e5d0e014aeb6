#include "platform/CanberraAlarmSound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace kestrova {

namespace {

/// Where the playing thread learns that the sound has ended.
struct Finish
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void onFinished(ca_context *, uint32_t, int, void *userdata)
{
    auto *finish = static_cast<Finish *>(userdata);
    const std::lock_guard lock(finish->mutex);
    finish->done = true;
    finish->ended.notify_all();
}

/// Where no sound server runs, libcanberra falls back to ALSA, whose library prints its failures
/// (no default device, no configuration) on the program's standard error. The alarm goes on
/// silently then, so those lines say nothing the user can act on. The program plays no other
/// sound, so the handler is set for the whole process.
void quietAlsaError(const char *, int, const char *, int, const char *, ...) { }

/// Plays the event once and waits for its end: destroying the context stops the sound.
void playAndWait()
{
    static std::once_flag quietAlsa;
    std::call_once(quietAlsa, [] { snd_lib_error_set_handler(quietAlsaError); });
    ca_context *context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS || !context)
        return;
    // The installed launcher and icon carry this name; the sound server shows it beside the stream.
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Kestrova", CA_PROP_APPLICATION_ID,
        "org.kestrova.Kestrova", CA_PROP_APPLICATION_ICON_NAME, "org.kestrova.Kestrova", nullptr);

    ca_proplist *properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS || !properties) {
        ca_context_destroy(context);
        return;
    }
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, CanberraAlarmSound::EventId);
    ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "Countdown reached");
    // One sound now and then: not worth a place in the server's sample cache.
    ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "volatile");

    Finish finish;
    const int started = ca_context_play_full(context, 1, properties, onFinished, &finish);
    ca_proplist_destroy(properties);
    if (started == CA_SUCCESS) {
        std::unique_lock lock(finish.mutex);
        finish.ended.wait_for(lock, std::chrono::milliseconds(CanberraAlarmSound::LongestSoundMs),
            [&finish] { return finish.done; });
    }
    // Cancels a sound still playing; no callback comes after this returns.
    ca_context_destroy(context);
}

} // namespace

CanberraAlarmSound::CanberraAlarmSound()
    : m_state(std::make_shared<State>())
{ }

CanberraAlarmSound::~CanberraAlarmSound() = default;

void CanberraAlarmSound::play()
{
    // One alarm sound at a time: a second one on top of it would only be louder.
    if (m_state->playing.exchange(true))
        return;
    try {
        // Detached: at exit a sound stuck on a server that does not answer must not hold up the
        // end.
        std::thread([state = m_state] {
            playAndWait();
            state->playing = false;
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the alarm goes on without its sound.
        m_state->playing = false;
    }
}

} // namespace kestrova
