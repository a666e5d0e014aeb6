#include "platform/QtNotifyIcon.h"

#include "platform/TrayHostProbe.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

#include <optional>

using namespace Qt::StringLiterals;

namespace kestrova {

QtNotifyIcon::QtNotifyIcon(const TrayHostProbe &probe)
    : m_probe(probe)
{
    connect(&m_hostPoll, &QTimer::timeout, this, &QtNotifyIcon::checkForHost);
}

QtNotifyIcon::~QtNotifyIcon()
{
    destroyIcon();
}

bool QtNotifyIcon::add(const QIcon &icon, const QString &tip)
{
    if (m_added)
        return false; // one icon only
    m_added = true;
    m_picture = icon;
    m_tip = tip;
    m_pollingSinceMs = QDateTime::currentMSecsSinceEpoch();
    checkForHost();
    return true;
}

bool QtNotifyIcon::setTip(const QString &tip)
{
    if (!m_added)
        return false;
    m_tip = tip;
    applyToolTip();
    return true;
}

bool QtNotifyIcon::setIcon(const QIcon &icon)
{
    if (!m_added)
        return false;
    m_picture = icon;
    if (m_icon)
        m_icon->setIcon(m_picture);
    return true;
}

bool QtNotifyIcon::remove()
{
    if (!m_added)
        return false;
    m_hostPoll.stop();
    destroyIcon();
    m_added = false;
    m_picture = QIcon();
    m_tip.clear();
    return true;
}

void QtNotifyIcon::setClickHandler(std::function<void(TrayClick)> handler)
{
    m_onClick = std::move(handler);
}

void QtNotifyIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    // Presses, the middle button and whatever else the toolkit may report mean nothing.
    std::optional<TrayClick> click;
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        click = TrayClick::Left;
        break;
    case QSystemTrayIcon::DoubleClick:
        click = TrayClick::Double;
        break;
    case QSystemTrayIcon::Context:
        click = TrayClick::Right;
        break;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
    if (!click)
        return;
    // A D-Bus host's click arrives inside its call; the handler runs once that call is answered.
    // A click still queued when the icon goes is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, click = *click] {
            if (m_added && m_onClick)
                m_onClick(click);
        },
        Qt::QueuedConnection);
}

void QtNotifyIcon::checkForHost()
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

void QtNotifyIcon::createIcon(Kind kind)
{
    m_kind = kind;
    m_icon = new QSystemTrayIcon;
    m_icon->setIcon(m_picture);
    applyToolTip();
    connect(m_icon, &QSystemTrayIcon::activated, this, &QtNotifyIcon::activated);
    // A D-Bus host draws the menu it is given and never asks the program for one; an X11 tray
    // gets none, since the toolkit would pop a given menu up by itself beside the program's own.
    if (kind == Kind::StatusNotifier && m_menu) {
        m_exported = makeExportedMenu();
        m_icon->setContextMenu(m_exported);
    }
    m_icon->show();
}

void QtNotifyIcon::destroyIcon()
{
    // Clicks are posted, so no handler of this icon is running here and it can go at once.
    delete m_icon;
    m_icon = nullptr;
    delete m_exported;
    m_exported = nullptr;
}

QMenu *QtNotifyIcon::makeExportedMenu() const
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

void QtNotifyIcon::applyToolTip()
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

bool QtNotifyIcon::isAvailable() const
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

void QtNotifyIcon::setMenu(QMenu *menu)
{
    m_menu = menu;
}

bool QtNotifyIcon::hostDrawsMenu() const
{
    return m_icon && m_exported;
}

void QtNotifyIcon::whenAvailable(int graceMs, std::function<void(bool)> done)
{
    if (m_icon || isAvailable()) {
        done(true);
        return;
    }
    m_waiters.append(std::move(done));
    QTimer::singleShot(graceMs, this, [this] {
        if (!m_icon)
            finishWaits(false);
    });
}

void QtNotifyIcon::finishWaits(bool found)
{
    const QList<std::function<void(bool)>> waiters = std::exchange(m_waiters, {});
    for (const auto &done : waiters)
        done(found);
}

void QtNotifyIcon::showBalloon(const QString &title, const QString &text)
{
    // The balloon belongs to the icon: none before the add, after the delete or while the
    // icon still waits for a host.
    if (!m_added || !m_icon)
        return;
    m_icon->showMessage(title, text, m_icon->icon(), BalloonMs);
}

} // namespace kestrova
