#pragma once

#include "core/SerialDate.h"

#include <QString>

#include <optional>

namespace kestrova {

/// The longest span a duration text counts up to; anything longer reads as this much, which
/// is far past the 68-year limit, so a huge number is refused as too far ahead rather than
/// wrapping around into the past.
inline constexpr qint64 LongestDurationSeconds = qint64(200) * 366 * 24 * 60 * 60;

/// Reads a span of time from now, in seconds:
/// - units after numbers, "25m", "1h30m", "2h 5m 10s", "90s", "3d", "+1d 2h" (d, h, m, s in
///   any case);
/// - the same with words, optionally after "in": "25 min", "2 hours", "in 1 day 3 hours";
/// - "+H:MM" and "+H:MM:SS", where the plus tells them from a time of day.
/// Each unit at most once; blanks (U+0020) around and between the parts; digits 0 to 9 only.
/// nullopt for anything else. A sum beyond LongestDurationSeconds gives that.
std::optional<qint64> ParseDurationText(const QString &text);

/// The target a text of the date box names: a date in the user's form or the written one
/// (DateForm::parse), or a duration
/// (ParseDurationText) counted from `now` to a local wall-clock time; nullopt for neither.
std::optional<SerialDate> ParseTargetText(const QString &text, Instant now);

} // namespace kestrova
