#include "ui/main/TrayIcon.h"

#include "platform/Handles.h"

#include <QWidget>

#include <algorithm>

namespace kestrova {

namespace {

constexpr quint32 IconNumber = 1;

} // namespace

std::array<char16_t, TipFieldLength> TrayIcon::TipField(const QString &text)
{
    std::array<char16_t, TipFieldLength> field;
    field.fill(u' ');
    // One place is kept for the NUL, so the text never fills the whole field. A character
    // outside the basic plane takes two places; the cut goes before it, never through it.
    qsizetype length = std::min<qsizetype>(text.size(), TipFieldLength - 1);
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    for (qsizetype i = 0; i < length; ++i)
        field[static_cast<size_t>(i)] = text.at(i).unicode();
    field[static_cast<size_t>(length)] = u'\0';
    return field;
}

NOTIFYICONDATA TrayIcon::temporaryRecord(quint32 flag) const
{
    NOTIFYICONDATA record; // all zeros, the tip included
    record.cbSize = NotifyIconDataSize;
    record.hWnd = Handles::ofWindow(m_window);
    record.uID = IconNumber;
    record.uFlags = flag;
    return record;
}

void TrayIcon::Add(const QString &text)
{
    m_kept = NOTIFYICONDATA {};
    m_kept.cbSize = NotifyIconDataSize;
    m_kept.hWnd = Handles::ofWindow(m_window);
    m_kept.uID = IconNumber;
    m_kept.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_kept.uCallbackMessage = WM_MOUSEMOVE;
    m_kept.hIcon = Handles::ofIcon(m_window->windowIcon());
    m_kept.szTip = TipField(text);
    m_shell.Shell_NotifyIconA(NIM_ADD, m_kept);
}

void TrayIcon::SetTip(const QString &text)
{
    NOTIFYICONDATA record = temporaryRecord(NIF_TIP);
    record.szTip = TipField(text);
    m_shell.Shell_NotifyIconA(NIM_MODIFY, record);
}

void TrayIcon::SetIcon(quint32 icon)
{
    NOTIFYICONDATA record = temporaryRecord(NIF_ICON);
    record.hIcon = icon;
    m_shell.Shell_NotifyIconA(NIM_MODIFY, record);
}

void TrayIcon::Remove()
{
    m_shell.Shell_NotifyIconA(NIM_DELETE, m_kept);
}

void TrayIcon::ShowBalloon(const QString &title, const QString &text)
{
    m_shell.showBalloon(title, text);
}

} // namespace kestrova
