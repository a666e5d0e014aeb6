#pragma once

#include <QFont>

namespace kestrova {

/// The dialogs' face (About, Options): the classic dialog sans, or the desktop's sans where that
/// is not installed.
QFont DialogFont(double pointSize = 8.25);

/// The countdown's face, on the main window and in the Options heading: the rounded comic face,
/// or its free look-alike where that is not installed.
QFont DisplayFont(double pointSize);

} // namespace kestrova
