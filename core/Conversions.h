#pragma once

#include <QString>

#include <optional>

namespace kestrova {

/// A decimal number ("." as the decimal point, blanks around ignored) rounded
/// down (floor), as stored "UpdateTime" values are read; nullopt when the text
/// is not a number or the result leaves the signed 32-bit range.
std::optional<qint32> FloorToInt32(const QString &text);

/// A stored "Startup" value as a signed 16-bit integer; nullopt when the text
/// is not a number or lies outside that range.
std::optional<qint16> ToInt16(const QString &text);

/// The text without blanks (U+0020 only) at either end; tabs and other
/// white space stay, as they are part of what was typed or stored.
QStringView TrimBlanks(QStringView text);

/// The decimal form of a double without a leading blank or trailing zeros:
/// 1 -> "1", 1.5 -> "1.5", 0 -> "0".
QString NumberText(double value);

} // namespace kestrova
