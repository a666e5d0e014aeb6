#include "app/RunningControl.h"

#include "core/CountdownReport.h"
#include "core/modGlobal.h"

namespace kestrova {

RunningControl::RunningControl(CountdownModel &model, const Clock &clock, Window window)
    : m_model(model)
    , m_clock(clock)
    , m_window(std::move(window))
{ }

RunningControl::Result RunningControl::setTarget(const QString &when, int timer)
{
    const Result result = m_model.setTarget(when, timer);
    if (result.done())
        emit changed();
    return result;
}

RunningControl::Result RunningControl::snooze(qint64 minutes, int timer)
{
    const Result result = m_model.snooze(minutes, timer);
    if (result.done())
        emit changed();
    return result;
}

RunningControl::Result RunningControl::selectTimer(int timer)
{
    const Result result = m_model.select(timer);
    if (result.done())
        emit changed();
    return result;
}

bool RunningControl::reset(int timer)
{
    if (timer < -1 || timer >= ProfileCount)
        return false;
    if (timer == -1 || timer == m_model.selected()) {
        if (windowReady() && m_window.resetAlarm)
            m_window.resetAlarm();
    } else {
        m_model.dismiss(timer);
    }
    return true;
}

QByteArray RunningControl::remainingJson() const
{
    return ReportJson(
        MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(m_clock)), TrayForm);
}

QByteArray RunningControl::listJson() const
{
    return m_model.listJson();
}

} // namespace kestrova
