#include "platform/DesktopAlarmNotifier.h"

#include "platform/NotifyIcon.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QIcon>
#include <QImage>
#include <QVariantMap>

namespace kestrova {

const QString DesktopAlarmNotifier::IconName = QStringLiteral("org.kestrova.Kestrova");

namespace {

const QString NotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString NotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// The installed launcher carries this name; servers find the program's name and icon by it.
const QString ApplicationId = QStringLiteral("org.kestrova.Kestrova");
// The action a server runs when the notification itself is clicked.
const QString DefaultAction = QStringLiteral("default");
const QString ResetAction = QStringLiteral("reset");
const QString SnoozeAction = QStringLiteral("snooze");
const QString DismissAction = QStringLiteral("dismiss");
constexpr uchar CriticalUrgency = 2;
// No expiry: the alarm stays until the user dismisses it. (-1 would leave it to the server,
// and some drop even critical notifications after a few seconds.)
constexpr int NeverExpires = 0;
// The size servers show a notification's image at; a smaller icon is sent as it is.
constexpr int ImageSize = 64;

/// The notification's actions where the server shows actions, in the order shown: the key
/// that comes back in ActionInvoked, and the button's label. Few servers show the default
/// action's label: a click on the notification runs it.
struct ActionRow
{
    const QString &key;
    /// Translated as the notification goes out.
    const char *label;
};
const ActionRow Actions[] = {
    {DefaultAction, QT_TRANSLATE_NOOP("kestrova::DesktopAlarmNotifier", "Open")},
    {ResetAction, QT_TRANSLATE_NOOP("kestrova::DesktopAlarmNotifier", "Reset")},
    {SnoozeAction, QT_TRANSLATE_NOOP("kestrova::DesktopAlarmNotifier", "Snooze 5 min")},
};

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

/// The "image-data" hint: width, height, row stride, alpha, bits per sample, channels and the
/// pixels as RGBA bytes.
QVariant imageData(const QIcon &icon)
{
    const QImage image = icon.pixmap(QSize(ImageSize, ImageSize))
                             .toImage()
                             .convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    QDBusArgument argument;
    argument.beginStructure();
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    argument.endStructure();
    return QVariant::fromValue(argument);
}

} // namespace

DesktopAlarmNotifier::DesktopAlarmNotifier(NotifyIcon &fallback, QDBusConnection bus)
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

DesktopAlarmNotifier::~DesktopAlarmNotifier()
{
    withdrawAlarm();
    for (int key : m_timerNotes.keys())
        withdrawTimer(key);
    // A notification sent just before the end would otherwise come up after it. Waiting runs
    // a watcher's handler at once, which would take the watcher out of the set being walked
    // and close the notification a second time: the answers are handled here alone.
    const QSet<QDBusPendingCallWatcher *> notifying = std::exchange(m_notifying, {});
    for (QDBusPendingCallWatcher *notify : notifying)
        disconnect(notify, nullptr, this, nullptr);
    for (QDBusPendingCallWatcher *notify : notifying) {
        notify->waitForFinished();
        const QDBusPendingReply<uint> id = *notify;
        if (id.isValid())
            closeNotification(id.value());
    }
    for (QDBusPendingCall &call : m_closing)
        call.waitForFinished();
}

void DesktopAlarmNotifier::setHandlers(std::function<void()> reset, std::function<void()> open)
{
    m_handlers = {{ResetAction, std::move(reset)}, {DefaultAction, std::move(open)}};
}

void DesktopAlarmNotifier::notifyAlarm(const QString &title, const QString &text, const QIcon &icon)
{
    const quint64 alarm = ++m_alarm;
    if (!m_bus.isConnected()) {
        m_fallback.showBalloon(title, text);
        return;
    }
    QStringList actions;
    for (const ActionRow &row : Actions)
        actions << row.key << tr(row.label);
    withCapabilities([=, this](std::optional<QStringList> capabilities) {
        // Withdrawn or replaced before the server answered: nothing left to say.
        if (alarm != m_alarm)
            return;
        if (!capabilities) {
            m_fallback.showBalloon(title, text);
            return;
        }
        sendNotify(m_current, title, text, icon, actions, *capabilities,
            [=, this](std::optional<uint> id) {
                // A server that went away between the two calls: the balloon says it.
                if (!id) {
                    if (alarm == m_alarm)
                        m_fallback.showBalloon(title, text);
                    return;
                }
                if (alarm == m_alarm) {
                    m_current = *id;
                } else if (*id != m_current) {
                    // Withdrawn or replaced while it was on its way.
                    closeNotification(*id);
                }
            });
    });
}

void DesktopAlarmNotifier::setTimerHandler(std::function<void(int, TimerAction)> handler)
{
    m_timerHandler = std::move(handler);
}

void DesktopAlarmNotifier::withCapabilities(std::function<void(std::optional<QStringList>)> then)
{
    // Asked first and without waiting: a server that is slow to answer must not hold up the
    // alarm, and one that never answers leaves the balloon to say it.
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities")), ServerAnswerMs),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [then = std::move(then)](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<QStringList> capabilities = *finished;
            then(capabilities.isError() ? std::nullopt
                                        : std::optional<QStringList>(capabilities.value()));
        });
}

