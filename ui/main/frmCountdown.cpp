#include "ui/main/frmCountdown.h"

#include "core/Conversions.h"
#include "core/MessageBoxes.h"
#include "core/modGlobal.h"
#include "platform/AlarmNotifier.h"
#include "platform/AlarmSound.h"
#include "platform/Clipboard.h"
#include "platform/NotifyIcon.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "ui/about/frmAbout.h"
#include "ui/common/Accessibility.h"
#include "ui/common/FontFit.h"
#include "ui/common/Labels.h"
#include "ui/common/Resources.h"
#include "ui/common/SettingsFileFor.h"
#include "ui/common/WindowFonts.h"
#include "ui/main/CountingLabel.h"
#include "ui/main/ImageBox.h"
#include "ui/options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace kestrova {

namespace {

QString resetCaption()
{
    return frmCountdown::tr("&Reset");
}

QString configureCaption()
{
    return frmCountdown::tr("&Configure");
}

// The window's texts are centred and wrap at word ends.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &rect, double pointSize,
    QLabel *label = nullptr)
{
    label = SetUpLabel(label ? label : new QLabel(parent), name, rect, QString(),
        Qt::AlignHCenter | Qt::AlignTop, LabelWrap::Words);
    label->setFont(DisplayFont(pointSize));
    return label;
}

// The alarm label's place in twips, its full font size, and the top of the pictures below it.
constexpr double WhooLeft = 120, WhooTop = 720, WhooWidth = 5055, WhooHeight = 615;
constexpr double WhooPointSize = 20.25;
constexpr double PicturesTop = 1680;

// The alarm text may be longer than the one line its label holds at full size. It then
// wraps into the free space above the pictures, and the font shrinks only as far as it must
// for the whole text to be read.
void fitAlarmText(QLabel *label, const QString &text)
{
    constexpr double FullSize = WhooPointSize;
    constexpr double SmallestSize = 8.25;
    // Wrapping a huge imported text again and again would stall the alarm; it gets the
    // smallest size at once.
    constexpr qsizetype LongestFitted = 1000;
    // Where the desktop's fonts made the window grow, the alarm's room grew with it.
    const double scale = FontFitScale(label->window());
    const QRect designed = ScaledRect(TwipsRect(WhooLeft, WhooTop, WhooWidth, WhooHeight), scale);
    const QRect free
        = ScaledRect(TwipsRect(WhooLeft, WhooTop, WhooWidth, PicturesTop - WhooTop), scale);

    label->setFont(DisplayFont(FullSize));
    if (text.size() > LongestFitted)
        label->setFont(DisplayFont(SmallestSize));
    else
        ShrinkTextToFit(label, free, SmallestSize, 0.75);
    const bool oneLineFits = label->font().pointSizeF() == FullSize && TextFitsAt(label, designed);
    label->setGeometry(oneLineFits ? designed : free);
}

ImageBox *makeImage(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *image = new ImageBox(parent);
    image->setObjectName(name);
    image->setGeometry(rect);
    return image;
}

/// Qt reads "[*]" in a window title as the modified marker; doubling it shows it as typed.
QString literalWindowTitle(const QString &text)
{
    QString title = text;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title;
}

} // namespace

frmCountdown::frmCountdown(Services &services)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_model(services.store, services.clock)
    , m_tray(services.notifyIcon, this)
    , m_desktop(services, m_model)
{
    setObjectName(QStringLiteral("frmCountdown"));
    RegisterUiResources();
    setWindowIcon(ProgramIcon());
    m_desktop.setIcon(windowIcon());
    // Windows the program opens without an icon of their own (the message boxes) carry it too.
    QApplication::setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 5295, 2175).size());

    createControls();
    fitToFont();
    createTrayMenu();

    tmrUpdate.setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate.setInterval(1000);
    // A free-running 1000 ms timer drifts against the clock's seconds, and the labels
    // would now and then skip a second; whole-second intervals tick just after each second.
    tmrUpdate.setAlignToSeconds(&m_services.clock);
    connect(&tmrUpdate, &IntervalTimer::Timer, this, &frmCountdown::tmrUpdate_Timer);
    tmrFlash.setObjectName(QStringLiteral("tmrFlash"));
    tmrFlash.setInterval(750);
    connect(&tmrFlash, &IntervalTimer::Timer, this, &frmCountdown::tmrFlash_Timer);

    popupMenu = [](QMenu *menu, const QPoint &at) { menu->exec(at); };

    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &frmCountdown::focusWindowChanged);
    relayBlockedActivations(this);

    m_desktop.setSelectionHeld([this] { return optionsOpen(); });
    connect(&m_desktop, &DesktopIntegration::alarmResetRequested, this,
        &frmCountdown::notificationReset);
    connect(&m_desktop, &DesktopIntegration::showWindowRequested, this,
        &frmCountdown::bringUpFromOutside);
    connect(&m_desktop, &DesktopIntegration::alarmAnnounced, this, &frmCountdown::alarmAnnounced);
    connect(&m_desktop, &DesktopIntegration::timersChanged, this, &frmCountdown::timersChanged);
    connect(&m_model, &CountdownModel::activeChanged, this, &frmCountdown::activeTimerChanged);
    connect(&m_model, &CountdownModel::timerChanged, this, &frmCountdown::timerChanged);
    m_services.notifyIcon.setClickHandler(std::bind_front(&frmCountdown::TrayIcon_Click, this));
}

