#pragma once

#include "core/SerialDate.h"

#include <QString>

#include <array>

namespace kestrova {

/// The remaining time broken into whole units; no field is ever negative.
struct RemainingTime
{
    qint32 TotalSeconds = 0;
    qint32 Days = 0;
    qint32 Hours = 0;
    qint32 Minutes = 0;
    qint32 Seconds = 0;
    qint32 TotalHours = 0;
    qint32 TotalMinutes = 0;

    friend bool operator==(const RemainingTime &, const RemainingTime &) = default;
};

/// The four forms of the remaining time shown in the main window.
using TimerTexts = std::array<QString, 4>;

/// Selects the alarm text in SelectTrayText.
inline constexpr int AlarmTextIndex = 4;

/// `now` is a reading of the clock (CurrentDateTime(clock)); only the wall-clock
/// target goes through the local zone.
RemainingTime ComputeRemainingTime(Instant now, SerialDate targetDate);
/// The same to a target that is an instant already (see TargetInstant).
RemainingTime ComputeRemainingTime(Instant now, Instant target);
TimerTexts FormatTimerTexts(const RemainingTime &remaining);

/// Whether FormatTimerTexts writes the count in the installed translation's words rather than
/// the written English ones. Off unless a translation is installed: scripts' JSON and the
/// English count keep their exact form, and the English path makes no temporary strings.
void UseTranslatedCountWords(bool translated);
bool CountWordsTranslated();
/// 0 to 3 select a timer text, 4 the alarm text.
int SelectTrayTextIndex(const RemainingTime &remaining);
const QString &SelectTrayText(int trayTextIndex, const TimerTexts &texts, const QString &alarmText);
bool IsTargetReached(Instant now, SerialDate targetDate);
bool IsTargetReached(Instant now, Instant target);

} // namespace kestrova
