#include "app/CommandLine.h"
#include "app/ControlInterface.h"
#include "app/DisplayCheck.h"
#include "app/RunningControl.h"
#include "app/ScriptModes.h"
#include "app/SingleInstance.h"
#include "core/RemainingTime.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"
#include "core/TimerControl.h"
#include "platform/AccessibilityStatus.h"
#include "platform/CanberraAlarmSound.h"
#include "platform/DesktopAlarmNotifier.h"
#include "platform/ExitSignals.h"
#include "platform/PathSysInfoFinder.h"
#include "platform/QSettingsBacking.h"
#include "platform/QtClipboard.h"
#include "platform/QtFileAccess.h"
#include "platform/QtFileProbe.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtNotifyIcon.h"
#include "platform/Services.h"
#include "platform/SessionTrayHostProbe.h"
#include "platform/Translations.h"
#include "ui/common/Accessibility.h"
#include "ui/main/frmCountdown.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace kestrova;

/// The arguments for Qt's application object: the program's own, and the chosen platform
/// as -platform rather than through QT_QPA_PLATFORM, so that programs started from here
/// (the text editor) still choose their own. `platform` must outlive the result.
std::vector<char *> qtArguments(int argc, char *argv[], const QByteArray &platform)
{
    std::vector<char *> arguments(argv, argv + argc);
    if (!platform.isEmpty()) {
        arguments.push_back(const_cast<char *>("-platform"));
        arguments.push_back(const_cast<char *>(platform.constData()));
    }
    arguments.push_back(nullptr);
    return arguments;
}

/// Everything outside the process that the windows reach, for the whole run.
struct Platform
{
    QSettingsBacking backing;
    SettingsStore store {backing};
    QtMessageBoxes messages;
    QtFileProbe files;
    QtFileAccess fileAccess;
    QtLauncher launcher;
    QtClipboard clipboard;
    SessionTrayHostProbe trayHosts;
    QtNotifyIcon notifyIcon {trayHosts};
    PathSysInfoFinder sysInfo;
    CanberraAlarmSound alarmSound;
    DesktopAlarmNotifier alarmNotifier {notifyIcon};
    SystemClock clock;
    Services services {clock, store, messages, files, fileAccess, launcher, clipboard, notifyIcon,
        sysInfo, &alarmSound, &alarmNotifier};
};

/// The running copy's answers to later starts, the control interface and the
/// notification's snooze, all through the window's own entry points.
void connectWindow(frmCountdown &window, SingleInstance &instance, RunningControl &control,
    DesktopAlarmNotifier &notifier)
{
    // An ending copy gives its name up at once: a start from now on runs rather than ask it.
    QObject::connect(&window, &frmCountdown::unloaded, &instance, &SingleInstance::release);
    instance.bringUp = [&window] { return window.bringUpFromOutside(); };
    instance.control().setControl(&control);
    QObject::connect(
        &window, &frmCountdown::alarmAnnounced, &instance.control(), &ControlInterface::AlarmDue);
    // Listeners hear of every change of the timers, the dialog's as well as the bus's.
    QObject::connect(
        &window, &frmCountdown::timersChanged, &instance.control(), &ControlInterface::Changed);
    QObject::connect(
        &notifier, &DesktopAlarmNotifier::snoozeRequested, &control, &RunningControl::snoozeAlarm);
}

RunningControl::Window controlledWindow(frmCountdown &window, MessageBoxes &messages)
{
    return {
        [&window] { return !window.isUnloaded(); },
        [&window] { window.resetFromOutside(); },
        [&messages](const QString &title, const QString &text) {
            messages.show(text, title, MessageButtons::OK);
        },
        [&window] { return window.optionsOpen(); },
    };
}

/// The program with its window, from the application object to the end of its loop.
int runWindow(
    int argc, char *argv[], const QByteArray &platform, std::unique_ptr<SystemDisplayProbe> probe)
{
    std::vector<char *> arguments = qtArguments(argc, argv, platform);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    const bool accessibilityAlwaysOn = AccessibilityStatus::prepareBridges();
    QApplication app(argumentCount, arguments.data());
    AccessibilityStatus::restoreEnvironment();
    // Qt holds its own connection now.
    probe.reset();
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    // Wayland task bars find a window's icon through the launcher entry it names.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrova.Kestrova"));
    // The program lives on in the tray with no window shown, and a dialog closing
    // then must not end it: it ends when the main window unloads.
    QApplication::setQuitOnLastWindowClosed(false);
    // The texts in the desktop's language, where the program speaks it.
    InstallTranslations(UserLanguages());

    // A second start in the same session hands over to the running copy before it reads or
    // writes anything, so that one countdown ticks and one store is written.
    SingleInstance instance(QDBusConnection::sessionBus());
    if (instance.claim() == SingleInstance::Outcome::Handed)
        return 0;

    // A screen reader, started before the program or after it, finds the count by Tab.
    AccessibilityStatus accessibility(QDBusConnection::sessionBus(), accessibilityAlwaysOn);
    AssistiveTools::instance().setOn(accessibility.isOn());
    QObject::connect(&accessibility, &AccessibilityStatus::changed, &AssistiveTools::instance(),
        &AssistiveTools::setOn);

    Platform platformServices;
    frmCountdown window(platformServices.services);
    QObject::connect(
        &window, &frmCountdown::unloaded, &app, &QApplication::quit, Qt::QueuedConnection);
    RunningControl control(window.model(), platformServices.clock,
        controlledWindow(window, platformServices.messages));
    connectWindow(window, instance, control, platformServices.alarmNotifier);
    // A session ending at logout sends SIGTERM or SIGHUP: the program ends as Exit ends it.
    ExitSignals exitSignals;
    QObject::connect(&exitSignals, &ExitSignals::received, &window, &frmCountdown::exitFromOutside);
    window.Form_Load();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and the countdown for scripts (--remaining, --watch) answer before
    // any window or application object exists, also without a display.
    const QStringList arguments = kestrova::CommandLineArguments(argc, argv);
    // What is said before the window is in the user's language too: a translation needs an
    // application object, made only where one is installed, and given up before the window's
    // own. Scripts read --remaining and --watch: the count keeps its written words there.
    std::optional<QCoreApplication> early;
    if (const QStringList languages = kestrova::UserLanguages(); !languages.isEmpty()) {
        early.emplace(argc, argv);
        kestrova::InstallTranslations(languages, false);
        kestrova::UseTranslatedCountWords(false);
    }
    if (const auto exitCode = kestrova::HandleCommandLine(arguments, kestrova::RunScriptMode))
        return *exitCode;

    // Qt aborts with a long message when the display it picks is missing or does not answer;
    // say it plainly instead.
    auto probe = std::make_unique<kestrova::SystemDisplayProbe>();
    const kestrova::DisplayChoice display
        = kestrova::ChooseDisplay(kestrova::ReadDisplaySettings(arguments), *probe);
    if (!display.canStart) {
        std::fputs(qPrintable(QCoreApplication::translate("kestrova::CommandLine",
                                  "Kestrova needs a desktop: no display was found.")
                       + u'\n'),
            stderr);
        return 1;
    }
    kestrova::RemoveTranslations();
    early.reset();
    return runWindow(argc, argv, display.platform.toLatin1(), std::move(probe));
}
