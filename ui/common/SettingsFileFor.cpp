/*
 * Builds a SettingsFile from five members of the given Services.
 */
#include "ui/common/SettingsFileFor.h"

#include "platform/Services.h"

namespace kestrova {

SettingsFile SettingsFileFor(Services &services)
{
    return SettingsFile(
        services.store, services.messages, services.files, services.fileAccess, services.launcher);
}

} // namespace kestrova
