#pragma once

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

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
    /// Shows a passing message for the added icon (the icon's balloon) through the
    /// desktop's notification service. Returns at once and reports nothing: without
    /// an added icon or without a service nothing happens.
    virtual void showBalloon(const QString &title, const QString &text) = 0;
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

/// One QSystemTrayIcon behind the Shell_NotifyIconA calls. Clicks come back
/// as NotifyIconCallbackEvent: left release 514, double-click 515, right release 517.
class QtShellNotifyIcon final : public ShellNotifyIcon
{
public:
    QtShellNotifyIcon();
    ~QtShellNotifyIcon() override;
    bool Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record) override;
    bool isAvailable() const override;
    /// Sent to org.freedesktop.Notifications on the session bus, not through
    /// QSystemTrayIcon::showMessage: with an XEmbed tray that draws a balloon of its
    /// own, and the desktop's notification service never hears of it.
    void showBalloon(const QString &title, const QString &text) override;

    /// Delivers a QSystemTrayIcon::ActivationReason to the record's window as its callback.
    void deliver(int reason);
    /// The tray icon while one is added, else null; for inspection.
    const QSystemTrayIcon *trayIcon() const { return m_icon; }

private:
    QSystemTrayIcon *m_icon = nullptr;
    /// Deleted icons that may still be on the call stack; see NIM_DELETE.
    QList<QPointer<QSystemTrayIcon>> m_retired;
    /// How many callbacks deliver() is running, nested.
    int m_delivering = 0;
    quint32 m_window = 0;
    quint32 m_id = 0;
    quint32 m_callbackMessage = 0;
};

} // namespace kestrova
