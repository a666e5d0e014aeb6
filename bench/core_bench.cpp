// Cost of the core's work without the screen: one update tick, a settings-file
// round trip of ten profiles, imports into the real per-user store, and the
// date texts. Budgets: a tick under 2 us (under 20 us with its clock readings),
// an export plus import under 2 ms, importing the 74-line export under 25 ms and
// a 10,000-key file under 400 ms (both mostly the one flush of the store file to
// disk).
// Run: build-perf/kestrova_bench

#include "core/RemainingTime.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"
#include "platform/QSettingsBacking.h"

#include <QDir>
#include <QFile>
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
    return DefaultProfile().DateThen;
}

/// The engine's part of one tick, "now" moving one second per iteration as the
/// 1 s refresh sees it; the tick keeps its texts and index between iterations
/// as the main window keeps them between ticks.
void BM_TickCore(benchmark::State &state)
{
    const SerialDate target = defaultTarget();
    const QString alarmText = DefaultProfile().AlarmText;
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

/// The same with the tick's two clock readings through CurrentDateTime(clock), which also ask
/// the clock once a second whether the system's time zone changed (one stat of /etc/localtime).
void BM_TickCoreWithClock(benchmark::State &state)
{
    SystemZoneClock clock(QDateTime(QDate(2026, 12, 12), QTime(22, 0, 0, 10)));
    const SerialDate target = defaultTarget();
    const QString alarmText = DefaultProfile().AlarmText;
    TimerTexts texts;
    int index = 0;
    for (auto _ : state) {
        const RemainingTime remaining = ComputeRemainingTime(CurrentDateTime(clock), target);
        index = SelectTrayTextIndex(remaining);
        texts = FormatTimerTexts(remaining);
        benchmark::DoNotOptimize(SelectTrayText(index, texts, alarmText).constData());
        benchmark::DoNotOptimize(IsTargetReached(CurrentDateTime(clock), target));
        clock.time.advanceSeconds(1);
    }
    state.SetLabel("budget 20 us");
}
BENCHMARK(BM_TickCoreWithClock);

/// A store holding all ten profiles and both options, every value set.
void fillStore(SettingsStore &store)
{
    for (int n = 0; n < ProfileCount; ++n) {
        const Profile profile {QStringLiteral("Profile %1 caption").arg(n),
            QStringLiteral("Time until event number %1!").arg(n), 1000 * (n + 1),
            SerialFromParts(2030, n + 1, 15, 22, n, 0),
            QStringLiteral("Profile %1 expired!!!").arg(n)};
        SaveProfile(store, 0, ProfileSection(n), profile);
    }
    store.save(keys::Options, keys::Timer, ProfileSection(3));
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
    FakeFileAccess fileAccess;
    FakeLauncher launcher;
    SettingsFile file(store, messages, files, fileAccess, launcher);
    const auto before = backing.values;
    for (auto _ : state) {
        if (!file.ExportSettingsFile()) {
            state.SkipWithError("export failed");
            break;
        }
        file.ImportSettingsFile([](bool) {});
        messages.shown.clear(); // keep the fake's record from growing over the run
    }
    if (backing.values != before)
        state.SkipWithError("the round trip changed the store");
    QDir::setCurrent(previous);
    state.SetLabel("budget 2 ms");
}
BENCHMARK(BM_SettingsFileRoundTrip)->Unit(benchmark::kMicrosecond);

/// A working folder holding `content` as the settings file, and a temporary
/// XDG_CONFIG_HOME so the real store lands beside it, not in the user's home.
class ImportFolder
{
public:
    explicit ImportFolder(const QByteArray &content)
        : m_previousDir(QDir::currentPath())
        , m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
            return;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("config"))));
        QFile file(SettingsFileName);
        m_ready = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    ~ImportFolder()
    {
        QDir::setCurrent(m_previousDir);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }
    bool ready() const { return m_ready; }

private:
    QTemporaryDir m_folder;
    QString m_previousDir;
    QByteArray m_previousConfig;
    bool m_ready = false;
};

/// ImportSettingsFile into the real QSettings store, as the options dialog's
/// Import button runs it; the store already holds what the file says after
/// the first iteration, as it does for a user who imports again.
void importThroughQSettings(benchmark::State &state, const QByteArray &content, qsizetype keys)
{
    ImportFolder folder(content);
    if (!folder.ready()) {
        state.SkipWithError("no temporary working folder");
        return;
    }
    QSettingsBacking backing;
    SettingsStore store(backing);
    FakeMessageBoxes messages; // answers Yes
    FakeFileProbe files;
    FakeFileAccess fileAccess;
    FakeLauncher launcher;
    SettingsFile file(store, messages, files, fileAccess, launcher);
    for (auto _ : state) {
        file.ImportSettingsFile([](bool) {});
        if (messages.shown.size() != 2 || messages.shown.last().title != u"Imported!") {
            state.SkipWithError("the import was not reported done");
            break;
        }
        messages.shown.clear();
    }
    state.counters["keys"] = double(keys);
}

QByteArray exportFixture()
{
    QFile fixture(QStringLiteral(KESTROVA_BENCH_DATA "/export-empty-store.kst"));
    return fixture.open(QIODevice::ReadOnly) ? fixture.readAll() : QByteArray();
}

/// 2,000 sections of the five profile keys each: the largest file people make
/// by hand is far smaller, but the reader takes this one and so must the store.
QByteArray tenThousandKeys()
{
    QByteArray content;
    for (int n = 0; n < 2000; ++n) {
        const QByteArray number = QByteArray::number(n);
        content += "[Section_" + number
            + "]\r\n"
              "TitlebarText=\"Caption "
            + number
            + "\"\r\n"
              "TitleText=\"Time until event "
            + number
            + " is over!\"\r\n"
              "UpdateTime=\""
            + QByteArray::number(1000 + n % 30 * 1000)
            + "\"\r\n"
              "DateThen=\""
            + QByteArray::number(n % 12 + 1)
            + "/15/2030 10:00:00 PM\"\r\n"
              "AlarmText=\"Whoohoo!  Event "
            + number + " is here!!!\"\r\n\r\n";
    }
    return content;
}

void BM_ImportExportFile(benchmark::State &state)
{
    const QByteArray content = exportFixture();
    if (content.count("\r\n") != 74) {
        state.SkipWithError("tests/data/export-empty-store.kst not found");
        return;
    }
    importThroughQSettings(state, content, 2 + 10 * 5);
    state.SetLabel("budget 25 ms");
}
BENCHMARK(BM_ImportExportFile)->Unit(benchmark::kMillisecond);

void BM_ImportTenThousandKeys(benchmark::State &state)
{
    importThroughQSettings(state, tenThousandKeys(), 10000);
    state.SetLabel("budget 400 ms");
}
BENCHMARK(BM_ImportTenThousandKeys)->Unit(benchmark::kMillisecond);

void BM_ParseDateText(benchmark::State &state)
{
    const QString texts[]
        = {QStringLiteral("1/1/2038 12:00:00 AM"), QStringLiteral("12/13/2001 11:41:00 AM"),
            QStringLiteral("7/4/2030"), QStringLiteral("2/29/2028 23:59")};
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
