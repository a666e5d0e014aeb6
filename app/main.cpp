#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "core/RemainingTime.h"
#include "platform/QSettingsBacking.h"

#include <QCoreApplication>
#include <QTextStream>

// Until the windows exist: load the active profile and print its four
// remaining-time texts.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    kestrova::QSettingsBacking backing;
    kestrova::SettingsStore store(backing);
    kestrova::LoadActiveSettings(store);
    const auto &active = kestrova::modGlobal::ActiveSettings;
    const auto remaining = kestrova::ComputeRemainingTime(kestrova::CurrentDateTime(), active.TargetDate);
    QTextStream out(stdout);
    out << active.TitlebarText << '\n';
    for (const QString &text : kestrova::FormatTimerTexts(remaining))
        out << text << '\n';
    return 0;
}