void DesktopAlarmNotifier::sendNotify(uint replaces, const QString &title, const QString &text,
    const QIcon &icon, const QStringList &actions, const QStringList &capabilities,
    std::function<void(std::optional<uint>)> answered)
{
    const bool markup = capabilities.contains(QStringLiteral("body-markup"));
    QVariantMap hints {
        {QStringLiteral("desktop-entry"), ApplicationId},
        {QStringLiteral("urgency"), QVariant::fromValue(CriticalUrgency)},
    };
    // Servers find a named icon only once the program is installed where the icon theme
    // looks; run from anywhere else the picture itself goes along.
    const bool themed = QIcon::hasThemeIcon(IconName);
    if (!themed) {
        if (const QVariant image = imageData(icon); image.isValid())
            hints.insert(QStringLiteral("image-data"), image);
    }
    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    notify << QStringLiteral("Kestrova") << replaces << (themed ? IconName : QString()) << title
           << (markup ? escapedForMarkup(text) : text)
           << (capabilities.contains(QStringLiteral("actions")) ? actions : QStringList()) << hints
           << NeverExpires;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, ServerAnswerMs), this);
    m_notifying.insert(watcher);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, answered = std::move(answered)](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            m_notifying.remove(finished);
            const QDBusPendingReply<uint> id = *finished;
            if (id.isError()) {
                answered(std::nullopt);
                return;
            }
            m_shown.insert(id.value());
            answered(id.value());
        });
}

void DesktopAlarmNotifier::notifyTimer(int key, const QString &title, const QString &text,
    const QIcon &icon, const QList<TimerAction> &actions)
{
    const quint64 generation = ++m_timerGeneration[key];
    if (!m_bus.isConnected()) {
        m_fallback.showBalloon(title, text);
        return;
    }
    QStringList actionList;
    for (TimerAction action : actions) {
        switch (action) {
        case TimerAction::Open:
            actionList << DefaultAction << tr("Open");
            break;
        case TimerAction::Snooze:
            actionList << SnoozeAction << tr("Snooze");
            break;
        case TimerAction::Dismiss:
            actionList << DismissAction << tr("Dismiss");
            break;
        }
    }
    withCapabilities([=, this](std::optional<QStringList> capabilities) {
        if (generation != m_timerGeneration.value(key))
            return;
        if (!capabilities) {
            m_fallback.showBalloon(title, text);
            return;
        }
        sendNotify(m_timerNotes.value(key), title, text, icon, actionList, *capabilities,
            [=, this](std::optional<uint> id) {
                if (!id) {
                    if (generation == m_timerGeneration.value(key))
                        m_fallback.showBalloon(title, text);
                    return;
                }
                if (generation != m_timerGeneration.value(key)) {
                    // Withdrawn or replaced while it was on its way.
                    if (*id != m_timerNotes.value(key))
                        closeNotification(*id);
                    return;
                }
                m_timerNotes.insert(key, *id);
                m_keyOfNote.insert(*id, key);
            });
    });
}

void DesktopAlarmNotifier::withdrawTimer(int key)
{
    ++m_timerGeneration[key];
    if (const uint id = m_timerNotes.take(key); id != 0) {
        m_keyOfNote.remove(id);
        closeNotification(id);
    }
}

void DesktopAlarmNotifier::withdrawAlarm()
{
    ++m_alarm;
    if (m_current != 0)
        closeNotification(std::exchange(m_current, 0));
}

void DesktopAlarmNotifier::closeNotification(uint id)
{
    m_shown.remove(id);
    if (!m_bus.isConnected())
        return;
    QDBusMessage close = notificationsCall(QStringLiteral("CloseNotification"));
    close << id;
    m_closing.append(m_bus.asyncCall(close, CloseAnswerMs));
    // Only the unanswered ones matter at exit.
    m_closing.removeIf([](const QDBusPendingCall &call) { return call.isFinished(); });
}

void DesktopAlarmNotifier::actionInvoked(uint id, const QString &action)
{
    // Every program's notifications share the server; only our own actions count.
    if (!m_shown.contains(id))
        return;
    if (const auto key = m_keyOfNote.constFind(id); key != m_keyOfNote.constEnd()) {
        const int timer = *key;
        std::optional<TimerAction> chosen;
        if (action == DefaultAction)
            chosen = TimerAction::Open;
        else if (action == SnoozeAction)
            chosen = TimerAction::Snooze;
        else if (action == DismissAction)
            chosen = TimerAction::Dismiss;
        if (chosen && m_timerHandler)
            m_timerHandler(timer, *chosen);
        return;
    }
    if (action == SnoozeAction) {
        emit snoozeRequested();
        return;
    }
    if (const auto handler = m_handlers.value(action))
        handler();
}

void DesktopAlarmNotifier::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    m_shown.remove(id);
    if (id == m_current)
        m_current = 0;
    if (const auto key = m_keyOfNote.take(id); m_timerNotes.value(key) == id)
        m_timerNotes.remove(key);
}

} // namespace kestrova
