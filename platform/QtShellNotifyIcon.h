#pragma once

#include "platform/NotifyIcon.h"

#include <QList>
#include <QObject>
#include <QTimer>

class QSystemTrayIcon;

namespace kestrova {

class TrayHostProbe;

/// One QSystemTrayIcon behind the Shell_NotifyIconA calls. Clicks come back
/// as NotifyIconCallbackEvent, posted to the record's window: left release 514,
/// double-click 515, right release 517.
///
/// The icon is made only once the session has a notification area: the toolkit picks its kind of
/// tray (D-Bus or X11) once per process, at the first tray icon, so an icon made before a late
/// panel is up would never reach that panel. An added icon therefore waits, polling the session,
/// until a host appears.
class QtShellNotifyIcon final : public ShellNotifyIcon
{
public:
    explicit QtShellNotifyIcon(const TrayHostProbe &probe);
    ~QtShellNotifyIcon() override;
    bool Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record) override;
    bool isAvailable() const override;
    /// QSystemTrayIcon::showMessage: with an XEmbed tray the toolkit draws the balloon itself.
    /// The alarm uses it only where no notification service answers (DesktopAlarmNotifier).
    void showBalloon(const QString &title, const QString &text) override;
    void setMenu(QMenu *menu) override;
    bool hostDrawsMenu() const override;
    void whenAvailable(int graceMs, std::function<void(bool)> done) override;

    /// Posts a QSystemTrayIcon::ActivationReason to the record's window as its callback. Posted,
    /// never sent: a D-Bus host's call is answered before anything the click leads to runs.
    void deliver(int reason);
    /// Looks for a host now and makes the waiting icon when there is one; the poll calls this.
    void checkForHost();
    /// The tray icon while one is shown, else null; for inspection.
    const QSystemTrayIcon *trayIcon() const { return m_icon; }
    /// The copy of the menu given to a D-Bus host while one draws it, else null; for inspection.
    QMenu *exportedMenu() const { return m_exported; }

    /// How often an added icon looks for a host: often at first, when a panel starting with the
    /// same login is likely to come, then seldom, for a panel started by hand much later.
    static constexpr int FastPollMs = 250;
    static constexpr int SlowPollMs = 2000;
    static constexpr int FastPollForMs = 15000;
    /// How long a balloon stays.
    static constexpr int BalloonMs = 10000;

private:
    enum class Kind { Undecided, StatusNotifier, XEmbed };

    void createIcon(Kind kind);
    void destroyIcon();
    void applyToolTip();
    QMenu *makeExportedMenu() const;
    void finishWaits(bool found);

    const TrayHostProbe &m_probe;
    /// Owns the timers and is the context of deferred calls, which die with it.
    QObject m_context;
    QTimer m_hostPoll;
    qint64 m_pollingSinceMs = 0;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_exported = nullptr;
    /// The toolkit keeps the kind it chose for the whole process; so do we.
    Kind m_kind = Kind::Undecided;
    QList<std::function<void(bool)>> m_waiters;

    // The added icon, as the records left it; kept while it waits for a host.
    bool m_added = false;
    quint32 m_window = 0;
    quint32 m_id = 0;
    quint32 m_callbackMessage = 0;
    quint32 m_iconHandle = 0;
    QString m_tip;
};

} // namespace kestrova
