#pragma once

class QWidget;

namespace kestrova {

/// Centres a top-level window on its screen by its outer (frame) size:
/// left = (screen width - window width) / 2, top likewise. When the window
/// manager's frame is not known yet, centres again once it is. On Wayland the compositor
/// places windows and this does nothing.
void CentreOnScreen(QWidget *window);

/// Brings the window to the front and gives it the focus.
void SetForegroundWindow(QWidget *window);

} // namespace kestrova
