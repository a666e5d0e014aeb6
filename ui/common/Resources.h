#pragma once

namespace kestrova {

/// Makes the windows' icons and pictures (":/icons/...", ":/about/...") readable. A static
/// library's resources are not registered by themselves: every window that loads one calls this
/// first. Calling it again does nothing.
void RegisterUiResources();

} // namespace kestrova
