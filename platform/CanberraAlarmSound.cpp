#include "platform/CanberraAlarmSound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestrova {

/// What the caller and the playing thread share.
struct CanberraAlarmSound::State
{
    std::mutex mutex;
    std::condition_variable changed;
    /// The caller wants the sound stopped and the thread ended.
    bool stopping = false;
    /// The sound server says the sound has ended.
    bool soundEnded = false;
    /// A thread is playing; cleared as the thread's last act.
    bool threadRunning = false;
};

namespace {

using State = CanberraAlarmSound::State;

/// The id the one sound is played under, so that it can be cancelled.
constexpr uint32_t SoundId = 1;

void onFinished(ca_context *, uint32_t, int, void *userdata)
{
    auto *state = static_cast<State *>(userdata);
    const std::lock_guard lock(state->mutex);
    state->soundEnded = true;
    state->changed.notify_all();
}

/// Where no sound server runs, libcanberra falls back to ALSA, whose library prints its failures
/// (no default device, no configuration) on the program's standard error. The alarm goes on
/// silently then, so those lines say nothing the user can act on. The program plays no other
/// sound, so the handler is set for the whole process.
void quietAlsaError(const char *, int, const char *, int, const char *, ...) { }

bool stopping(State &state)
{
    const std::lock_guard lock(state.mutex);
    return state.stopping;
}

/// libcanberra loads its backend for each context and unloads it when the context is destroyed,
/// and with it the libraries the backend brought (libpulse, ALSA's plugins). But libpulse leaves
/// a thread-local record, with a clean-up function of its own, in every thread that calls it, and
/// the ALSA backend plays from detached threads of its own that can outlive the context: code
/// unloaded under them crashes the program. Once loaded they stay loaded.
void keepSoundLibrariesLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string_view part :
                {"/libcanberra-", "/libasound_module_", "/libpulse"}) {
                if (name.find(part) != std::string_view::npos) {
                    static_cast<std::vector<std::string> *>(data)->emplace_back(name);
                    break;
                }
            }
            return 0;
        },
        &names);
    // Opened outside the walk, which holds the loader's lock. Only marks what is loaded
    // already; each open holds it once more, for good.
    for (const std::string &name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

/// The sound library's entry points, looked up when the first alarm sounds. Most runs never
/// sound one, and linked at start the library and what it brings (ALSA, Vorbis, its database)
/// would cost every run their loading and their memory.
struct SoundLibrary
{
    decltype(&ca_context_create) contextCreate = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play_full) playFull = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    decltype(&ca_context_destroy) contextDestroy = nullptr;
    decltype(&ca_proplist_create) proplistCreate = nullptr;
    decltype(&ca_proplist_sets) proplistSets = nullptr;
    decltype(&ca_proplist_destroy) proplistDestroy = nullptr;

    bool complete() const
    {
        return contextCreate && changeProps && playFull && cancel && contextDestroy
            && proplistCreate && proplistSets && proplistDestroy;
    }
};

template<typename Function> void lookUp(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

/// Loaded once, for good (see keepSoundLibrariesLoaded); null where the library is missing,
/// and the alarm goes on without its sound.
const SoundLibrary *soundLibrary()
{
    static const SoundLibrary *const loaded = []() -> const SoundLibrary * {
        // ALSA first, so that its errors are quiet before the library's fallback to it can
        // print any; a system without ALSA's library still plays through a sound server.
        if (void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE)) {
            using SetHandler = int (*)(snd_lib_error_handler_t);
            if (auto setHandler
                = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
                setHandler(quietAlsaError);
        }
        void *canberra = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NODELETE);
        if (!canberra)
            return nullptr;
        static SoundLibrary library;
        lookUp(canberra, "ca_context_create", library.contextCreate);
        lookUp(canberra, "ca_context_change_props", library.changeProps);
        lookUp(canberra, "ca_context_play_full", library.playFull);
        lookUp(canberra, "ca_context_cancel", library.cancel);
        lookUp(canberra, "ca_context_destroy", library.contextDestroy);
        lookUp(canberra, "ca_proplist_create", library.proplistCreate);
        lookUp(canberra, "ca_proplist_sets", library.proplistSets);
        lookUp(canberra, "ca_proplist_destroy", library.proplistDestroy);
        return library.complete() ? &library : nullptr;
    }();
    return loaded;
}

