#include "app/RunningCopyClient.h"

#include "app/ControlNames.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <limits>

namespace kestrova {

RunningCopyClient::RunningCopyClient(QDBusConnection bus)
    : m_bus(std::move(bus))
{ }

bool RunningCopyClient::present() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(control::Service);
    return owned.isValid() && owned.value();
}

TimerTarget::Answer RunningCopyClient::call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        control::Service, control::Path, control::Interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, CallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariantList values = reply.arguments();
        return values.isEmpty() ? QString() : values.constFirst().toString();
    }
    const QString name = reply.errorName();
    // A refused value is said in the copy's words, which are the program's own.
    const auto refusal = RefusalOfBusName(name);
    if (refusal == Refusal::InvalidDate || refusal == Refusal::OutOfRange) {
        Refused refused(*refusal);
        refused.message = reply.errorMessage();
        return refused;
    }
    // The copy ended after the look: the name or the object is gone.
    if (name == QDBusError::errorString(QDBusError::ServiceUnknown)
        || name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")
        || name == QDBusError::errorString(QDBusError::UnknownObject))
        return Refused(Refusal::NoCopy);
    return Refused(
        Refusal::CallFailed, reply.errorMessage().isEmpty() ? name : reply.errorMessage());
}

TimerTarget::Answer RunningCopyClient::setTarget(
    const QString &when, int timer, const QString &repeat, int headsUp)
{
    // SetTarget stays as it was for callers that know nothing of repeats.
    if (repeat.isEmpty() && headsUp == -1)
        return call(QStringLiteral("SetTarget"), {when, timer});
    return call(QStringLiteral("SetTargetRepeating"), {when, timer, repeat, headsUp});
}

TimerTarget::Answer RunningCopyClient::select(int timer)
{
    return call(QStringLiteral("SelectTimer"), {timer});
}

TimerTarget::Answer RunningCopyClient::reset()
{
    return call(QStringLiteral("Reset"), {});
}

TimerTarget::Answer RunningCopyClient::snooze(qint64 minutes)
{
    // A count past what the call carries is as far out of range as the largest it carries.
    constexpr qint64 largest = std::numeric_limits<uint>::max();
    const uint carried = uint(qBound<qint64>(0, minutes, largest));
    return call(QStringLiteral("Snooze"), {QVariant::fromValue(carried)});
}

} // namespace kestrova
