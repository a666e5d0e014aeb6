// Reads arbitrary bytes as the settings file "countdown.kst" into an in-memory
// store, checks what reached the store against a plain reading of the rules
// (for ASCII input), and loads the active profile from the result.

#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/TimerSchedule.h"
#include "core/modGlobal.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fuzz/FuzzCheck.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

using namespace kestrova;
using namespace kestrova::fakes;

namespace {

const std::string_view KnownKeys[] = {"Startup", "Timer", "TitlebarText", "TitleText", "UpdateTime",
    "DateThen", "AlarmText", "Repeat", "HeadsUp"};

bool isKnownKey(std::string_view key)
{
    for (const std::string_view known : KnownKeys) {
        if (key == known)
            return true;
    }
    return false;
}

std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

using Expected = std::map<std::pair<std::string, std::string>, std::string>;

// The reading rules, written out independently on plain bytes: what an ASCII
// file must leave in the store.
Expected readAscii(std::string_view text)
{
    Expected expected;
    std::string section;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') {
            std::string_view name = trimSpaces(line.substr(1));
            if (!name.empty())
                name.remove_suffix(1);
            section = std::string(trimSpaces(name));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || section.empty())
            continue;
        const std::string_view key = line.substr(0, equals);
        if (!isKnownKey(key))
            continue;
        const std::string_view rest = line.substr(equals + 1);
        const std::string_view value
            = rest.size() < 2 ? std::string_view() : rest.substr(1, rest.size() - 2);
        expected[{section, std::string(key)}] = std::string(value);
    }
    return expected;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::pinTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    FakeClock clock;
    MemoryBacking backing;
    SettingsStore store(backing);
    FakeMessageBoxes messages;
    FakeFileProbe files;
    FakeFileAccess fileAccess;
    FakeLauncher launcher;
    SettingsFile file(store, messages, files, fileAccess, launcher);

    FUZZ_CHECK(file.ApplySettingsText(bytes) == SettingsFile::ApplyResult::Applied);
    // Reading speaks to nobody and starts nothing: the callers report.
    FUZZ_CHECK(messages.shown.isEmpty());
    FUZZ_CHECK(
        launcher.started.isEmpty() && launcher.opened.isEmpty() && launcher.edited.isEmpty());
    // Nor does it touch a file: the bytes are given.
    FUZZ_CHECK(fileAccess.reads == 0 && fileAccess.writes == 0);
    FUZZ_CHECK(backing.writes <= bytes.count('\n') + 1);
    // The whole file goes to the store in one write, or none when it sets nothing.
    FUZZ_CHECK(backing.syncs == (backing.values.isEmpty() ? 0 : 1));

    for (auto it = backing.values.cbegin(); it != backing.values.cend(); ++it) {
        const QString &section = it.key().first;
        const QString &key = it.key().second;
        FUZZ_CHECK(!section.isEmpty());
        FUZZ_CHECK(!section.startsWith(u' ') && !section.endsWith(u' '));
        FUZZ_CHECK(isKnownKey(key.toStdString()));
        FUZZ_CHECK(!section.contains(u'\n') && !it.value().contains(u'\n'));
        FUZZ_CHECK(it.value().size() <= bytes.size());
    }

    if (isAscii(bytes)) {
        const Expected expected = readAscii(std::string_view(bytes.constData(), size));
        FUZZ_CHECK(size_t(backing.values.size()) == expected.size());
        for (const auto &[where, value] : expected) {
            const auto stored = backing.value(
                QString::fromStdString(where.first), QString::fromStdString(where.second));
            FUZZ_CHECK(stored.has_value());
            FUZZ_CHECK(stored->toStdString() == value);
        }
    }

    // A store that refuses every write must be reported, never taken as done.
    MemoryBacking refusing;
    refusing.failWrites = true;
    SettingsStore refusingStore(refusing);
    SettingsFile refusingFile(refusingStore, messages, files, fileAccess, launcher);
    const auto refused = refusingFile.ApplySettingsText(bytes);
    FUZZ_CHECK(refused
        == (backing.values.isEmpty() ? SettingsFile::ApplyResult::Applied
                                     : SettingsFile::ApplyResult::StoreNotWritten));
    FUZZ_CHECK(refusing.values.isEmpty());

    // Whatever the file put there, the start-up load copes and never writes.
    const int writes = backing.writes;
    LoadActiveSettings(store, clock);
    FUZZ_CHECK(backing.writes == writes);
    const auto &active = modGlobal::ActiveSettings;
    FUZZ_CHECK(
        active.TimerSection == store.read(keys::Options, keys::Timer, DefaultProfileSection()));
    FUZZ_CHECK(active.UpdateTime
        == ReadProfile(store, active.TimerSection, ReadSite::StartupLoad).UpdateTime);

    // A damaged repeat or heads-up reads as none; whatever is read writes back as itself and
    // finds its next occurrence without trouble.
    const TimerSchedule schedule = ReadTimerSchedule(store, active.TimerSection);
    FUZZ_CHECK(schedule.headsUpMinutes >= 0 && schedule.headsUpMinutes <= MaxHeadsUpMinutes);
    FUZZ_CHECK(ParseRepeatRule(FormatRepeatRule(schedule.repeat)) == schedule.repeat);
    if (const auto next
        = NextOccurrence(schedule.repeat, active.TargetDate, CurrentDateTime(clock)))
        FUZZ_CHECK(InstantFromSerial(*next) > CurrentDateTime(clock));
    return 0;
}
