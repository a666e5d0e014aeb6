#include "app/RunningControl.h"

#include "core/CountdownReport.h"
#include "core/modGlobal.h"

namespace kestrova {

RunningControl::RunningControl(CountdownModel &model, const Clock &clock, Window window)
    : m_model(model)
    , m_clock(clock)
    , m_window(std::move(window))
{ }

void RunningControl::shown(const Result &result)
{
    if (result)
        emit changed();
}

RunningControl::Result RunningControl::setTarget(
    const QString &when, int timer, const QString &repeat, qint64 headsUp)
{
    const auto schedule = CheckScheduleTexts(repeat, headsUp);
    if (!schedule)
        return schedule.error();
    const Result result = m_model.setTarget(when, timer, *schedule);
    shown(result);
    return result;
}

RunningControl::Result RunningControl::snooze(qint64 minutes, int timer)
{
    const Result result = m_model.snooze(minutes, timer);
    shown(result);
    return result;
}

void RunningControl::snoozeAlarm()
{
    const Result result = snooze(DefaultSnoozeMinutes);
    if (result || !m_window.sayNotMade)
        return;
    m_window.sayNotMade(NotMadeTitle(result.error().refusal), result.error().message);
}

RunningControl::Result RunningControl::selectTimer(int timer)
{
    // The dialog shows one timer and OK makes that one active: a selection made under it would
    // leave the window counting one timer while the dialog shows and then saves another, and
    // following it would throw away what the user typed. The user chooses in the dialog.
    if (windowReady() && m_window.optionsOpen && m_window.optionsOpen() && timer >= 0
        && timer < ProfileCount)
        return Refused(Refusal::DialogOpen);
    const Result result = m_model.select(timer);
    if (result)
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
        // A snooze running is called off too: the window counts to the target again.
        m_model.dismiss(-1);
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
