#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

class QMenu;
class QSystemTrayIcon;

namespace kestrova {

inline constexpr quint32 NIM_ADD = 0;
inline constexpr quint32 NIM_MODIFY = 1;
inline constexpr quint32 NIM_DELETE = 2;
inline constexpr quint32 NIF_MESSAGE = 1;
inline constexpr quint32 NIF_ICON = 2;
inline constexpr quint32 NIF_TIP = 4;

inline constexpr quint32 WM_MOUSEMOVE = 512;
inline constexpr quint32 WM_LBUTTONDOWN = 513;
inline constexpr quint32 WM_LBUTTONUP = 514;
inline constexpr quint32 WM_LBUTTONDBLCLK = 515;
inline constexpr quint32 WM_RBUTTONDOWN = 516;
inline constexpr quint32 WM_RBUTTONUP = 517;
inline constexpr quint32 WM_RBUTTONDBLCLK = 518;
inline constexpr quint32 WM_MBUTTONUP = 520;

inline constexpr int NotifyIconDataSize = 88;
inline constexpr int TipFieldLength = 64;

/// The notification-icon record as the program holds it: the tip is a fixed
/// field of 64 wide characters.
struct NOTIFYICONDATA
{
    quint32 cbSize = 0;
    quint32 hWnd = 0;
    quint32 uID = 0;
    quint32 uFlags = 0;
    quint32 uCallbackMessage = 0;
    quint32 hIcon = 0;
    std::array<char16_t, TipFieldLength> szTip {};

    /// The 88-byte single-byte form: integers little-endian, the tip one byte
    /// per character (Windows-1252; characters it lacks become '?').
    std::array<std::uint8_t, NotifyIconDataSize> toBytes() const;
    /// The tip text up to its NUL.
    QString tipText() const;
};

/// The notification area: Shell_NotifyIconA's add, modify and delete.
class ShellNotifyIcon
{
public:
    virtual ~ShellNotifyIcon() = default;
    /// Applies `message` (NIM_ADD, NIM_MODIFY, NIM_DELETE) with `record`.
    virtual bool Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record) = 0;
    /// True when a notification area exists to hold the icon.
    virtual bool isAvailable() const = 0;
    /// Shows a passing message beside the added icon (the icon's balloon). Returns at once and
    /// reports nothing: without an icon shown in a notification area nothing happens.
    virtual void showBalloon(const QString &title, const QString &text) = 0;
    /// The menu that a host drawing menus itself (a D-Bus tray) shows for the icon; not owned.
    /// Its items run from the event loop, after the host's call has been answered.
    virtual void setMenu(QMenu *menu) = 0;
    /// True while the host draws the menu itself, so the program must not pop up a second one.
    virtual bool hostDrawsMenu() const = 0;
    /// Calls `done` once: with true as soon as a notification area is there (at once when one
    /// is), with false when none has come within `graceMs`.
    virtual void whenAvailable(int graceMs, std::function<void(bool)> done) = 0;
};

/// Mouse actions on the icon reach the record's window as this event, carrying
/// the record's callback message, the icon number and the mouse message number.
class NotifyIconCallbackEvent : public QEvent
{
public:
    static QEvent::Type eventType();
    NotifyIconCallbackEvent(quint32 message, quint32 wParam, quint32 lParam)
        : QEvent(eventType())
        , message(message)
        , wParam(wParam)
        , lParam(lParam)
    { }
    const quint32 message;
    const quint32 wParam;
    const quint32 lParam;
};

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
