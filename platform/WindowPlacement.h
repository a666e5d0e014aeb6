#pragma once

class QWidget;

namespace kestrova {

/// How long a window must stay centred by its known frame before it is the user's to move.
inline constexpr int CentreSettleMs = 300;

/// Centres a top-level window on its screen by its outer (frame) size:
/// left = (screen width - window width) / 2, top likewise. When the window
/// manager's frame is not known yet, centres again once it is, and puts the window back
/// if it is moved within CentreSettleMs of sitting centred (a window manager restoring a
/// minimised window can place it by its inner size after the toolkit reported it centred).
/// On Wayland the compositor places windows and this does nothing.
void centreOnScreen(QWidget *window);

/// Brings the window to the front and gives it the focus.
void raiseAndActivate(QWidget *window);

/// The modal window that keeps `window` from taking input, or null.
QWidget *blockingModal(const QWidget *window);

/// From now on, an activation of `window` while a modal window blocks it goes to the modal window,
/// brought forward. Qt lets the blocked window become active (on X11 too, when the window manager
/// hands it the keyboard), where it takes no key and no click, and the user's keys would go
/// nowhere. For a second afterwards the relay looks where the keys went, and asks again if they
/// are still on the blocked window. Once for each window; later calls do nothing.
void relayBlockedActivations(QWidget *window);

/// Brings back a window that is open but may be out of sight (minimised, or hidden with the
/// window it belongs to), to the front and with the focus.
void bringForward(QWidget *window);

} // namespace kestrova
