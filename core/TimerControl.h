#pragma once

#include "core/SerialDate.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrova {

class SettingsStore;

/// The messages of a refused target and of a failed save: the options dialog's own, which
/// every other way of setting a target gives as well.
inline const QString InvalidDateMessage
    = QStringLiteral("Error with custom date, re-enter in the correct format.");
inline const QString DateOutOfRangeMessage
    = QStringLiteral("Error with custom date, maximum 68 years in the future.");
inline const QString SaveFailedMessage = QStringLiteral("Could not save the settings.");

/// A target asked for from outside the options dialog (the command-line tool, the control
/// interface, the notification's snooze), checked as the dialog's Apply checks the date box.
struct TargetCheck
{
    enum class Refusal { None, InvalidDate, OutOfRange };
    Refusal refusal = Refusal::None;
    /// The target when accepted.
    SerialDate date = 0;
    /// Where a time from now gave the target: the moment it ends, which `date` alone cannot
    /// name inside a repeated hour.
    std::optional<Instant> moment;

    bool accepted() const { return refusal == Refusal::None; }
    /// The dialog's message for the refusal; empty when accepted.
    QString message() const;
};

/// A text of the date box (a date or a duration from `now`), with the 68-year rule.
TargetCheck CheckTargetText(const QString &text, Instant now);
/// The moment `minutes` after `now`, with the 68-year rule.
TargetCheck CheckSnooze(qint64 minutes, Instant now);

/// The snooze the alarm's notification offers.
inline constexpr qint64 DefaultSnoozeMinutes = 5;

/// Stores `date` as the target of `section` in one write, as the dialog writes dates, with
/// `moment` beside it where a time from now gave it; false when the store could not be written.
bool SaveProfileTarget(SettingsStore &store, const QString &section, SerialDate date,
    std::optional<Instant> moment = std::nullopt);
/// Makes `section` the active profile, in one write; false when it could not be written.
bool SaveActiveProfile(SettingsStore &store, const QString &section);

/// What the command-line tool and the running copy's control interface do to the store: the
/// same checks and the same single writes, whoever asks.
class TimerCommands
{
public:
    struct Result
    {
        /// DialogOpen: the options dialog is open and holds the choice of the active timer.
        enum class Status { Done, InvalidDate, OutOfRange, BadTimer, SaveFailed, DialogOpen };
        Status status = Status::Done;
        /// Done: the stored date text (empty for a selection); otherwise the message to show.
        QString text;
        /// The profile section written.
        QString section;
        /// Done: the target stored.
        SerialDate date = 0;
        /// Done: the moment stored beside it, where a time from now gave the target.
        std::optional<Instant> moment = std::nullopt;

        bool done() const { return status == Status::Done; }
    };

    explicit TimerCommands(SettingsStore &store)
        : m_store(store)
    { }

    /// The section of the timer at `timer` (0 to 9), or the active one for -1; empty for
    /// anything else.
    QString sectionOf(int timer) const;
    /// Sets the target of a timer (-1: the active one) from a text of the date box.
    Result setTarget(const QString &when, int timer, Instant now);
    /// Sets the active timer's target to `minutes` after now.
    Result snooze(qint64 minutes, Instant now);
    /// Makes the timer at `timer` (0 to 9) the active one.
    Result select(int timer);

private:
    Result save(const QString &section, const TargetCheck &check);

    SettingsStore &m_store;
};

/// Said of a timer number outside 0 to 9.
QString BadTimerMessage(qint64 timer);

/// The ten profiles as one JSON array, one object each: "timer" (0 to 9), "caption",
/// "title", "target", "alarm_text", "interval" (seconds) and "active"; read as the window
/// reads a timer it counts, so that a caption reads as the window shows it.
QByteArray ProfileListJson(const SettingsStore &store);
/// The same as lines of text: position, "*" for the active one, target, caption and title,
/// separated by tabs; line breaks and tabs in the texts become blanks.
QByteArray ProfileListText(const SettingsStore &store);

} // namespace kestrova
