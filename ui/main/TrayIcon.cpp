#include "ui/main/TrayIcon.h"

#include <QIcon>
#include <QWidget>

#include <algorithm>

namespace kestrova {

QString TrayIcon::tipText(const QString &text)
{
    // A NUL ends the tip, as it ends the text everywhere the tooltip is shown. A character
    // outside the basic plane takes two places; the cut goes before it, never through it.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype available = nul < 0 ? text.size() : nul;
    qsizetype length = std::min(available, tipLength);
    if (length < available && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

void TrayIcon::Add(const QString &text)
{
    m_area.add(m_window->windowIcon(), tipText(text));
}

void TrayIcon::SetTip(const QString &text)
{
    m_area.setTip(tipText(text));
}

void TrayIcon::SetIcon(const QIcon &icon)
{
    m_area.setIcon(icon);
}

void TrayIcon::Remove()
{
    m_area.remove();
}

} // namespace kestrova
