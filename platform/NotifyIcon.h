#pragma once

#include <QString>

#include <functional>

class QIcon;
class QMenu;

namespace kestrova {

/// What a click on the tray icon means. Presses, the pointer passing over the icon and the
/// middle button mean nothing and are not reported.
enum class TrayClick {
    Left, ///< the left button released
    Double, ///< a left double-click
    Right, ///< the right button released
};

/// The program's one icon in the notification area (system tray).
class NotifyIcon
{
public:
    virtual ~NotifyIcon() = default;

    /// Shows the icon with `icon` and the tooltip `tip`; false when it is already there.
    virtual bool add(const QIcon &icon, const QString &tip) = 0;
    /// Changes the added icon's tooltip; false without an added icon.
    virtual bool setTip(const QString &tip) = 0;
    /// Changes the added icon's picture; false without an added icon.
    virtual bool setIcon(const QIcon &icon) = 0;
    /// Takes the icon away, whatever its tip and picture now are; false without an added icon.
    virtual bool remove() = 0;
    /// Where clicks on the added icon go. Called from the event loop, never inside the host's
    /// call, so that a D-Bus host's call is answered before anything the click leads to runs.
    virtual void setClickHandler(std::function<void(TrayClick)> handler) = 0;

    /// True when a notification area exists to hold the icon.
    virtual bool isAvailable() const = 0;
    /// Shows a passing message beside the added icon (the icon's balloon). Returns at once and
    /// reports nothing: without an icon shown in a notification area nothing happens.
    virtual void showBalloon(const QString &title, const QString &text) = 0;
    /// The menu that a host drawing menus itself (a D-Bus tray) shows for the icon; not owned.
    /// Its items run from the event loop, after the host's call has been answered.
    virtual void setMenu(QMenu *menu) = 0;
    /// True while the host draws the menu itself, so the program must not pop up a second one.
    virtual bool hostDrawsMenu() const = 0;
    /// Calls `done` once: with true as soon as a notification area is there (at once when one
    /// is), with false when none has come within `graceMs`.
    virtual void whenAvailable(int graceMs, std::function<void(bool)> done) = 0;
};

} // namespace kestrova
