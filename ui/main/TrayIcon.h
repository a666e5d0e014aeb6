#pragma once

#include "platform/NotifyIcon.h"

#include <QString>

class QIcon;
class QWidget;

namespace kestrova {

/// The main window's one notification-area icon. It holds the tooltip's rule (tipText); each
/// operation is otherwise one call of the notification area, and no result is examined.
class TrayIcon
{
public:
    TrayIcon(NotifyIcon &area, QWidget *window)
        : m_area(area)
        , m_window(window)
    { }

    /// Adds the icon with the window's icon and the tooltip `text`.
    void Add(const QString &text);
    /// Sets the tooltip.
    void SetTip(const QString &text);
    /// Sets the picture.
    void SetIcon(const QIcon &icon);
    /// Takes the icon away.
    void Remove();

    /// The longest tooltip, in UTF-16 units.
    static constexpr qsizetype tipLength = 63;
    /// The tooltip for `text`: up to a NUL in it, and at most its first 63 characters.
    /// A cut never splits a surrogate pair.
    static QString tipText(const QString &text);

private:
    NotifyIcon &m_area;
    QWidget *m_window;
};

} // namespace kestrova