frmCountdown::~frmCountdown()
{
    // The application tells of focus changes while this window's children are destroyed,
    // when it is no longer a frmCountdown.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    m_services.notifyIcon.setClickHandler({});
    // A window destroyed without unloading still takes its icon and dialogs with it.
    if (m_loaded && !m_unloaded)
        m_tray.Remove();
    delete m_options.data();
    delete m_about.data();
    delete mnuSystray;
}

void frmCountdown::createControls()
{
    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), TwipsRect(120, 120, 5055, 375), 12);
    for (int i = 0; i < 4; ++i) {
        // Their texts change every second: each keeps its shaped numbers and words.
        auto *label = new CountingLabel(this);
        makeLabel(this, QStringLiteral("lblTimer%1").arg(i),
            TwipsRect(120, 600 + 360 * i, 5055, 375), 9.75, label);
        lblTimer[static_cast<size_t>(i)] = label;
    }
    lblWhoo = makeLabel(this, QStringLiteral("lblWhoo"),
        TwipsRect(WhooLeft, WhooTop, WhooWidth, WhooHeight), WhooPointSize);
    lblWhoo->hide();
    MakeReadableByKeyboard(lblWhoo);

    for (int i = 0; i < 5; ++i) {
        imgWhoo[static_cast<size_t>(i)] = makeImage(this, QStringLiteral("imgWhoo%1").arg(i),
            TwipsRect(1200 + 600 * i, PicturesTop, 495, 495));
    }
    imgFlash = makeImage(this, QStringLiteral("imgFlash"), TwipsRect(0, 1680, 480, 480));
    imgFlash->setPicture(IconFromResources(QStringLiteral("flash")));
    imgFlash->hide();

    // Made last so that they lie above the bottom label they share a row with.
    cmdConfig = new QPushButton(configureCaption(), this);
    cmdConfig->setObjectName(QStringLiteral("cmdConfig"));
    cmdConfig->setGeometry(TwipsRect(120, 1680, 975, 375));
    cmdConfig->setAutoDefault(false);
    // The alarm turns it into Reset, which may read longer in a translation.
    FitOtherCaptions(cmdConfig, {resetCaption()});
    connect(cmdConfig, &QPushButton::clicked, this, &frmCountdown::cmdConfig_Click);

    cmdExit = new QPushButton(tr("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(TwipsRect(4200, 1680, 975, 375));
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, &frmCountdown::cmdExit_Click);
}

void frmCountdown::fitToFont()
{
    // The title shows what the user typed and the counters keep their own face at sizes the
    // layout was drawn for; the alarm text sizes itself. What grows the window is the desktop
    // font of the buttons.
    KeepOutOfFontFit(lblTitle);
    for (QLabel *label : lblTimer)
        KeepOutOfFontFit(label);
    KeepOutOfFontFit(lblWhoo);
    FitToFont(this, [this] {
        if (!lblWhoo->isHidden())
            fitAlarmText(lblWhoo, lblWhoo->text());
    });
}

