/*
 * Carries bus calls to the running copy's RunningControl and turns its refusals into bus errors.
 * Every method except BringUp first asks control() for the control; while none is set, control()
 * has already sent a NotReady error, and the method returns an empty value. A refused result goes
 * through refuse(), so the caller gets only the error and never the empty return value.
 * setControl() can be called again with another control or nullptr; each call moves the Changed
 * signal's source to the new control.
 */
#include "app/ControlInterface.h"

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
    // Drops every connection from the old control to this adaptor, so a replaced control can no
    // longer emit Changed here.
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (m_control)
        connect(m_control, &RunningControl::changed, this, &ControlInterface::Changed);
}

void ControlInterface::refuse(const QDBusMessage &message, const Refused &refused)
{
    // The reply is the error alone: the method's own return value is not sent.
    message.setDelayedReply(true);
    // The error's name and text both come from the refusal, so a bus caller sees the same message
    // the program would show.
    m_bus.send(message.createErrorReply(refused.busName(), refused.message));
}

RunningControl *ControlInterface::control(const QDBusMessage &message)
{
    if (!m_control)
        refuse(message, Refused(Refusal::NotReady));
    return m_control;
}

bool ControlInterface::BringUp()
{
    // With no callback given, BringUp answers true.
    return m_bringUp ? m_bringUp() : true;
}

QString ControlInterface::Remaining(const QDBusMessage &message)
{
    RunningControl *running = control(message);
    // The empty string is never sent when running is null, because control() has already marked
    // the reply as delayed and sent the error.
    return running ? QString::fromUtf8(running->remainingJson()) : QString();
}

QString ControlInterface::List(const QDBusMessage &message)
{
    RunningControl *running = control(message);
    return running ? QString::fromUtf8(running->listJson()) : QString();
}

QString ControlInterface::SetTarget(const QString &when, int timer, const QDBusMessage &message)
{
    RunningControl *running = control(message);
    if (!running)
        return {};
    const auto result = running->setTarget(when, timer);
    if (!result) {
        refuse(message, result.error());
        return {};
    }
    return result->text;
}

QString ControlInterface::SetTargetRepeating(const QString &when, int timer, const QString &repeat,
    int heads_up, const QDBusMessage &message)
{
    RunningControl *running = control(message);
    if (!running)
        return {};
    const auto result = running->setTarget(when, timer, repeat, heads_up);
    if (!result) {
        refuse(message, result.error());
        return {};
    }
    return result->text;
}

void ControlInterface::SelectTimer(int timer, const QDBusMessage &message)
{
    if (RunningControl *running = control(message)) {
        const auto result = running->selectTimer(timer);
        if (!result)
            refuse(message, result.error());
    }
}

void ControlInterface::Reset(const QDBusMessage &message)
{
    // Reset has no refused outcome, so no error reply is possible once a control is set.
    if (RunningControl *running = control(message))
        running->reset();
}

void ControlInterface::Snooze(uint minutes, const QDBusMessage &message)
{
    if (RunningControl *running = control(message)) {
        const auto result = running->snooze(minutes);
        if (!result)
            refuse(message, result.error());
    }
}

} // namespace kestrova
