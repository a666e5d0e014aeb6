#pragma once

#include "core/RemainingTime.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"

#include <QByteArray>
#include <QString>

namespace kestrova {

/// What the window would show of a profile at one moment, for scripts and status bars.
struct CountdownReport
{
    QString caption; ///< the window's caption (TitlebarText)
    QString title; ///< the text above the timer (TitleText)
    QString target; ///< the target date as the program counts to it
    qint32 remainingSeconds; ///< real seconds to the target, negative once passed
    TimerTexts texts; ///< the four forms, days down to seconds only
    int trayTextIndex; ///< the form the tray tooltip shows, AlarmTextIndex once due
    QString alarmText;
    bool alarmDue;
};

/// The report of the profile at `now`, read with one look at the clock.
CountdownReport MakeCountdownReport(const ActiveSettingsRecord &settings, Instant now);

/// Forms as the command line numbers them: 1 (days) to 4 (seconds only); 0 picks the form the
/// tray tooltip would show.
inline constexpr int TrayForm = 0;
inline constexpr int LargestForm = 4;

/// `text` on one line: every line break (CR, LF, NEL, vertical tab, form feed, and the line and
/// paragraph separators) becomes a blank.
QString OneLine(QString text);

/// The text of one form, or the alarm text once the alarm is due. Line breaks in the stored
/// texts become blanks: a status bar reads one line per update.
QString ReportText(const CountdownReport &report, int form);

/// One JSON object on one line, without the line's end: everything the report holds.
QByteArray ReportJson(const CountdownReport &report, int form);

/// One JSON object on one line, without the line's end, in the shape status bars such as
/// waybar read from a custom module: "text", "tooltip" and "class" ("alarm" once due,
/// "counting" before).
QByteArray StatusBarJson(const CountdownReport &report, int form);

} // namespace kestrova
