#pragma once

// The alarm's notification on the desktop. The desktop implementation lives beside this
// file; tests put a fake in its place.

#include <QList>
#include <QString>

#include <functional>

class QIcon;

namespace kestrova {

/// What a timer's own notification offers.
enum class TimerAction {
    Open, ///< the timer becomes the selected one and the window comes up; also a click on it
    Snooze, ///< the timer rings again a few minutes on; its target stays
    Dismiss, ///< the alarm is over
};

/// The alarm's notification on the desktop, which stays until the user dismisses it and can
/// act on the program.
class AlarmNotifier
{
public:
    virtual ~AlarmNotifier() = default;
    /// Announces that the target is reached: `title` over `text`, with the program's `icon`.
    /// It replaces the notification of an earlier alarm that is still shown. Returns at once
    /// and reports nothing; where the desktop has no notification service the tray icon's
    /// balloon says it.
    virtual void notifyAlarm(const QString &title, const QString &text, const QIcon &icon) = 0;
    /// Takes the alarm's notification off the desktop, also one still on its way there: the
    /// alarm has been cleared or the program ends. Nothing happens when none is shown; a
    /// balloon stays as it is.
    virtual void withdrawAlarm() = 0;
    /// What the notification's "Reset" action and a click on the notification itself do.
    /// Both run from the event loop; empty functions make them do nothing.
    virtual void setHandlers(std::function<void()> reset, std::function<void()> open) = 0;

    /// Announces the alarm of a timer other than the selected one, under `key` (the timer's
    /// position, or any other number for a notification of several): `title` over `text` with
    /// `actions`. It replaces the notification under the same key; the selected timer's stays.
    /// Without a notification service the tray icon's balloon says it.
    virtual void notifyTimer(int key, const QString &title, const QString &text, const QIcon &icon,
        const QList<TimerAction> &actions)
        = 0;
    /// Takes the notification under `key` off the desktop; nothing happens when none is shown.
    virtual void withdrawTimer(int key) = 0;
    /// What an action on a notification under a key does; run from the event loop.
    virtual void setTimerHandler(std::function<void(int key, TimerAction action)> handler) = 0;
};

} // namespace kestrova
