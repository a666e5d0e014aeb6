// Cost of the core's work without the screen: one update tick, a settings-file
// round trip of ten profiles, and the date texts. Budgets: a tick under 2 us,
// an export plus import under 2 ms. Run: build-perf/kestrova_bench

#include "core/RemainingTime.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace kestrova;
using namespace kestrova::fakes;

namespace {

constexpr SerialDate OneSecond = 1.0 / 86400.0;

SerialDate defaultTarget()
{
    return *ParseDateText(defaults::DateThen);
}

/// The engine's part of one tick, "now" moving one second per iteration as the
/// 1 s refresh sees it; the tick keeps its texts and index between iterations
/// as the main window keeps them between ticks.
void BM_TickCore(benchmark::State &state)
{
    const SerialDate target = defaultTarget();
    const QString alarmText = defaults::AlarmText;
    Instant now = InstantFromSerial(SerialFromParts(2026, 12, 12, 22, 0, 0));
    TimerTexts texts;
    int index = 0;
    for (auto _ : state) {
        const RemainingTime remaining = ComputeRemainingTime(now, target);
        index = SelectTrayTextIndex(remaining);
        texts = FormatTimerTexts(remaining);
        const QString &tip = SelectTrayText(index, texts, alarmText);
        benchmark::DoNotOptimize(tip.constData());
        benchmark::DoNotOptimize(IsTargetReached(now, target));
        ++now.secondsSinceEpoch;
    }
    state.SetLabel("budget 2 us");
}
BENCHMARK(BM_TickCore);

/// The same with the tick's two clock readings through CurrentDateTime().
void BM_TickCoreWithClock(benchmark::State &state)
{
    FakeClock clock(QDateTime(QDate(2026, 12, 12), QTime(22, 0, 0, 10)));
    const SerialDate target = defaultTarget();
    const QString alarmText = defaults::AlarmText;
    TimerTexts texts;
    int index = 0;
    for (auto _ : state) {
        const RemainingTime remaining = ComputeRemainingTime(CurrentDateTime(), target);
        index = SelectTrayTextIndex(remaining);
        texts = FormatTimerTexts(remaining);
        benchmark::DoNotOptimize(SelectTrayText(index, texts, alarmText).constData());
        benchmark::DoNotOptimize(IsTargetReached(CurrentDateTime(), target));
        clock.advanceSeconds(1);
    }
    state.SetLabel("budget 2 us");
}
BENCHMARK(BM_TickCoreWithClock);

/// A store holding all ten profiles and both options, every value set.
void fillStore(SettingsStore &store)
{
    store.save(keys::Options, keys::Timer, QStringLiteral("Timer_3"));
    store.save(keys::Options, keys::Startup, QStringLiteral("0"));
    for (int n = 0; n < 10; ++n) {
        const QString section = QStringLiteral("Timer_%1").arg(n);
        store.save(section, keys::TitlebarText, QStringLiteral("Profile %1 caption").arg(n));
        store.save(section, keys::TitleText, QStringLiteral("Time until event number %1!").arg(n));
        store.save(section, keys::UpdateTime, QString::number(1000 * (n + 1)));
        store.save(section, keys::DateThen, QStringLiteral("%1/15/2030 10:%2:00 PM").arg(n + 1).arg(n));
        store.save(section, keys::AlarmText, QStringLiteral("Profile %1 expired!!!").arg(n));
    }
}

/// Export of the full file, then import of it, as the options dialog's buttons do.
void BM_SettingsFileRoundTrip(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        state.SkipWithError("no temporary working folder");
        return;
    }
    MemoryBacking backing;
    SettingsStore store(backing);
    fillStore(store);
    FakeMessageBoxes messages; // answers Yes
    FakeFileProbe files;
    FakeLauncher launcher;
    SettingsFile file(store, messages, files, launcher);
    const auto before = backing.values;
    for (auto _ : state) {
        if (!file.ExportSettingsFile()) {
            state.SkipWithError("export failed");
            break;
        }
        file.ImportSettingsFile([] {});
        messages.shown.clear(); // keep the fake's record from growing over the run
    }
    if (backing.values != before)
        state.SkipWithError("the round trip changed the store");
    QDir::setCurrent(previous);
    state.SetLabel("budget 2 ms");
}
BENCHMARK(BM_SettingsFileRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_ParseDateText(benchmark::State &state)
{
    const QString texts[] = {QStringLiteral("1/1/2038 12:00:00 AM"),
                             QStringLiteral("12/13/2001 11:41:00 AM"), QStringLiteral("7/4/2030"),
                             QStringLiteral("2/29/2028 23:59")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDateText(texts[i++ % std::size(texts)]));
    }
}
BENCHMARK(BM_ParseDateText);

void BM_FormatDateText(benchmark::State &state)
{
    SerialDate date = SerialFromParts(2026, 12, 12, 22, 47, 30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateText(date).constData());
        date += OneSecond * 61;
    }
}
BENCHMARK(BM_FormatDateText);

} // namespace

BENCHMARK_MAIN();