void frmCountdown::createTrayMenu()
{
    // A window of its own, so that it still opens while a dialog blocks this window (Exit is
    // there).
    mnuSystray = new QMenu(tr("System Tray Popup"));
    mnuSystray->setObjectName(QStringLiteral("mnuSystray"));

    const auto addItem
        = [this](const QString &name, const QString &caption, void (frmCountdown::*handler)()) {
              QAction *action = mnuSystray->addAction(caption);
              action->setObjectName(name);
              connect(action, &QAction::triggered, this, handler);
          };
    const auto addSeparator
        = [this](const QString &name) { mnuSystray->addSeparator()->setObjectName(name); };

    addItem(QStringLiteral("mnuOpen"), tr("Open..."), &frmCountdown::mnuOpen_Click);
    mnuSystray->addMenu(m_desktop.timersMenu())->setObjectName(QStringLiteral("mnuTimers"));
    addItem(QStringLiteral("mnuCopy"), tr("Copy"), &frmCountdown::mnuCopy_Click);
    addSeparator(QStringLiteral("mnuSeparator0"));
    addItem(QStringLiteral("mnuConfig"), tr("Configure..."), &frmCountdown::mnuConfig_Click);
    addSeparator(QStringLiteral("mnuSeparator1"));
    addItem(QStringLiteral("mnuAbout"), tr("About..."), &frmCountdown::mnuAbout_Click);
    addItem(QStringLiteral("mnuExit"), tr("Exit"), &frmCountdown::mnuExit_Click);

    // A tray host that draws menus itself (the D-Bus trays) shows this one.
    m_services.notifyIcon.setMenu(mnuSystray);
}

bool frmCountdown::trayAvailable() const
{
    return m_services.notifyIcon.isAvailable();
}

// ---- Start-up, activation, resize, unload -------------------------------------------------

void frmCountdown::Form_Load()
{
    SettingsFileFor(m_services).OfferStartupImport();
    // Told to end while the question was open: the question counted as No, and the unload comes
    // next, before anything shows.
    if (m_exitPending)
        return;
    LoadActiveSettings(m_services.store, m_services.clock);
    m_model.load();
    m_tray.Add(SelectTrayText(m_trayTextIndex, m_timerTexts, modGlobal::ActiveSettings.AlarmText));
    m_loaded = true;

    if (modGlobal::ActiveSettings.Startup == 1) {
        // Minimised and hidden comes to just hidden. The native window is not minimised
        // here: one minimised before it was ever mapped maps iconic when it is restored,
        // and minimising hides it again at once. Started with the login, the program may
        // come before the panel: it waits hidden for a tray, and shows the window only when
        // none has come, since without a tray it could not be brought back.
        m_services.notifyIcon.whenAvailable(TrayHostGraceMs, [self = QPointer(this)](bool found) {
            if (!found && self && !self->m_unloaded)
                self->showCentred();
        });
    } else {
        showCentred();
    }

    // Only now: a tick during the start-up question would run before the settings are loaded.
    tmrUpdate.setEnabled(true);
}

void frmCountdown::showCentred()
{
    setWindowState(Qt::WindowNoState);
    centreOnScreen(this);
    show();
}

void frmCountdown::Form_Activate()
{
    ClearAlarm();
    tmrUpdate_Timer();
    tmrUpdate.setEnabled(true);
}

void frmCountdown::Form_Resize()
{
    // Without a tray icon a hidden window could not be brought back, so it stays on the task bar.
    if (isMinimized() && trayAvailable())
        hide();
}

void frmCountdown::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    tmrUpdate.setEnabled(false);
    tmrFlash.setEnabled(false);
    // The dialogs are windows of their own; the program ends with this one, so they go too.
    if (m_options)
        m_options->close();
    if (m_about)
        m_about->close();
    // Told to end during the start-up question, the program never added its icon.
    if (m_loaded)
        m_tray.Remove();
    // Its actions would find no program to act on.
    alarmOver();
    emit unloaded();
}

// ---- The tick and the alarm ---------------------------------------------------------------

void frmCountdown::tmrUpdate_Timer()
{
    const ActiveSettingsRecord &settings = modGlobal::ActiveSettings;
    tmrUpdate.setInterval(settings.UpdateTime);
    setWindowTitle(literalWindowTitle(settings.TitlebarText));
    lblTitle->setText(settings.TitleText);

    const Instant target = ActiveTargetInstant(settings);
    const RemainingTime remaining = ComputeRemainingTime(CurrentDateTime(m_services.clock), target);
    m_trayTextIndex = SelectTrayTextIndex(remaining);
    m_timerTexts = FormatTimerTexts(remaining);
    for (size_t i = 0; i < lblTimer.size(); ++i)
        lblTimer[i]->setText(m_timerTexts[i]);
    m_tray.SetTip(SelectTrayText(m_trayTextIndex, m_timerTexts, settings.AlarmText));

    if (IsTargetReached(CurrentDateTime(m_services.clock), target)) {
        ShowAlarm();
        announceAlarm();
    } else if (m_announcedTarget) {
        // A new target (OK, Apply, an import) and the first tick that counts towards it.
        alarmOver();
    }
}

