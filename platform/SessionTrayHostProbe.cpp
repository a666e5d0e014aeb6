/*
 * Asks the running session whether a tray host is present, in two independent ways: a
 * StatusNotifier watcher on the session bus that reports a registered host, or an owner of the X11
 * tray selection for the display's screen. Both checks block on a round trip and answer false on
 * any failure.
 */
#include "platform/SessionTrayHostProbe.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kestrova {

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

// A watcher that hangs must not hang us; a live one answers in well under a millisecond.
constexpr int WatcherTimeoutMs = 300;

/// The screen number of DISPLAY (":0.1" is screen 1); the tray selection is per screen.
int displayScreen()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // Starting at the last colon skips dots in a host name; for "a.b:0" no dot follows the colon,
    // so the screen is 0.
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    if (dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

// xcb hands back malloc'd replies, so they are freed with std::free.
template<typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

bool SessionTrayHostProbe::statusNotifierHost() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Skips the property call when no watcher is registered.
    if (!bus.interface()->isServiceRegistered(WatcherService).value())
        return false;
    // The same test the toolkit makes when it picks its tray: a watcher without a host draws
    // nothing.
    QDBusMessage get = QDBusMessage::createMethodCall(WatcherService, WatcherPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks for at most WatcherTimeoutMs; a timeout or error reply counts as no host.
    const QDBusMessage reply = bus.call(get, QDBus::Block, WatcherTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // The property arrives wrapped in a QDBusVariant, so it is unwrapped before the bool is read.
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

bool SessionTrayHostProbe::xembedTray() const
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // The atom is interned once and shared by every probe in the process; a failed intern leaves
    // it unset, so the next call tries again.
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (selection == XCB_ATOM_NONE) {
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(displayScreen());
        XcbReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection,
                xcb_intern_atom(
                    connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
                nullptr),
            &std::free);
        if (!atom)
            return false;
        selection = atom->atom;
    }
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    // A failed request gives a null reply and counts as no tray.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace kestrova
