#pragma once

class QIcon;
class QString;

namespace kestrova {

/// Makes the windows' icons and pictures (":/icons/...", ":/about/...") readable. A static
/// library's resources are not registered by themselves: every window that loads one calls this
/// first. Calling it again does nothing.
void RegisterUiResources();

/// One of the icons in ":/icons/", by its base name ("kestrova", "flash"), at 32 and 16 pixels.
QIcon IconFromResources(const QString &baseName);

/// The program's icon, which every window carries, so that window lists and task bars show it
/// for the dialogs as for the main window.
QIcon ProgramIcon();

} // namespace kestrova
