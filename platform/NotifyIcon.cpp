#include "platform/NotifyIcon.h"

#include "platform/Handles.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>
#include <QWidget>

namespace kestrova {

namespace {

// Windows-1252 puts these characters in 0x80..0x9F; 0 marks the five codes it leaves empty.
constexpr std::array<char16_t, 32> Cp1252High = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::uint8_t toWindows1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<std::uint8_t>(ch);
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        if (Cp1252High[i] != 0 && Cp1252High[i] == ch)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return '?';
}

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
        bytes[at++] = toWindows1252(ch);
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

QtShellNotifyIcon::QtShellNotifyIcon() = default;

QtShellNotifyIcon::~QtShellNotifyIcon()
{
    delete m_icon;
    // An icon removed during its own click may still wait for its deferred deletion.
    for (const QPointer<QSystemTrayIcon> &icon : std::as_const(m_retired))
        delete icon.data();
}

bool QtShellNotifyIcon::Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record)
{
    switch (message) {
    case NIM_ADD: {
        if (m_icon)
            return false; // one icon only, as the shell refuses a second add of the same icon
        m_icon = new QSystemTrayIcon;
        m_window = record.hWnd;
        m_id = record.uID;
        m_callbackMessage = (record.uFlags & NIF_MESSAGE) ? record.uCallbackMessage : 0;
        if (record.uFlags & NIF_ICON)
            m_icon->setIcon(Handles::icon(record.hIcon));
        if (record.uFlags & NIF_TIP)
            m_icon->setToolTip(record.tipText());
        QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon,
            [this](QSystemTrayIcon::ActivationReason reason) { deliver(reason); });
        m_icon->show();
        return true;
    }
    case NIM_MODIFY:
        if (!m_icon || record.hWnd != m_window || record.uID != m_id)
            return false;
        if (record.uFlags & NIF_MESSAGE)
            m_callbackMessage = record.uCallbackMessage;
        if (record.uFlags & NIF_ICON)
            m_icon->setIcon(Handles::icon(record.hIcon));
        if (record.uFlags & NIF_TIP)
            m_icon->setToolTip(record.tipText());
        return true;
    case NIM_DELETE:
        if (!m_icon || record.hWnd != m_window || record.uID != m_id)
            return false;
        QObject::disconnect(m_icon, &QSystemTrayIcon::activated, nullptr, nullptr);
        if (m_delivering > 0) {
            // Called back from the icon's own mouse handler (the tray menu's Exit): hiding
            // the icon deletes the widget whose handler is still running, so both wait
            // until deliver() has returned and the handler has finished.
            m_retired.append(m_icon);
        } else {
            m_icon->hide();
            m_icon->deleteLater();
        }
        m_icon = nullptr;
        m_window = m_id = m_callbackMessage = 0;
        return true;
    default:
        return false;
    }
}

bool QtShellNotifyIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtShellNotifyIcon::showBalloon(const QString &title, const QString &text)
{
    // The balloon belongs to the icon: none before the add or after the delete. The
    // notification service does not need the tray, so a missing tray host is no reason.
    if (!m_icon)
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
    NotifyIconCallbackEvent event(m_callbackMessage, m_id, mouseMessage);
    ++m_delivering;
    QCoreApplication::sendEvent(window, &event);
    --m_delivering;
    if (m_delivering == 0) {
        // Back at the event loop's level: the deletion is deferred past the mouse
        // handler we are called from, and the icon's destructor hides it.
        for (const QPointer<QSystemTrayIcon> &icon : std::as_const(m_retired)) {
            if (icon)
                icon->deleteLater();
        }
    }
}

} // namespace kestrova
