#pragma once

#include "platform/AlarmSignals.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>

namespace kestrova {

class ShellNotifyIcon;

/// The alarm's notification through the desktop's notification service
/// (org.freedesktop.Notifications on the session bus): critical, so that servers keep it on
/// screen until dismissed, naming the program's desktop entry and icon, with "Reset" and
/// "Snooze 5 min" actions where the server shows actions. Where no server answers, the tray icon's
/// balloon says it.
class DesktopAlarmNotifier final : public QObject, public AlarmNotifier
{
    Q_OBJECT
public:
    explicit DesktopAlarmNotifier(
        ShellNotifyIcon &fallback, QDBusConnection bus = QDBusConnection::sessionBus());
    void notifyAlarm(const QString &title, const QString &text) override;
    void setHandlers(std::function<void()> reset, std::function<void()> open) override;

    /// How long a server may take to say what it can do before the balloon is used instead.
    static constexpr int ServerAnswerMs = 3000;

signals:
    /// The notification's "Snooze 5 min" action was chosen.
    void snoozeRequested();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    void send(const QString &title, const QString &text, const QStringList &capabilities);

    ShellNotifyIcon &m_fallback;
    QDBusConnection m_bus;
    std::function<void()> m_reset;
    std::function<void()> m_open;
    /// The ids of our notifications still on screen; actions on others are not ours.
    QSet<uint> m_shown;
};

} // namespace kestrova
