#include "app/SingleInstance.h"

#include "app/ControlInterface.h"
#include "app/ControlNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

namespace kestrova {

SingleInstance::SingleInstance(QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_control(new ControlInterface(this, m_bus, [this] { return answerBringUp(); }))
{ }

SingleInstance::~SingleInstance()
{
    release();
    if (m_registeredObject)
        m_bus.unregisterObject(control::Path);
}

SingleInstance::Outcome SingleInstance::claim(int patienceMs)
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Outcome::Alone;
    // The object is there before the name: a start that finds the name can be answered at once.
    m_registeredObject = m_bus.registerObject(control::Path, this, QDBusConnection::ExportAdaptors);
    if (!m_registeredObject)
        return Outcome::Alone;

    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        // The bus gives the name to exactly one of two starts at once; the other asks the first.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered
            = m_bus.interface()->registerService(control::Service,
                QDBusConnectionInterface::DontQueueService,
                QDBusConnectionInterface::DontAllowReplacement);
        if (!registered.isValid())
            return Outcome::Alone;
        if (registered.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_ownsName = true;
            return Outcome::First;
        }

        const QDBusMessage ask = QDBusMessage::createMethodCall(
            control::Service, control::Path, control::Interface, QStringLiteral("BringUp"));
        const int wait = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        const QDBusMessage answer = m_bus.call(ask, QDBus::Block, wait);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
            && answer.arguments().constFirst().toBool())
            return Outcome::Handed;
        // The copy is ending, or ended between the two calls: the name comes free soon.
        if (deadline.hasExpired())
            return Outcome::Alone;
        QThread::msleep(50);
    }
}

void SingleInstance::release()
{
    if (m_ownsName) {
        m_ownsName = false;
        m_bus.unregisterService(control::Service);
    }
}

bool SingleInstance::answerBringUp()
{
    if (!m_ownsName)
        return false;
    return bringUp ? bringUp() : true;
}

} // namespace kestrova
