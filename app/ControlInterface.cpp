#include "app/ControlInterface.h"

#include "app/ControlNames.h"
#include "app/RunningControl.h"

#include <QDBusError>

namespace kestrova {

ControlInterface::ControlInterface(
    QObject *parent, QDBusConnection bus, std::function<bool()> bringUp)
    : QDBusAbstractAdaptor(parent)
    , m_bus(std::move(bus))
    , m_bringUp(std::move(bringUp))
{ }

void ControlInterface::setControl(RunningControl *control)
{
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (m_control)
        connect(m_control, &RunningControl::changed, this, &ControlInterface::Changed);
}

void ControlInterface::refuse(const QDBusMessage &message, const QString &name, const QString &text)
{
    // The reply is the error alone: the method's own return value is not sent.
    message.setDelayedReply(true);
    m_bus.send(message.createErrorReply(name, text));
}

RunningControl *ControlInterface::control(const QDBusMessage &message)
{
    if (!m_control)
        refuse(message, control::NotReadyError, QStringLiteral("Kestrova is not ready yet."));
    return m_control;
}

bool ControlInterface::BringUp()
{
    return m_bringUp ? m_bringUp() : true;
}

QString ControlInterface::Remaining(const QDBusMessage &message)
{
    RunningControl *running = control(message);
    return running ? QString::fromUtf8(running->remainingJson()) : QString();
}

QString ControlInterface::List(const QDBusMessage &message)
{
    RunningControl *running = control(message);
    return running ? QString::fromUtf8(running->listJson()) : QString();
}

namespace {

QString errorNameOf(TimerCommands::Result::Status status)
{
    using Status = TimerCommands::Result::Status;
    switch (status) {
    case Status::Done:
        break;
    case Status::InvalidDate:
        return control::InvalidDateError;
    case Status::OutOfRange:
        return control::DateOutOfRangeError;
    case Status::BadTimer:
        return control::InvalidTimerError;
    case Status::SaveFailed:
        return control::SaveFailedError;
    case Status::DialogOpen:
        return control::DialogOpenError;
    }
    return {};
}

} // namespace

QString ControlInterface::SetTarget(const QString &when, int timer, const QDBusMessage &message)
{
    RunningControl *running = control(message);
    if (!running)
        return {};
    const auto result = running->setTarget(when, timer);
    if (!result.done())
        refuse(message, errorNameOf(result.status), result.text);
    return result.done() ? result.text : QString();
}

void ControlInterface::SelectTimer(int timer, const QDBusMessage &message)
{
    if (RunningControl *running = control(message)) {
        const auto result = running->selectTimer(timer);
        if (!result.done())
            refuse(message, errorNameOf(result.status), result.text);
    }
}

void ControlInterface::Reset(const QDBusMessage &message)
{
    if (RunningControl *running = control(message))
        running->reset();
}

void ControlInterface::Snooze(uint minutes, const QDBusMessage &message)
{
    if (RunningControl *running = control(message)) {
        const auto result = running->snooze(minutes);
        if (!result.done())
            refuse(message, errorNameOf(result.status), result.text);
    }
}

} // namespace kestrova
