#include "ui/main/DesktopIntegration.h"

#include "core/CountdownModel.h"
#include "core/MessageBoxes.h"
#include "core/Refusal.h"
#include "core/RemainingTime.h"
#include "core/TimerSchedule.h"
#include "platform/AlarmSound.h"
#include "platform/NotifyIcon.h"
#include "platform/Services.h"

#include <QAction>
#include <QMenu>

namespace kestrova {

namespace {

const QList<TimerAction> TimerActions {
    TimerAction::Open, TimerAction::Snooze, TimerAction::Dismiss};
const QList<TimerAction> MissedActions {TimerAction::Open, TimerAction::Dismiss};
const QList<TimerAction> HeadsUpActions {TimerAction::Open, TimerAction::Dismiss};

} // namespace

DesktopIntegration::DesktopIntegration(Services &services, CountdownModel &model)
    : m_services(services)
    , m_model(model)
{
    // Parentless, as the tray menu that carries it: it opens while a dialog is up.
    m_timersMenu = new QMenu(tr("Timers"));
    m_timersMenu->setObjectName(QStringLiteral("mnuTimers"));
    m_timersMenu->setAccessibleName(m_timersMenu->title());
    connect(m_timersMenu, &QMenu::aboutToShow, this, &DesktopIntegration::fillTimersMenu);

    connect(&m_model, &CountdownModel::timerDue, this, &DesktopIntegration::timerDue);
    connect(&m_model, &CountdownModel::headsUpDue, this, &DesktopIntegration::headsUpDue);
    connect(&m_model, &CountdownModel::missedAtStart, this, &DesktopIntegration::missedAtStart);
    connect(&m_model, &CountdownModel::timerChanged, this, &DesktopIntegration::timerChanged);

    if (AlarmNotifier *notifier = m_services.alarmNotifier) {
        notifier->setHandlers(
            [this] { emit alarmResetRequested(); }, [this] { emit showWindowRequested(); });
        notifier->setTimerHandler(
            [this](int key, TimerAction action) { timerAction(key, action); });
    }
    fillTimersMenu();
}

DesktopIntegration::~DesktopIntegration()
{
    // The notifier outlives the window; an action coming later must find nothing to call.
    if (AlarmNotifier *notifier = m_services.alarmNotifier) {
        notifier->setHandlers({}, {});
        notifier->setTimerHandler({});
    }
    delete m_timersMenu;
}

void DesktopIntegration::balloon(const QString &title, const QString &text)
{
    m_services.notifyIcon.showBalloon(title, text);
}

bool DesktopIntegration::announceSelected(
    const QString &caption, const QString &alarmText, SerialDate target)
{
    // A target rung in an earlier run shows its alarm in the window again, but the desktop
    // has heard of it.
    if (!m_model.announceSelected(target))
        return false;
    if (m_services.alarmNotifier && m_model.selected() >= 0)
        m_services.alarmNotifier->withdrawTimer(HeadsUpKeys + m_model.selected());
    if (m_services.alarmSound)
        m_services.alarmSound->play();
    if (m_services.alarmNotifier)
        m_services.alarmNotifier->notifyAlarm(caption, alarmText, m_icon);
    else
        balloon(caption, alarmText);
    emit alarmAnnounced(m_model.selected(), alarmText);
    return true;
}

void DesktopIntegration::withdrawSelected()
{
    if (m_services.alarmNotifier)
        m_services.alarmNotifier->withdrawAlarm();
}

void DesktopIntegration::timerDue(int position)
{
    const Profile &profile = m_model.timer(position).profile;
    if (m_services.alarmSound)
        m_services.alarmSound->play();
    if (m_services.alarmNotifier) {
        // The alarm itself says more than the heads-up did.
        m_services.alarmNotifier->withdrawTimer(HeadsUpKeys + position);
        m_services.alarmNotifier->notifyTimer(
            position, profile.TitlebarText, profile.AlarmText, m_icon, TimerActions);
    } else {
        balloon(profile.TitlebarText, profile.AlarmText);
    }
    emit alarmAnnounced(position, profile.AlarmText);
}

void DesktopIntegration::headsUpDue(int position, qint64 secondsLeft)
{
    const QString caption = m_model.timer(position).profile.TitlebarText;
    const QString left = HeadsUpTimeLeft(secondsLeft);
    if (m_services.alarmNotifier)
        m_services.alarmNotifier->notifyTimer(
            HeadsUpKeys + position, caption, left, m_icon, HeadsUpActions);
    else
        balloon(caption, left);
}

void DesktopIntegration::missedAtStart(const QList<int> &positions)
{
    // However many passed while the program was away, the desktop hears of them once.
    m_missed = positions;
    QStringList lines;
    for (int position : positions) {
        const Profile &profile = m_model.timer(position).profile;
        lines << profile.TitlebarText + QStringLiteral(": ") + profile.AlarmText;
    }
    const QString title = positions.size() == 1
        ? m_model.timer(positions.front()).profile.TitlebarText
        : tr("%n alarms while Kestrova was not running", nullptr, int(positions.size()));
    const QString text = positions.size() == 1 ? m_model.timer(positions.front()).profile.AlarmText
                                               : lines.join(u'\n');
    if (m_services.alarmSound)
        m_services.alarmSound->play();
    if (m_services.alarmNotifier)
        m_services.alarmNotifier->notifyTimer(MissedKey, title, text, m_icon, MissedActions);
    else
        balloon(title, text);
    for (int position : positions)
        emit alarmAnnounced(position, m_model.timer(position).profile.AlarmText);
}

void DesktopIntegration::timerChanged(int position)
{
    const auto now = CurrentDateTime(m_services.clock);
    // A timer no longer ringing (snoozed, dismissed, a new target) takes its notification away.
    if (m_model.state(position, now) != TimerState::Ringing && m_services.alarmNotifier)
        m_services.alarmNotifier->withdrawTimer(position);
    if (m_missed.removeAll(position) > 0 && m_missed.isEmpty() && m_services.alarmNotifier)
        m_services.alarmNotifier->withdrawTimer(MissedKey);
    fillTimersMenu();
}

void DesktopIntegration::timerAction(int key, TimerAction action)
{
    if (key == MissedKey) {
        const QList<int> missed = std::exchange(m_missed, {});
        if (action == TimerAction::Open && !missed.isEmpty())
            openTimer(missed.front());
        for (int position : missed)
            m_model.dismiss(position);
        if (m_services.alarmNotifier)
            m_services.alarmNotifier->withdrawTimer(MissedKey);
        return;
    }
    if (key >= HeadsUpKeys) {
        if (action == TimerAction::Open)
            openTimer(key - HeadsUpKeys);
        if (m_services.alarmNotifier)
            m_services.alarmNotifier->withdrawTimer(key);
        return;
    }
    switch (action) {
    case TimerAction::Open:
        openTimer(key);
        m_model.dismiss(key);
        break;
    case TimerAction::Snooze:
        if (const auto snoozed = m_model.snooze(DefaultSnoozeMinutes, key); !snoozed) {
            // Not saved, the snooze would be lost at the next start, so none was made: the alarm
            // keeps its notification, and the user learns why, as the dialog's Apply tells it.
            m_services.messages.show(
                snoozed.error().message, NotMadeTitle(snoozed.error().refusal), MessageButtons::OK);
            return;
        }
        emit timersChanged();
        break;
    case TimerAction::Dismiss:
        m_model.dismiss(key);
        break;
    }
    // Whatever was chosen, the notification has done its work.
    if (m_services.alarmNotifier)
        m_services.alarmNotifier->withdrawTimer(key);
}

void DesktopIntegration::openTimer(int position)
{
    // The options dialog shows one timer, and Apply and OK save and select that one: a selection
    // made under it would leave the window counting another timer than the one the dialog
    // shows. The dialog comes up instead, and its slider chooses.
    const bool held = m_selectionHeld && m_selectionHeld();
    if (!held && position != m_model.selected() && m_model.select(position))
        emit timersChanged();
    emit showWindowRequested();
}

void DesktopIntegration::fillTimersMenu()
{
    m_timersMenu->clear();
    const Instant now = CurrentDateTime(m_services.clock);
    for (int position : m_model.liveTimers(now)) {
        const CountdownModel::Timer &timer = m_model.timer(position);
        // A snoozed timer's time left is the snooze's.
        const RemainingTime remaining
            = ComputeRemainingTime(now, timer.snoozeUntil.value_or(timer.reachedAt));
        const TimerTexts texts = FormatTimerTexts(remaining);
        const QString left
            = SelectTrayText(SelectTrayTextIndex(remaining), texts, timer.profile.AlarmText);
        // An "&" in a caption is the user's, not an access key.
        QString caption = timer.profile.TitlebarText;
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *item = m_timersMenu->addAction(caption + QStringLiteral(" \u2014 ") + left);
        item->setObjectName(QStringLiteral("mnuTimer%1").arg(position));
        item->setCheckable(true);
        item->setChecked(position == m_model.selected());
        // Queued: choosing one changes the timers, which fills this menu again, and the item must
        // not be deleted inside its own signal.
        connect(
            item, &QAction::triggered, this, [this, position] { openTimer(position); },
            Qt::QueuedConnection);
    }
    // The submenu stays where it is and enabled, so that the tray menu's items keep their
    // places for the keyboard; with nothing to list it says so.
    if (m_timersMenu->isEmpty()) {
        QAction *none = m_timersMenu->addAction(tr("No timer is counting"));
        none->setObjectName(QStringLiteral("mnuTimersNone"));
        none->setEnabled(false);
    }
}

} // namespace kestrova
