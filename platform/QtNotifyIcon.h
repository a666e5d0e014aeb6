#pragma once

#include "platform/NotifyIcon.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

namespace kestrova {

class TrayHostProbe;

/// One QSystemTrayIcon behind the tray operations. Its activations come back to the click
/// handler as TrayClick values, queued: a D-Bus host's call is answered before they run.
///
/// The icon is made only once the session has a notification area: the toolkit picks its kind of
/// tray (D-Bus or X11) once per process, at the first tray icon, so an icon made before a late
/// panel is up would never reach that panel. An added icon therefore waits, polling the session,
/// until a host appears.
class QtNotifyIcon final : public QObject, public NotifyIcon
{
public:
    explicit QtNotifyIcon(const TrayHostProbe &probe);
    ~QtNotifyIcon() override;
    bool add(const QIcon &icon, const QString &tip) override;
    bool setTip(const QString &tip) override;
    bool setIcon(const QIcon &icon) override;
    bool remove() override;
    void setClickHandler(std::function<void(TrayClick)> handler) override;
    bool isAvailable() const override;
    /// QSystemTrayIcon::showMessage: with an XEmbed tray the toolkit draws the balloon itself.
    /// The alarm uses it only where no notification service answers (DesktopAlarmNotifier).
    void showBalloon(const QString &title, const QString &text) override;
    void setMenu(QMenu *menu) override;
    bool hostDrawsMenu() const override;
    void whenAvailable(int graceMs, std::function<void(bool)> done) override;

    /// Looks for a host now and makes the waiting icon when there is one; the poll calls this.
    void checkForHost();
    /// The tray icon while one is shown, else null; for inspection.
    QSystemTrayIcon *trayIcon() const { return m_icon; }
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

    /// The toolkit's report of a click: queued for the handler as what it means.
    void activated(QSystemTrayIcon::ActivationReason reason);
    void createIcon(Kind kind);
    void destroyIcon();
    void applyToolTip();
    QMenu *makeExportedMenu() const;
    void finishWaits(bool found);

    const TrayHostProbe &m_probe;
    QTimer m_hostPoll;
    qint64 m_pollingSinceMs = 0;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_exported = nullptr;
    /// The toolkit keeps the kind it chose for the whole process; so do we.
    Kind m_kind = Kind::Undecided;
    QList<std::function<void(bool)>> m_waiters;
    std::function<void(TrayClick)> m_onClick;

    // The added icon; kept while it waits for a host.
    bool m_added = false;
    QIcon m_picture;
    QString m_tip;
};

} // namespace kestrova
