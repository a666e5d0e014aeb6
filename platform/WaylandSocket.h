#pragma once

#include <QString>

namespace kestrova {

/// The compositor's socket for a WAYLAND_DISPLAY value, found as libwayland finds it: an
/// absolute path as it is, a name inside XDG_RUNTIME_DIR; empty when there is no Wayland
/// display.
QString waylandSocketPath(const QString &waylandDisplay, const QString &runtimeDir);

/// A connected, non-blocking, close-on-exec socket to the compositor listening on `path`, for
/// the caller to close; -1 when nothing accepts a connection there.
int connectWaylandSocket(const QString &path);

} // namespace kestrova
