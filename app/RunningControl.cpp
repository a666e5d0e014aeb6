#include "app/RunningControl.h"

#include "core/CountdownReport.h"
#include "core/Profile.h"
#include "core/modGlobal.h"

namespace kestrova {

RunningControl::RunningControl(SettingsStore &store, const Clock &clock, Window window)
    : m_store(store)
    , m_clock(clock)
    , m_window(std::move(window))
{ }

void RunningControl::shown(const Result &result)
{
    if (!result)
        return;
    auto &active = modGlobal::ActiveSettings;
    // The window counts down the stored active timer; a target set for another timer waits
    // until that one is chosen. Before the load the settings are read from the store anyway.
    if (windowReady() && result->section == ReadProfileSection(m_store)) {
        // Checked against the 68-year rule already, so the target is the date itself.
        active.DateThen = result->date;
        active.TargetDate = result->date;
        active.TargetMoment = result->moment;
        if (m_window.refresh)
            m_window.refresh();
    }
    // Only a section named as the dialog names its timers has a place in the dialog.
    const int position = ProfilePosition(result->section);
    if (ProfileSection(position) == result->section && m_window.showTarget && windowReady())
        m_window.showTarget(position, result->date);
    emit changed();
}

RunningControl::Result RunningControl::setTarget(
    const QString &when, int timer, const QString &repeat, qint64 headsUp)
{
    const auto schedule = CheckScheduleTexts(repeat, headsUp);
    if (!schedule)
        return schedule.error();
    const Result result
        = TimerCommands(m_store).setTarget(when, timer, CurrentDateTime(m_clock), *schedule);
    shown(result);
    return result;
}

RunningControl::Result RunningControl::snooze(qint64 minutes)
{
    const Result result = TimerCommands(m_store).snooze(minutes, CurrentDateTime(m_clock));
    shown(result);
    return result;
}

void RunningControl::snoozeAlarm()
{
    const Result result = snooze(DefaultSnoozeMinutes);
    if (result || !m_window.sayNotMade)
        return;
    // The options dialog's titles for the same messages.
    const bool unsaved = result.error().refusal == Refusal::SaveFailed;
    m_window.sayNotMade(
        unsaved ? QStringLiteral("Uhoh...") : QStringLiteral("Error!"), result.error().message);
}

RunningControl::Result RunningControl::selectTimer(int timer)
{
    // The dialog shows one timer and OK makes that one active: a selection made under it would
    // leave the window counting one timer while the dialog shows and then saves another, and
    // following it would throw away what the user typed. The user chooses in the dialog.
    if (windowReady() && m_window.optionsOpen && m_window.optionsOpen()
        && !TimerCommands(m_store).sectionOf(timer).isEmpty() && timer >= 0)
        return Refused(Refusal::DialogOpen);
    const Result result = TimerCommands(m_store).select(timer);
    if (!result)
        return result;
    if (windowReady()) {
        // The whole timer changes: read as at start-up, with its defaults and the 68-year rule.
        LoadActiveSettings(m_store, m_clock);
        if (m_window.refresh)
            m_window.refresh();
    }
    emit changed();
    return result;
}

void RunningControl::reset()
{
    if (windowReady() && m_window.resetAlarm)
        m_window.resetAlarm();
}

QByteArray RunningControl::remainingJson() const
{
    return ReportJson(
        MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(m_clock)), TrayForm);
}

QByteArray RunningControl::listJson() const
{
    return ProfileListJson(m_store, CurrentDateTime(m_clock));
}

} // namespace kestrova
