#include "platform/AccessibilityStatus.h"

#include <QAccessible>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QVariantMap>

namespace kestrova {

namespace {

const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString EnabledProperty = QStringLiteral("IsEnabled");
const QString ScreenReaderProperty = QStringLiteral("ScreenReaderEnabled");

const char AlwaysOnVariable[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
const char NoGtkBridgeVariable[] = "NO_AT_BRIDGE";

// What prepareBridges set, so that restoreEnvironment takes back only that.
bool setAlwaysOn = false;
bool setNoGtkBridge = false;

} // namespace

AccessibilityStatus::AccessibilityStatus(QDBusConnection bus, bool alwaysOn, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_alwaysOn(alwaysOn)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(BusService, BusPath, PropertiesInterface, QStringLiteral("PropertiesChanged"),
        this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // The bus's launcher may start after the program, or start again.
    m_watcher = new QDBusServiceWatcher(
        BusService, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(
        m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &AccessibilityStatus::readStatus);
    readStatus();
}

bool AccessibilityStatus::prepareBridges()
{
    const bool userAlwaysOn = qEnvironmentVariableIsSet(AlwaysOnVariable);
    if (!userAlwaysOn) {
        qputenv(AlwaysOnVariable, "1");
        setAlwaysOn = true;
    }
    if (!qEnvironmentVariableIsSet(NoGtkBridgeVariable)) {
        qputenv(NoGtkBridgeVariable, "1");
        setNoGtkBridge = true;
    }
    return userAlwaysOn;
}

void AccessibilityStatus::restoreEnvironment()
{
    // Qt makes its bridge when first asked, and reads the variable once, when it finds the
    // accessibility bus's launcher running: started here first, as GTK programs start it, so
    // that a launcher started later with the switch off does not leave the program unseen.
    if (setAlwaysOn) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface()
            && !bus.interface()->isServiceRegistered(BusService))
            bus.interface()->startService(BusService);
    }
    QAccessible::isActive();
    if (setAlwaysOn)
        qunsetenv(AlwaysOnVariable);
    if (setNoGtkBridge)
        qunsetenv(NoGtkBridgeVariable);
    setAlwaysOn = setNoGtkBridge = false;
}

void AccessibilityStatus::readStatus()
{
    // Asked only while the launcher runs, so that asking does not start it.
    if (!m_bus.interface() || !m_bus.interface()->isServiceRegistered(BusService))
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        BusService, BusPath, PropertiesInterface, QStringLiteral("GetAll"));
    call << StatusInterface;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (!w->isError())
            statusRead(w->reply());
    });
}

void AccessibilityStatus::statusRead(const QDBusMessage &reply)
{
    if (reply.arguments().isEmpty())
        return;
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    setStatus(properties.value(EnabledProperty).toBool(),
        properties.value(ScreenReaderProperty).toBool());
}

void AccessibilityStatus::propertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    if (interface != StatusInterface)
        return;
    if (!invalidated.isEmpty()) {
        readStatus();
        return;
    }
    setStatus(changed.value(EnabledProperty, m_enabled).toBool(),
        changed.value(ScreenReaderProperty, m_screenReader).toBool());
}

void AccessibilityStatus::setStatus(bool enabled, bool screenReader)
{
    const bool wasOn = isOn();
    m_enabled = enabled;
    m_screenReader = screenReader;
    if (isOn() != wasOn)
        emit changed(isOn());
}

} // namespace kestrova
