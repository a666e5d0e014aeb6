#include "platform/DesktopAlarmNotifier.h"

#include "platform/NotifyIcon.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace kestrova {

namespace {

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// The installed launcher and icon carry this name; servers find both by it.
const QString ApplicationId = QStringLiteral("org.kestrova.Kestrova");
// The action a server runs when the notification itself is clicked.
const QString DefaultAction = QStringLiteral("default");
const QString ResetAction = QStringLiteral("reset");
const QString SnoozeAction = QStringLiteral("snooze");
constexpr uchar CriticalUrgency = 2;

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

} // namespace

DesktopAlarmNotifier::DesktopAlarmNotifier(ShellNotifyIcon &fallback, QDBusConnection bus)
    : m_fallback(fallback)
    , m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(NotificationsService, NotificationsPath, NotificationsInterface,
        QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    m_bus.connect(NotificationsService, NotificationsPath, NotificationsInterface,
        QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void DesktopAlarmNotifier::setHandlers(std::function<void()> reset, std::function<void()> open)
{
    m_reset = std::move(reset);
    m_open = std::move(open);
}

void DesktopAlarmNotifier::notifyAlarm(const QString &title, const QString &text)
{
    if (!m_bus.isConnected()) {
        m_fallback.showBalloon(title, text);
        return;
    }
    // Asked first and without waiting: a server that is slow to answer must not hold up the
    // alarm, and one that never answers leaves the balloon to say it.
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities")), ServerAnswerMs),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, title, text](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<QStringList> capabilities = *finished;
            if (capabilities.isError())
                m_fallback.showBalloon(title, text);
            else
                send(title, text, capabilities.value());
        });
}

void DesktopAlarmNotifier::send(
    const QString &title, const QString &text, const QStringList &capabilities)
{
    const bool markup = capabilities.contains(QStringLiteral("body-markup"));
    // Actions come in pairs of key and label; the default action's label is shown by few servers.
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions")))
        actions = {DefaultAction, QStringLiteral("Open"), ResetAction, QStringLiteral("Reset"),
            SnoozeAction, QStringLiteral("Snooze 5 min")};
    const QVariantMap hints {
        {QStringLiteral("desktop-entry"), ApplicationId},
        {QStringLiteral("urgency"), QVariant::fromValue(CriticalUrgency)},
    };
    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    notify << QStringLiteral("Kestrova") << 0u << ApplicationId << title
           << (markup ? escapedForMarkup(text) : text) << actions << hints << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, ServerAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, title, text](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> id = *finished;
            // A server that went away between the two calls: the balloon says it.
            if (id.isError())
                m_fallback.showBalloon(title, text);
            else
                m_shown.insert(id.value());
        });
}

void DesktopAlarmNotifier::actionInvoked(uint id, const QString &action)
{
    // Every program's notifications share the server; only our own actions count.
    if (!m_shown.contains(id))
        return;
    if (action == ResetAction && m_reset)
        m_reset();
    else if (action == DefaultAction && m_open)
        m_open();
    else if (action == SnoozeAction)
        emit snoozeRequested();
}

void DesktopAlarmNotifier::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    m_shown.remove(id);
}

} // namespace kestrova
