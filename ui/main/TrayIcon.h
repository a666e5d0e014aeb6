#pragma once

#include "platform/NotifyIcon.h"

#include <QString>

class QWidget;

namespace kestrova {

/// The main window's one notification-area icon (number 1 on that window).
/// Every operation is one Shell_NotifyIconA call; no result is examined.
class TrayIcon
{
public:
    TrayIcon(ShellNotifyIcon &shell, QWidget *window)
        : m_shell(shell)
        , m_window(window)
    { }

    /// Fills the kept record (window, icon, tip `text`) and adds the icon.
    void Add(const QString &text);
    /// Sets the tooltip from a temporary record.
    void SetTip(const QString &text);
    /// Sets the picture `icon` (a handle from Handles::ofIcon) from a temporary record.
    void SetIcon(quint32 icon);
    /// Deletes the icon with the kept record exactly as Add left it.
    void Remove();
    /// A passing message from the icon: `title` over `text`.
    void ShowBalloon(const QString &title, const QString &text);

    /// The record that Add filled.
    const NOTIFYICONDATA &keptRecord() const { return m_kept; }

    /// The tip field for `text`: at most its first 63 characters, one NUL,
    /// then blanks up to the 64th character. A cut never splits a surrogate pair.
    static std::array<char16_t, TipFieldLength> TipField(const QString &text);

private:
    /// A record of zeros naming this icon, for one modification.
    NOTIFYICONDATA temporaryRecord(quint32 flag) const;

    ShellNotifyIcon &m_shell;
    QWidget *m_window;
    NOTIFYICONDATA m_kept;
};

} // namespace kestrova
