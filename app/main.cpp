#include "app/CommandLine.h"
#include "core/SettingsStore.h"
#include "platform/Clipboard.h"
#include "platform/NotifyIcon.h"
#include "platform/QSettingsBacking.h"
#include "platform/QtFileProbe.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/TrayHost.h"
#include "ui/main/frmCountdown.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long message when it finds no display; say it plainly instead.
bool haveDisplay()
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer before any window exists, also without a display.
    if (const auto exitCode = kestrova::HandleCommandLine(kestrova::CommandLineArguments(argc, argv)))
        return *exitCode;

    if (!haveDisplay()) {
        std::fputs("Kestrova needs a desktop: no display was found.\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The program lives on in the tray with no window shown, and a dialog closing
    // then must not end it: it ends when the main window unloads.
    QApplication::setQuitOnLastWindowClosed(false);

    kestrova::QSettingsBacking backing;
    kestrova::SettingsStore store(backing);
    kestrova::QtMessageBoxes messages;
    kestrova::QtFileProbe files;
    kestrova::QtLauncher launcher;
    kestrova::QtClipboard clipboard;
    kestrova::SessionTrayHostProbe trayHosts;
    kestrova::QtShellNotifyIcon notifyIcon(trayHosts);
    kestrova::LinuxRegistry registry;
    kestrova::Services services {store, messages, files, launcher, clipboard, notifyIcon, registry};

    kestrova::frmCountdown window(services);
    QObject::connect(&window, &kestrova::frmCountdown::Unloaded, &app, &QApplication::quit,
        Qt::QueuedConnection);
    window.Form_Load();
    return app.exec();
}
