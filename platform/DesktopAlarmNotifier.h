#pragma once

#include "platform/AlarmNotifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class QDBusPendingCall;
class QDBusPendingCallWatcher;

namespace kestrova {

class NotifyIcon;

/// The alarm's notification through the desktop's notification service
/// (org.freedesktop.Notifications on the session bus): critical and without expiry, so that
/// servers keep it on screen until dismissed, naming the program's desktop entry, with its icon
/// (by name where the icon theme has it, as an image otherwise), and with "Reset" and "Snooze 5
/// min" actions where the server shows actions. A new alarm replaces the notification of the last
/// one, and withdrawAlarm() or the end of the program takes it away. Where no server answers, the
/// tray icon's balloon says it.
class DesktopAlarmNotifier final : public QObject, public AlarmNotifier
{
    Q_OBJECT
public:
    explicit DesktopAlarmNotifier(
        NotifyIcon &fallback, QDBusConnection bus = QDBusConnection::sessionBus());
    /// Withdraws the notification, also one still on its way, and waits (at most
    /// CloseAnswerMs) until the server has the withdrawals: at exit, messages not yet sent
    /// would be lost.
    ~DesktopAlarmNotifier() override;
    void notifyAlarm(const QString &title, const QString &text, const QIcon &icon) override;
    void withdrawAlarm() override;
    void setHandlers(std::function<void()> reset, std::function<void()> open) override;

    /// How long a server may take to say what it can do before the balloon is used instead.
    static constexpr int ServerAnswerMs = 3000;
    /// How long the end of the program waits for the server to take a notification away.
    static constexpr int CloseAnswerMs = 1000;
    /// The icon's name, as the installed launcher and icon theme carry it.
    static const QString IconName;

signals:
    /// The notification's "Snooze 5 min" action was chosen.
    void snoozeRequested();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    /// Sends the notification of alarm number `alarm`, unless a later alarm or a withdrawal
    /// came first.
    void send(quint64 alarm, const QString &title, const QString &text, const QIcon &icon,
        const QStringList &capabilities);
    void closeNotification(uint id);

    NotifyIcon &m_fallback;
    QDBusConnection m_bus;
    /// What each action does, by the action's key.
    QHash<QString, std::function<void()>> m_handlers;
    /// Counts the alarms and withdrawals: an answer that comes after a later one is stale, and
    /// so is one for an alarm withdrawn since.
    quint64 m_alarm = 0;
    /// The id of the notification now on the desktop, 0 for none: a new alarm replaces it.
    uint m_current = 0;
    /// The ids of our notifications still on screen; actions on others are not ours.
    QSet<uint> m_shown;
    /// Notify calls whose answer has not been handled yet.
    QSet<QDBusPendingCallWatcher *> m_notifying;
    /// CloseNotification calls not yet answered.
    QList<QDBusPendingCall> m_closing;
};

} // namespace kestrova
