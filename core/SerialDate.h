#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace kestrova {

/// A local wall-clock date and time as days since 30 December 1899 00:00:00,
/// the fraction being the time of day (OLE Automation date); whole seconds.
using SerialDate = double;

/// A moment in time: whole seconds since 1 January 1970 00:00:00 UTC. "Now"
/// is one, because a wall-clock reading cannot tell the two passes of a
/// repeated hour apart.
struct Instant
{
    qint64 secondsSinceEpoch = 0;

    friend constexpr auto operator<=>(const Instant &, const Instant &) = default;
};

/// The instant now by `clock`, to the second. Once for each second of readings it also asks the
/// clock whether the system's time zone has changed (Clock::zoneGeneration), so that local times
/// follow a new zone within a second.
Instant CurrentDateTime(const Clock &clock);

/// Reads M/D/YYYY (a year of exactly four digits, 0100 to 9999) with an
/// optional h:mm[:ss] [AM|PM]; nullopt for anything else.
std::optional<SerialDate> ParseDateText(const QString &text);
/// True exactly when ParseDateText accepts the text.
bool IsDateText(const QString &text);
/// The general date form: "1/1/2038", "12/13/2001 11:41:00 AM"; the year
/// always in four digits.
QString FormatDateText(SerialDate date);

/// The calendar day and time of day a serial date names, as written: no zone is asked, so a
/// time inside a skipped hour stays as it is. A year outside QDate's range gives an invalid day.
std::pair<QDate, QTime> WallClockOf(SerialDate date);

/// Real seconds from `from` to `to` (daylight-saving changes counted),
/// clamped to the signed 32-bit range. A wall-clock time inside a skipped
/// hour stands for the first moment after the gap, one inside a repeated
/// hour for its first occurrence (see InstantFromSerial).
qint32 SecondsBetween(Instant from, SerialDate to);
qint32 SecondsBetween(SerialDate from, SerialDate to);
qint32 SecondsBetween(Instant from, Instant to);
/// The wall-clock time that many real seconds later. From an instant,
/// SecondsBetween measures the same count back unless the result lies in the
/// second pass of a repeated hour, which as a wall-clock time means the first.
SerialDate AddSeconds(Instant from, qint64 seconds);
SerialDate AddSeconds(SerialDate date, qint64 seconds);
/// Calendar year of the date.
int YearOf(SerialDate date);

/// The instant a date-time names, rounded down to the whole second; an invalid
/// date-time gives 1 January 1970.
Instant InstantFromDateTime(const QDateTime &dateTime);
/// The local wall-clock time at an instant.
SerialDate SerialFromInstant(Instant instant);
/// The instant a local wall-clock time stands for: inside a repeated hour its
/// first occurrence, inside a skipped hour the first moment after the gap.
Instant InstantFromSerial(SerialDate date);

/// Conversions between serial dates and Qt's local date-times (whole seconds).
/// DateTimeFromSerial never gives an invalid date-time for a time inside a
/// skipped hour: it gives the first moment after the gap.
SerialDate SerialFromDateTime(const QDateTime &local);
QDateTime DateTimeFromSerial(SerialDate date);
/// Serial date of a calendar date and time of day.
SerialDate SerialFromParts(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace kestrova
