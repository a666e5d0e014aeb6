#pragma once

#include "core/SerialDate.h"
#include "platform/AlarmNotifier.h"

#include <QIcon>
#include <QObject>

#include <functional>

class QMenu;

namespace kestrova {

struct Services;
class CountdownModel;

/// What the program tells the desktop besides its window: the alarms' sound and notifications,
/// and the tray menu's Timers submenu. It speaks to the window through intent-named signals and
/// changes the timers through the model, so that the window only shows what it hears.
///
/// The selected timer's alarm notification keeps its Open and Reset (and the bus's snooze); every
/// other timer whose target comes gets its own, with Open, Snooze and Dismiss, and the sound once.
/// A timer's heads-up, the selected one's too, comes as a notification of its own, without sound,
/// which its alarm takes away.
class DesktopIntegration : public QObject
{
    Q_OBJECT
public:
    DesktopIntegration(Services &services, CountdownModel &model);
    ~DesktopIntegration() override;

    /// The picture the notifications carry: the window's icon.
    void setIcon(const QIcon &icon) { m_icon = icon; }
    /// Asked before Open or a Timers item selects a timer: while it answers true (the options
    /// dialog is open) the window only comes up.
    void setSelectionHeld(std::function<bool()> held) { m_selectionHeld = std::move(held); }

    /// The Timers submenu, which the window's tray menu carries after Open...
    QMenu *timersMenu() const { return m_timersMenu; }

    /// The selected timer's alarm is up for `target`: its sound and notification come, once
    /// per target also across restarts. True when they came.
    bool announceSelected(const QString &caption, const QString &alarmText, SerialDate target);
    /// The selected timer's alarm notification goes (the alarm is over or silenced).
    void withdrawSelected();

    /// The key of the one notification that lists the targets missed while the program was away.
    static constexpr int MissedKey = -1;
    /// The key of a timer's heads-up notification: this plus the timer's position.
    static constexpr int HeadsUpKeys = 100;

signals:
    /// The user asked for the main window: a click on a notification, Open, a Timers item.
    void showWindowRequested();
    /// The selected timer's notification's Reset: what the window's Reset button does.
    void alarmResetRequested();
    /// A notification's action or the Timers menu changed a stored timer or the selection.
    void timersChanged();
    /// An alarm was told to the desktop: the timer's position (-1 for a section outside the
    /// ten) and its alarm text.
    void alarmAnnounced(int timer, const QString &alarmText);

private:
    void timerDue(int position);
    void headsUpDue(int position, qint64 secondsLeft);
    void missedAtStart(const QList<int> &positions);
    void timerChanged(int position);
    void timerAction(int key, TimerAction action);
    /// The timer at `position` becomes the selected one, unless the selection is held, and the
    /// window comes up.
    void openTimer(int position);
    /// The notification's text where no server shows one: the tray's balloon.
    void balloon(const QString &title, const QString &text);
    void fillTimersMenu();

    Services &m_services;
    CountdownModel &m_model;
    QIcon m_icon;
    QMenu *m_timersMenu = nullptr;
    /// The timers the missed-at-start notification lists, while it shows.
    QList<int> m_missed;
    std::function<bool()> m_selectionHeld;
};

} // namespace kestrova
