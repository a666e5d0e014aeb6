#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/ScriptModes.h"
#include "app/SingleInstance.h"
#include "core/SettingsStore.h"
#include "platform/CanberraAlarmSound.h"
#include "platform/DesktopAlarmNotifier.h"
#include "platform/LinuxRegistry.h"
#include "platform/QSettingsBacking.h"
#include "platform/QtClipboard.h"
#include "platform/QtFileAccess.h"
#include "platform/QtFileProbe.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtShellNotifyIcon.h"
#include "platform/Services.h"
#include "platform/SessionTrayHostProbe.h"
#include "ui/main/frmCountdown.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    // --help, --version and the countdown for scripts (--remaining, --watch) answer before
    // any window or application object exists, also without a display.
    const QStringList arguments = kestrova::CommandLineArguments(argc, argv);
    if (const auto exitCode = kestrova::HandleCommandLine(arguments, kestrova::RunScriptMode))
        return *exitCode;

    // Qt aborts with a long message when the display it picks is missing or does not answer;
    // say it plainly instead.
    auto probe = std::make_unique<kestrova::SystemDisplayProbe>();
    const kestrova::DisplayChoice display
        = kestrova::ChooseDisplay(kestrova::ReadDisplaySettings(arguments), *probe);
    if (!display.canStart) {
        std::fputs("Kestrova needs a desktop: no display was found.\n", stderr);
        return 1;
    }

    // The chosen platform goes to Qt as -platform rather than through QT_QPA_PLATFORM, so
    // that programs started from here (the text editor) still choose their own.
    const QByteArray platform = display.platform.toLatin1();
    std::vector<char *> qtArguments(argv, argv + argc);
    if (!platform.isEmpty()) {
        qtArguments.push_back(const_cast<char *>("-platform"));
        qtArguments.push_back(const_cast<char *>(platform.constData()));
    }
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);

    QApplication app(qtArgumentCount, qtArguments.data());
    // Qt holds its own connection now.
    probe.reset();
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    // Wayland task bars find a window's icon through the launcher entry it names.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrova.Kestrova"));
    // The program lives on in the tray with no window shown, and a dialog closing
    // then must not end it: it ends when the main window unloads.
    QApplication::setQuitOnLastWindowClosed(false);

    // A second start in the same session hands over to the running copy before it reads or
    // writes anything, so that one countdown ticks and one store is written.
    kestrova::SingleInstance instance(QDBusConnection::sessionBus());
    if (instance.claim() == kestrova::SingleInstance::Outcome::Handed)
        return 0;

    kestrova::QSettingsBacking backing;
    kestrova::SettingsStore store(backing);
    kestrova::QtMessageBoxes messages;
    kestrova::QtFileProbe files;
    kestrova::QtFileAccess fileAccess;
    kestrova::QtLauncher launcher;
    kestrova::QtClipboard clipboard;
    kestrova::SessionTrayHostProbe trayHosts;
    kestrova::QtShellNotifyIcon notifyIcon(trayHosts);
    kestrova::LinuxRegistry registry;
    kestrova::CanberraAlarmSound alarmSound;
    kestrova::DesktopAlarmNotifier alarmNotifier(notifyIcon);
    kestrova::Services services {store, messages, files, fileAccess, launcher, clipboard,
        notifyIcon, registry, &alarmSound, &alarmNotifier};

    kestrova::frmCountdown window(services);
    QObject::connect(&window, &kestrova::frmCountdown::Unloaded, &app, &QApplication::quit,
        Qt::QueuedConnection);
    // An ending copy gives its name up at once: a start from now on runs rather than ask it.
    QObject::connect(
        &window, &kestrova::frmCountdown::Unloaded, &instance, &kestrova::SingleInstance::release);
    instance.bringUp = [&window] {
        if (window.isUnloaded())
            return false;
        window.BringUpFromOutside();
        return true;
    };
    window.Form_Load();
    return app.exec();
}
