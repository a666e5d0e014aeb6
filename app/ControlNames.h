#pragma once

#include <QString>

// The running copy's name, object and interface on the session bus, and its errors.
namespace kestrova::control {

inline const QString Service = QStringLiteral("org.kestrova.Kestrova");
inline const QString Path = QStringLiteral("/org/kestrova/Kestrova");
inline const QString Interface = QStringLiteral("org.kestrova.Kestrova");
inline const QString InvalidDateError = QStringLiteral("org.kestrova.Kestrova.Error.InvalidDate");
inline const QString DateOutOfRangeError
    = QStringLiteral("org.kestrova.Kestrova.Error.DateOutOfRange");
/// A timer number outside 0 to 9, or -1 where "the active one" is not meant.
inline const QString InvalidTimerError = QStringLiteral("org.kestrova.Kestrova.Error.InvalidTimer");
/// The store could not be written; nothing changed.
inline const QString SaveFailedError = QStringLiteral("org.kestrova.Kestrova.Error.SaveFailed");
/// The options dialog is open: the active timer is chosen there until it closes.
inline const QString DialogOpenError = QStringLiteral("org.kestrova.Kestrova.Error.DialogOpen");
/// The window is not there yet, or no longer.
inline const QString NotReadyError = QStringLiteral("org.kestrova.Kestrova.Error.NotReady");

} // namespace kestrova::control
