#pragma once

// A rule that brings a timer's target back after it has passed, in one small
// grammar that the store, the settings file, the command line and D-Bus share:
//
//   never                  the target does not come back (the default)
//   daily                  every day at the target's time
//   weekly                 every week on the target's weekday
//   weekly:fri             every week on the days listed (mon tue wed thu fri sat sun,
//   weekly:mon,wed         or the days' full English names), at the target's time
//   monthly                every month on the target's day; the 29th to 31st fall on the
//                          last day of a month too short for them
//   monthly-last           every month on its last day
//   yearly                 every year on the target's day; a Feb 29 target falls on Feb 28
//   yearly:feb28           in other years (the same as plain "yearly")
//   yearly:mar1            every year; a Feb 29 target falls on Mar 1 in other years
//   every:3d, every:2w     every N days or N weeks from the target (N from 1 to 999)
//
// Case and blanks around the words, the colon and the commas do not matter.
// The time of day is always the target's local wall-clock time, so a daily
// 9:00 stays 9:00 across a daylight-saving change.

#include "core/SerialDate.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kestrova {

struct RepeatRule
{
    enum class Frequency {
        Never,
        Daily,
        Weekly,
        Monthly,
        MonthlyLast,
        Yearly,
        EveryDays,
        EveryWeeks
    };
    /// Where a Feb 29 target falls in a year without one.
    enum class LeapDay { Feb28, Mar1 };

    Frequency frequency = Frequency::Never;
    /// Weekly: bit 0 for Monday to bit 6 for Sunday; none means the target's weekday.
    quint8 weekdays = 0;
    /// EveryDays and EveryWeeks: the N.
    int interval = 1;
    LeapDay leapDay = LeapDay::Feb28;

    bool repeats() const { return frequency != Frequency::Never; }

    friend bool operator==(const RepeatRule &, const RepeatRule &) = default;
};

/// The largest N of every:Nd and every:Nw.
inline constexpr int MaxRepeatInterval = 999;

/// The rule a text writes, or nullopt when the text is not in the grammar.
std::optional<RepeatRule> ParseRepeatRule(QStringView text);
/// The rule a stored or imported text writes; anything unreadable is Never, so
/// a damaged rule only stops the repeat.
RepeatRule RepeatRuleFromText(QStringView text);
/// The rule in the grammar, in its shortest form: what ParseRepeatRule reads back as the same rule.
QString FormatRepeatRule(const RepeatRule &rule);

/// The first occurrence of a repeating target that comes strictly after `after`.
/// The target itself is the first occurrence; each later one has the target's
/// wall-clock time of day, and is compared with `after` as the instant it names
/// (a time inside a skipped hour is the first moment after the gap, one inside
/// a repeated hour its first pass, so a repeated hour never rings twice).
/// For Never, and when no occurrence falls inside the calendar range, nullopt.
std::optional<SerialDate> NextOccurrence(const RepeatRule &rule, SerialDate target, Instant after);

} // namespace kestrova