void frmCountdown::announceAlarm()
{
    // Every activation clears the alarm and its tick raises it again while the target is
    // reached; the desktop hears of it only the first time, in this run or any other.
    const ActiveSettingsRecord &settings = modGlobal::ActiveSettings;
    if (m_announcedTarget == settings.TargetDate)
        return;
    m_announcedTarget = settings.TargetDate;
    if (m_desktop.announceSelected(settings.TitlebarText, settings.AlarmText, settings.TargetDate))
        Announce(this, settings.AlarmText);
}

void frmCountdown::alarmOver()
{
    m_announcedTarget.reset();
    // The alarm shown is over; a snooze asked for it runs on.
    m_model.silence(-1);
    withdrawNotification();
}

void frmCountdown::withdrawNotification()
{
    m_desktop.withdrawSelected();
}

void frmCountdown::notificationReset()
{
    // What the Reset button does; once the alarm is cleared the button configures instead,
    // which a stale notification must not start.
    if (m_loaded && !m_unloaded && cmdConfig->text() == resetCaption())
        cmdConfig_Click();
}

void frmCountdown::activeTimerChanged()
{
    if (m_loaded && !m_unloaded)
        Form_Activate();
}

void frmCountdown::timerChanged(int position)
{
    if (m_options && !m_optionsSaving)
        m_options->showTarget(position, m_model.timer(position).profile.DateThen);
}

void frmCountdown::resetFromOutside()
{
    notificationReset();
}

bool frmCountdown::bringUpFromOutside()
{
    if (ending())
        return false;
    // As a left click on the tray icon; before the load that brings up the start-up question.
    RestoreMainWindow();
    return true;
}

void frmCountdown::exitFromOutside()
{
    close();
}

void frmCountdown::ShowAlarm()
{
    tmrUpdate.setEnabled(false);
    for (QLabel *label : lblTimer)
        label->hide();
    for (ImageBox *image : imgWhoo)
        image->show();
    lblWhoo->setText(modGlobal::ActiveSettings.AlarmText);
    fitAlarmText(lblWhoo, lblWhoo->text());
    lblWhoo->show();
    tmrFlash.setEnabled(true);
    cmdConfig->setText(resetCaption());
}

void frmCountdown::ClearAlarm()
{
    tmrFlash.setEnabled(false);
    lblWhoo->hide();
    for (ImageBox *image : imgWhoo)
        image->hide();
    for (QLabel *label : lblTimer)
        label->show();
    m_tray.SetIcon(windowIcon());
    cmdConfig->setText(configureCaption());
}

void frmCountdown::tmrFlash_Timer()
{
    // Apply in the options dialog gives a new target while the alarm of the old one flashes
    // on; the window shows it at its next activation, but the desktop's notification of an
    // alarm the user has moved on from goes at once.
    if (m_announcedTarget && *m_announcedTarget != modGlobal::ActiveSettings.TargetDate)
        alarmOver();
    const QIcon picture = m_flashPhase ? imgFlash->picture() : windowIcon();
    for (ImageBox *image : imgWhoo)
        image->setPicture(picture);
    m_flashPhase = !m_flashPhase;
    m_tray.SetIcon(picture);
}

// ---- Buttons -------------------------------------------------------------------------------

void frmCountdown::cmdConfig_Click()
{
    if (cmdConfig->text() == resetCaption()) {
        ClearAlarm();
        // Silenced: the alarm's notification goes, and raising the same alarm again at an
        // activation does not bring it back.
        withdrawNotification();
        // A repeating target moves on to its next occurrence.
        m_model.resetSelected();
        // The focus stays on the button, whose new caption a reader would not otherwise say.
        Announce(this, AccessibleNameOf(cmdConfig));
    } else
        showOptions();
}

void frmCountdown::cmdExit_Click()
{
    close();
}

// ---- Tray callbacks and tray menu --------------------------------------------------------

void frmCountdown::TrayIcon_Click(TrayClick click)
{
    // Clicks come queued: one may arrive after Exit has unloaded the window.
    if (m_unloaded)
        return;
    switch (click) {
    case TrayClick::Left:
    case TrayClick::Double:
        RestoreMainWindow();
        break;
    case TrayClick::Right:
        raiseAndActivate(this);
        // A host that draws the menu itself has opened it already. A second right click while
        // the menu is open must not open it inside itself.
        if (!m_services.notifyIcon.hostDrawsMenu() && !mnuSystray->isVisible())
            popupMenu(mnuSystray, QCursor::pos());
        break;
    }
}

