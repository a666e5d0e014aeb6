#include "platform/NotifyIcon.h"

#include "core/Windows1252.h"
#include "platform/Handles.h"
#include "platform/TrayHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

void putLittleEndian(
    std::array<std::uint8_t, NotifyIconDataSize> &bytes, std::size_t at, quint32 value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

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

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// The installed launcher and icon carry this name; servers find both by it.
const QString ApplicationId = QStringLiteral("org.kestrova.Kestrova");

/// A server that reads the body as markup would swallow "<" and mangle "&".
QString escapedForMarkup(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(
        NotificationsService, NotificationsPath, NotificationsInterface, method);
}

/// Asks the server what it can do, then sends the notification; both without waiting.
/// No server (no session bus, nobody owning the name) ends at the first answer.
void sendDesktopNotification(const QString &title, const QString &text)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [title, text](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<QStringList> capabilities = *finished;
            if (capabilities.isError())
                return;
            const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
            QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
            notify << QStringLiteral("Kestrova") << 0u << ApplicationId << title
                   << (markup ? escapedForMarkup(text) : text) << QStringList()
                   << QVariantMap {{QStringLiteral("desktop-entry"), ApplicationId}} << -1;
            // The id in the answer is of no use to us: the answer is dropped.
            QDBusConnection::sessionBus().send(notify);
        });
}

} // namespace

std::array<std::uint8_t, NotifyIconDataSize> NOTIFYICONDATA::toBytes() const
{
    std::array<std::uint8_t, NotifyIconDataSize> bytes {};
    const quint32 fields[] = {cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon};
    std::size_t at = 0;
    for (const quint32 field : fields) {
        putLittleEndian(bytes, at, field);
        at += 4;
    }
    for (const char16_t ch : szTip)
        bytes[at++] = EncodeWindows1252(ch);
    return bytes;
}

QString NOTIFYICONDATA::tipText() const
{
    qsizetype length = 0;
    while (length < TipFieldLength && szTip[static_cast<std::size_t>(length)] != u'\0')
        ++length;
    return QString(reinterpret_cast<const QChar *>(szTip.data()), length);
}

QEvent::Type NotifyIconCallbackEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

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
        QObject::connect(copy, &QAction::triggered, source, &QAction::trigger, Qt::QueuedConnection);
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
    // The balloon belongs to the icon: none before the add or after the delete. The
    // notification service does not need the tray, so a missing tray host is no reason.
    if (!m_added)
        return;
    sendDesktopNotification(title, text);
}

void QtShellNotifyIcon::deliver(int reason)
{
    const quint32 mouseMessage
        = mouseMessageFor(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QWidget *window = Handles::window(m_window);
    if (mouseMessage == 0 || m_callbackMessage == 0 || !window)
        return;
    QCoreApplication::postEvent(window, new NotifyIconCallbackEvent(m_callbackMessage, m_id, mouseMessage));
}

} // namespace kestrova