/// Plays the event once and waits for its end, or for stop().
void playAndWait(State &state)
{
    const SoundLibrary *ca = soundLibrary();
    if (!ca)
        return;
    ca_context *context = nullptr;
    if (ca->contextCreate(&context) != CA_SUCCESS || !context)
        return;
    // The installed launcher and icon carry this name; the sound server shows it beside the stream.
    ca->changeProps(context, CA_PROP_APPLICATION_NAME, "Kestrova", CA_PROP_APPLICATION_ID,
        "org.kestrova.Kestrova", CA_PROP_APPLICATION_ICON_NAME, "org.kestrova.Kestrova", nullptr);

    ca_proplist *properties = nullptr;
    if (stopping(state) || ca->proplistCreate(&properties) != CA_SUCCESS || !properties) {
        ca->contextDestroy(context);
        return;
    }
    ca->proplistSets(properties, CA_PROP_EVENT_ID, CanberraAlarmSound::EventId);
    ca->proplistSets(properties, CA_PROP_EVENT_DESCRIPTION, "Countdown reached");
    // One sound now and then: not worth a place in the server's sample cache.
    ca->proplistSets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "volatile");

    const int started = ca->playFull(context, SoundId, properties, onFinished, &state);
    ca->proplistDestroy(properties);
    // The backend and what it uses are loaded by now.
    keepSoundLibrariesLoaded();
    bool cancel = false;
    if (started == CA_SUCCESS) {
        std::unique_lock lock(state.mutex);
        state.changed.wait_for(lock, std::chrono::milliseconds(CanberraAlarmSound::LongestSoundMs),
            [&state] { return state.soundEnded || state.stopping; });
        cancel = !state.soundEnded;
    }
    // Outside the lock: the library may report the cancelled sound to onFinished from here.
    if (cancel)
        ca->cancel(context, SoundId);
    // No callback comes after this returns.
    ca->contextDestroy(context);
}

} // namespace

CanberraAlarmSound::CanberraAlarmSound()
    : m_state(std::make_shared<State>())
{ }

CanberraAlarmSound::~CanberraAlarmSound()
{
    stop();
}

void CanberraAlarmSound::play()
{
    {
        const std::lock_guard lock(m_state->mutex);
        // One alarm sound at a time: a second one on top of it would only be louder. After
        // stop() the program is ending: no new sound.
        if (m_state->threadRunning || m_state->stopping)
            return;
        m_state->threadRunning = true;
        m_state->soundEnded = false;
    }
    // The thread of the last sound has ended by now.
    if (m_thread.joinable())
        m_thread.join();
    try {
        m_thread = std::thread([state = m_state] {
            playAndWait(*state);
            const std::lock_guard lock(state->mutex);
            state->threadRunning = false;
            state->changed.notify_all();
        });
    } catch (const std::system_error &) {
        // No thread to be had: the alarm goes on without its sound.
        const std::lock_guard lock(m_state->mutex);
        m_state->threadRunning = false;
    }
}

bool CanberraAlarmSound::stop()
{
    bool ended = false;
    {
        std::unique_lock lock(m_state->mutex);
        m_state->stopping = true;
        m_state->changed.notify_all();
        ended = m_state->changed.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
            [this] { return !m_state->threadRunning; });
    }
    if (!m_thread.joinable())
        return true;
    if (ended) {
        m_thread.join();
        return true;
    }
    // Stuck inside the library, where nothing can reach it: the shared state stays alive for
    // it, and the program ends without waiting longer.
    m_thread.detach();
    return false;
}

} // namespace kestrova
