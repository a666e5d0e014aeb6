// One tick of the main window beside one tick of the floor program, in one process and one run:
// the window's tick with its four counters, the title and the tray tip, painted, against the
// floor's one label and tip, painted. Both run in alternating batches on the offscreen platform,
// so a busy machine slows both alike; the figure is the ratio of their medians.
//
// Budget: a tick of the window costs at most TickBudget times a tick of the floor in CPU time.
// The window draws four counters, about six times the floor's glyphs. Measured on a busy 2-core
// machine: 7 to 8x once the counters kept their shaped pieces and painted only their text, 10 to
// 11.5x before. In instructions (callgrind, below; bench/run.sh counts them where valgrind is
// installed, budget 7x): 0.99 million a tick against the floor's 0.16 million (6.2x), 1.45
// million (9.0x) before. Exit status 1 when the budget is exceeded.
//
// Run: build/kestrova_tick_bench [--batches N] [--ticks N]
// Instruction counts, repeatable on a busy machine:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*windowTicks*'
//       build/kestrova_tick_bench --batches 1   (one command line)
// and the same with '*floorTicks*'.

#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "ui/main/frmCountdown.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace kestrova;

namespace {

constexpr double TickBudget = 9.0;

double threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

/// Whatever the ticks left to do: the paint of what they changed.
void paintWhatChanged()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

/// The floor program's window, as bench/floor builds it.
struct Floor
{
    QWidget window;
    QLabel *label = new QLabel(&window);
    QSystemTrayIcon tray;
    qint64 seconds = QDateTime::currentSecsSinceEpoch();

    Floor()
    {
        window.setWindowTitle(QStringLiteral("Floor"));
        window.setFixedSize(353, 145);
        label->setGeometry(8, 60, 337, 25);
        label->setAlignment(Qt::AlignCenter);
    }

    void tick()
    {
        const QString text = QString::number(++seconds) + QStringLiteral(" seconds!");
        label->setText(text);
        tray.setToolTip(text);
    }
};

// Kept out of line, so that callgrind can count each on its own.
[[gnu::noinline]] void windowTicks(frmCountdown &window, fakes::FakeClock &clock, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        clock.advanceSeconds(1);
        window.tmrUpdate_Timer();
        paintWhatChanged();
    }
}

[[gnu::noinline]] void floorTicks(Floor &floor, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        floor.tick();
        paintWhatChanged();
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int batches = 15;
    int ticks = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--batches") == 0)
            batches = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--ticks") == 0)
            ticks = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    fakes::FakePlatform platform;
    frmCountdown window(platform.services);
    window.Form_Load();
    // Counting down with every label showing: days, hours, minutes and seconds all moving.
    modGlobal::ActiveSettings.TargetDate = SerialFromParts(2031, 7, 1, 10, 30, 0);
    Floor floor;
    floor.window.show();
    floor.tray.show();
    // The first paints, the fonts loaded and the texts of both shaped once.
    windowTicks(window, platform.clock, 20);
    floorTicks(floor, 20);

    std::vector<double> windowNs, floorNs;
    for (int b = 0; b < batches; ++b) {
        double t0 = threadCpuNs();
        windowTicks(window, platform.clock, ticks);
        windowNs.push_back((threadCpuNs() - t0) / ticks);
        t0 = threadCpuNs();
        floorTicks(floor, ticks);
        floorNs.push_back((threadCpuNs() - t0) / ticks);
    }
    const double windowTick = median(windowNs);
    const double floorTick = median(floorNs);
    const double ratio = windowTick / floorTick;
    std::printf("one tick, CPU (median of %d batches of %d):\n", batches, ticks);
    std::printf("  main window (4 counters, title, tip)  %8.1f us\n", windowTick / 1000);
    std::printf("  floor (1 label, tip)                  %8.1f us\n", floorTick / 1000);
    std::printf("  ratio %.2f, budget <= %.1f: %s\n", ratio, TickBudget,
        ratio <= TickBudget ? "holds" : "FAILS");
    window.Form_Unload();
    return ratio <= TickBudget ? 0 : 1;
}
