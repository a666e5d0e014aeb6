#pragma once

#include "core/SettingsFile.h"

namespace kestrova {

struct Services;

/// The settings file working with the windows' services: the store it copies, the message boxes
/// it asks and reports through, the file probe and the launcher for the text editor.
SettingsFile SettingsFileFor(Services &services);

} // namespace kestrova
