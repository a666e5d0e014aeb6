#include "platform/QtShellNotifyIcon.h"

#include "platform/Handles.h"
#include "platform/TrayHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

quint32 mouseMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context:
        return WM_RBUTTONUP;
    case QSystemTrayIcon::MiddleClick:
        return WM_MBUTTONUP;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return 0;
}

} // namespace

QtShellNotifyIcon::QtShellNotifyIcon(const TrayHostProbe &probe)
    : m_probe(probe)
{
    m_hostPoll.setParent(&m_context);
    QObject::connect(&m_hostPoll, &QTimer::timeout, &m_context, [this] { checkForHost(); });
}

QtShellNotifyIcon::~QtShellNotifyIcon()
{
    m_hostPoll.setParent(nullptr);
    destroyIcon();
}

bool QtShellNotifyIcon::Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record)
{
    switch (message) {
    case NIM_ADD:
        if (m_added)
            return false; // one icon only, as the shell refuses a second add of the same icon
        m_added = true;
        m_window = record.hWnd;
        m_id = record.uID;
        m_callbackMessage = (record.uFlags & NIF_MESSAGE) ? record.uCallbackMessage : 0;
        m_iconHandle = (record.uFlags & NIF_ICON) ? record.hIcon : 0;
        m_tip = (record.uFlags & NIF_TIP) ? record.tipText() : QString();
        m_pollingSinceMs = QDateTime::currentMSecsSinceEpoch();
        checkForHost();
        return true;
    case NIM_MODIFY:
        if (!m_added || record.hWnd != m_window || record.uID != m_id)
            return false;
        if (record.uFlags & NIF_MESSAGE)
            m_callbackMessage = record.uCallbackMessage;
        if (record.uFlags & NIF_ICON) {
            m_iconHandle = record.hIcon;
            if (m_icon)
                m_icon->setIcon(Handles::icon(m_iconHandle));
        }
        if (record.uFlags & NIF_TIP) {
            m_tip = record.tipText();
            applyToolTip();
        }
        return true;
    case NIM_DELETE:
        if (!m_added || record.hWnd != m_window || record.uID != m_id)
            return false;
        m_hostPoll.stop();
        destroyIcon();
        m_added = false;
        m_window = m_id = m_callbackMessage = m_iconHandle = 0;
        m_tip.clear();
        return true;
    default:
        return false;
    }
}

void QtShellNotifyIcon::checkForHost()
{
    if (!m_added || m_icon) {
        m_hostPoll.stop();
        return;
    }
    // Once the toolkit has chosen a kind of tray, only a host of that kind can show the icon.
    Kind found = Kind::Undecided;
    if (m_kind != Kind::XEmbed && m_probe.statusNotifierHost())
        found = Kind::StatusNotifier;
    else if (m_kind != Kind::StatusNotifier && m_probe.xembedTray())
        found = Kind::XEmbed;
    if (found != Kind::Undecided) {
        m_hostPoll.stop();
        createIcon(found);
        finishWaits(true);
        return;
    }
    const bool early = QDateTime::currentMSecsSinceEpoch() - m_pollingSinceMs < FastPollForMs;
    const int interval = early ? FastPollMs : SlowPollMs;
    if (!m_hostPoll.isActive() || m_hostPoll.interval() != interval)
        m_hostPoll.start(interval);
}

void QtShellNotifyIcon::createIcon(Kind kind)
{
    m_kind = kind;
    m_icon = new QSystemTrayIcon;
    if (m_iconHandle != 0)
        m_icon->setIcon(Handles::icon(m_iconHandle));
    applyToolTip();
    QObject::connect(m_icon, &QSystemTrayIcon::activated, &m_context,
        [this](QSystemTrayIcon::ActivationReason reason) { deliver(reason); });
    // A D-Bus host draws the menu it is given and never asks the program for one; an X11 tray
    // gets none, since the toolkit would pop a given menu up by itself beside the program's own.
    if (kind == Kind::StatusNotifier && m_menu) {
        m_exported = makeExportedMenu();
        m_icon->setContextMenu(m_exported);
    }
    m_icon->show();
}

void QtShellNotifyIcon::destroyIcon()
{
    // Clicks are posted, so no handler of this icon is running here and it can go at once.
    delete m_icon;
    m_icon = nullptr;
    delete m_exported;
    m_exported = nullptr;
}

QMenu *QtShellNotifyIcon::makeExportedMenu() const
{
    // A host's "clicked" reaches the toolkit inside the host's D-Bus call; the program's own items
    // (Exit ends the program, Configure opens a window) are triggered only after that call has
    // been answered.
    auto *exported = new QMenu;
    exported->setObjectName(m_menu->objectName());
    exported->setTitle(m_menu->title());
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *source : actions) {
        if (source->isSeparator()) {
            exported->addSeparator()->setObjectName(source->objectName());
            continue;
        }
        QAction *copy = exported->addAction(source->text());
        copy->setObjectName(source->objectName());
        copy->setEnabled(source->isEnabled());
        QObject::connect(
            copy, &QAction::triggered, source, &QAction::trigger, Qt::QueuedConnection);
    }
    return exported;
}

void QtShellNotifyIcon::applyToolTip()
{
    if (!m_icon)
        return;
    // The X11 tray shows a tooltip that looks like markup as rich text; the text is the user's,
    // so it is handed over as plain text made safe. A D-Bus host takes the title as plain text.
    // One unbroken line with its blanks kept, as the plain text would show.
    if (m_kind == Kind::XEmbed && !m_tip.isEmpty())
        m_icon->setToolTip(u"<p style=\"white-space:pre\">"_s + m_tip.toHtmlEscaped() + u"</p>"_s);
    else
        m_icon->setToolTip(m_tip);
}

bool QtShellNotifyIcon::isAvailable() const
{
    switch (m_kind) {
    case Kind::StatusNotifier:
        return m_probe.statusNotifierHost();
    case Kind::XEmbed:
        return m_probe.xembedTray();
    case Kind::Undecided:
        break;
    }
    return m_probe.statusNotifierHost() || m_probe.xembedTray();
}

void QtShellNotifyIcon::setMenu(QMenu *menu)
{
    m_menu = menu;
}

bool QtShellNotifyIcon::hostDrawsMenu() const
{
    return m_icon && m_exported;
}

void QtShellNotifyIcon::whenAvailable(int graceMs, std::function<void(bool)> done)
{
    if (m_icon || isAvailable()) {
        done(true);
        return;
    }
    m_waiters.append(std::move(done));
    QTimer::singleShot(graceMs, &m_context, [this] {
        if (!m_icon)
            finishWaits(false);
    });
}

void QtShellNotifyIcon::finishWaits(bool found)
{
    const QList<std::function<void(bool)>> waiters = std::exchange(m_waiters, {});
    for (const auto &done : waiters)
        done(found);
}

void QtShellNotifyIcon::showBalloon(const QString &title, const QString &text)
{
    // The balloon belongs to the icon: none before the add, after the delete or while the
    // icon still waits for a host.
    if (!m_added || !m_icon)
        return;
    m_icon->showMessage(title, text, m_icon->icon(), BalloonMs);
}

void QtShellNotifyIcon::deliver(int reason)
{
    const quint32 mouseMessage
        = mouseMessageFor(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QWidget *window = Handles::window(m_window);
    if (mouseMessage == 0 || m_callbackMessage == 0 || !window)
        return;
    QCoreApplication::postEvent(
        window, new NotifyIconCallbackEvent(m_callbackMessage, m_id, mouseMessage));
}

} // namespace kestrova
