#pragma once

namespace kestrova {

/// Tells which notification areas the session offers right now. Asked before any tray icon
/// exists, so it must not go through QSystemTrayIcon: the toolkit settles on one kind of tray
/// for the whole process at its first tray call, and a call made before the panel is up would
/// settle on none.
class TrayHostProbe
{
public:
    virtual ~TrayHostProbe() = default;
    /// A StatusNotifierItem watcher with a host on the session bus (drawn by the panel over D-Bus).
    virtual bool statusNotifierHost() const = 0;
    /// An X11 system tray (XEmbed) owns the tray selection of this display.
    virtual bool xembedTray() const = 0;
};

} // namespace kestrova