void frmCountdown::RestoreMainWindow()
{
    // Before the load there is no window to show yet, only perhaps the start-up question.
    if (deferRequest(false))
        return;
    setWindowState(Qt::WindowNoState);
    show();
    centreOnScreen(this);
    // With a dialog open, the activation goes on to the dialog, which comes back with this window
    // if minimising this window took it down too; a box that waits comes in front of it.
    raiseAndActivate(this);
    m_services.messages.raiseWaiting();
}

bool frmCountdown::deferRequest(bool opensNewDialog)
{
    // While a box waits for its answer nothing new opens, since it could not be used before the
    // box is answered; what is open comes forward with the box in front.
    if (takesRequests() && !(opensNewDialog && m_services.messages.isWaiting()))
        return false;
    if (!ending())
        m_services.messages.raiseWaiting();
    return true;
}

void frmCountdown::mnuOpen_Click()
{
    RestoreMainWindow();
}

void frmCountdown::mnuCopy_Click()
{
    m_services.clipboard.clear();
    const QString &text
        = SelectTrayText(m_trayTextIndex, m_timerTexts, modGlobal::ActiveSettings.AlarmText);
    m_services.clipboard.setText(TrimBlanks(text).toString());
}

void frmCountdown::mnuConfig_Click()
{
    showOptions();
}

void frmCountdown::mnuAbout_Click()
{
    showAbout();
}

void frmCountdown::mnuExit_Click()
{
    close();
}

void frmCountdown::showOptions()
{
    if (deferRequest(!m_options))
        return;
    // The dialog deletes itself when it closes, and the next call makes a new one.
    if (!m_options) {
        m_options = new frmOptions(m_services, this);
        // The dialog has written the store and the active record; the model reads the ten
        // timers again, and the window shows the change at its next tick, as written.
        connect(m_options, &frmOptions::settingsSaved, this, [this] {
            // The dialog's own save is no change from outside for the dialog to show.
            const QScopedValueRollback<bool> saving(m_optionsSaving, true);
            m_model.reload();
        });
        connect(m_options, &frmOptions::settingsSaved, this, &frmCountdown::timersChanged);
    }
    bringForward(m_options);
    m_services.messages.raiseWaiting();
}

void frmCountdown::showAbout()
{
    if (deferRequest(!m_about))
        return;
    if (!m_about)
        m_about = new frmAbout(m_services, this);
    bringForward(m_about);
    m_services.messages.raiseWaiting();
}

// ---- Toolkit events ------------------------------------------------------------------------

bool frmCountdown::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Coming back from another program's window is no activation among our own windows.
        const bool activation = m_justShown || m_otherWindowWasActive;
        m_justShown = false;
        m_otherWindowWasActive = false;
        const bool handled = QWidget::event(event);
        if (activation && !m_unloaded)
            Form_Activate();
        return handled;
    }
    if (event->type() == QEvent::WindowUnblocked) {
        // The last dialog or box over this window has closed, at the user's hand: it hands the
        // activation back, and the activation runs Form_Activate.
        const bool handled = QWidget::event(event);
        if (!m_unloaded && isVisible() && !isMinimized())
            raiseAndActivate(this);
        return handled;
    }
    return QWidget::event(event);
}

void frmCountdown::focusWindowChanged(QWindow *window)
{
    if (!window || window == windowHandle())
        return;
    // Menus, tooltips and the tray icon's own window take no part in activation.
    const Qt::WindowType type = window->type();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return;
    if (window->flags() & (Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint))
        return;
    m_otherWindowWasActive = true;
}

void frmCountdown::showEvent(QShowEvent *event)
{
    m_justShown = true;
    QWidget::showEvent(event);
}

void frmCountdown::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmCountdown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmCountdown::closeEvent(QCloseEvent *event)
{
    // A box that waits for its answer has the handler that asked it beneath it on the stack,
    // often in a dialog that deletes itself when it closes; unloading now would pull that dialog
    // out from under the box. The boxes close first, as answered No, and the unload follows once
    // the handlers beneath them have returned.
    if (!m_unloaded && m_services.messages.isWaiting()) {
        event->ignore();
        if (!m_exitPending) {
            m_exitPending = true;
            m_services.messages.endAll();
            QTimer::singleShot(0, this, &frmCountdown::finishPendingExit);
        }
        return;
    }
    Form_Unload();
    event->accept();
}

void frmCountdown::finishPendingExit()
{
    // The boxes' own event loops may still be ending; the unload waits for the loop beneath them.
    if (m_services.messages.isWaiting()) {
        QTimer::singleShot(0, this, &frmCountdown::finishPendingExit);
        return;
    }
    close();
}

} // namespace kestrova
