#pragma once

#include <QString>

// The running copy's name, object and interface on the session bus; its errors are named in
// the table of refusals.
namespace kestrova::control {

inline const QString Service = QStringLiteral("org.kestrova.Kestrova");
inline const QString Path = QStringLiteral("/org/kestrova/Kestrova");
inline const QString Interface = QStringLiteral("org.kestrova.Kestrova");

} // namespace kestrova::control
