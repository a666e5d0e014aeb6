#pragma once

#include <QEvent>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QMenu;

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

} // namespace kestrova
