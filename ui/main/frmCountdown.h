#pragma once

#include "core/CountdownModel.h"
#include "core/RemainingTime.h"
#include "platform/Timer.h"
#include "ui/about/frmAbout.h"
#include "ui/main/DesktopIntegration.h"
#include "ui/main/TrayIcon.h"
#include "ui/options/frmOptions.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QWindow;

namespace kestrova {

struct Services;
class ImageBox;
class CountingLabel;

/// The main window and start-up object: the countdown display, the alarm,
/// the tray icon and its popup menu. Unloading it ends the program.
class frmCountdown : public QWidget
{
    Q_OBJECT
public:
    explicit frmCountdown(Services &services);
    ~frmCountdown() override;

    // Handlers, named after the control and event they serve.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void tmrUpdate_Timer();
    void tmrFlash_Timer();
    void cmdConfig_Click();
    void cmdExit_Click();
    /// A click on the tray icon: a left click or double-click restores the window, a right
    /// click opens the tray menu.
    void TrayIcon_Click(TrayClick click);
    void mnuOpen_Click();
    void mnuCopy_Click();
    void mnuConfig_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    // Step sequences shared by several handlers.
    void ShowAlarm();
    void ClearAlarm();
    void RestoreMainWindow();

    // Ways in from outside the program's windows: the tray host's menu and Activate, the
    // notification's actions, a second start and the D-Bus control interface, signals. Each may
    // come at any moment, also while a message box waits for its answer, and these entry points
    // are safe then.

    /// Brings up what waits for the user, as a left click on the tray icon does: the main window
    /// with its open dialogs, and in front of them a message box that waits for its answer (the
    /// start-up question too, before the window is loaded). False when the program is ending, so
    /// that a second start runs a copy of its own instead.
    bool bringUpFromOutside();
    /// Ends the program as Exit does. While a message box waits, the boxes close first as answered
    /// No and the unload follows once the handlers that asked them have returned.
    void exitFromOutside();
    bool isUnloaded() const { return m_unloaded; }
    /// Whether the options dialog is open.
    bool optionsOpen() const { return !m_options.isNull(); }
    /// An exit waits for the open message boxes to close.
    bool isExitPending() const { return m_exitPending; }
    /// The notification's Reset and the control interface's: what the Reset button does
    /// while the alarm shows.
    void resetFromOutside();

    /// The ten timers; every change from outside the options dialog goes through it, and the
    /// window shows what it says.
    CountdownModel &model() { return m_model; }
    DesktopIntegration &desktop() { return m_desktop; }

    const TimerTexts &timerTexts() const { return m_timerTexts; }
    int trayTextIndex() const { return m_trayTextIndex; }
    bool flashPhase() const { return m_flashPhase; }
    IntervalTimer &updateTimer() { return tmrUpdate; }
    IntervalTimer &flashTimer() { return tmrFlash; }
    QMenu *trayMenu() const { return mnuSystray; }
    frmOptions *optionsDialog() const { return m_options; }
    frmAbout *aboutBox() const { return m_about; }

    /// Pops the tray menu up at a point and returns when it has closed.
    /// Tests put their own in place of QMenu::exec.
    std::function<void(QMenu *, const QPoint &)> popupMenu;

    /// How long a start in the tray waits hidden for a tray host before it shows the window.
    /// A panel started by the same login is usually up within a few seconds, but on a slow or
    /// busy login it can take several more; a user with no tray at all still gets the window soon.
    static constexpr int TrayHostGraceMs = 10000;

signals:
    /// The window has been unloaded; the program ends.
    void unloaded();
    /// A timer's alarm was announced to the desktop: its position (-1 for a section outside the
    /// ten) and its alarm text.
    void alarmAnnounced(int timer, const QString &alarmText);
    /// The user changed the timers: the options dialog's Apply, OK or an import stored them, or a
    /// notification's action or the Timers menu did.
    void timersChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    /// Grows the window where the desktop's font needs more room than the written layout.
    void fitToFont();
    void createTrayMenu();
    /// The window in its normal state, centred and shown.
    void showCentred();
    void showOptions();
    void showAbout();
    /// Whether a request may open or show windows: loaded, and not ending.
    bool takesRequests() const { return m_loaded && !ending(); }
    /// Unloaded, or about to unload once the boxes have gone.
    bool ending() const { return m_unloaded || m_exitPending; }
    /// Whether a request to show a window (`opensNewDialog`: one that would make a new dialog)
    /// has to wait: before the load, while ending, or while a box waits. The box that waits comes
    /// forward instead, unless the program is ending.
    bool deferRequest(bool opensNewDialog);
    /// Unloads once no message box waits any more; until then it tries again from the event loop.
    void finishPendingExit();
    void focusWindowChanged(QWindow *window);
    /// Whether minimising should hide the window: only when a tray icon can bring it back.
    bool trayAvailable() const;
    /// After ShowAlarm: one desktop notification per target reached, not one per raising.
    void announceAlarm();
    /// The model changed the timer this window counts down: shown at once, as when the window
    /// becomes active. Nothing before the load or after the unload.
    void activeTimerChanged();
    /// An open options dialog showing the timer at `position` shows its stored target.
    void timerChanged(int position);
    /// The alarm told to the desktop is over (a new target, exit): its notification goes, and
    /// the next alarm is told again.
    void alarmOver();
    /// Takes the alarm's notification off the desktop.
    void withdrawNotification();
    /// The notification's "Reset" action.
    void notificationReset();

    Services &m_services;
    CountdownModel m_model;

    QLabel *lblTitle = nullptr;
    std::array<CountingLabel *, 4> lblTimer {};
    QLabel *lblWhoo = nullptr;
    std::array<ImageBox *, 5> imgWhoo {};
    ImageBox *imgFlash = nullptr;
    QPushButton *cmdConfig = nullptr;
    QPushButton *cmdExit = nullptr;
    IntervalTimer tmrUpdate;
    IntervalTimer tmrFlash;
    QMenu *mnuSystray = nullptr;

    TimerTexts m_timerTexts;
    int m_trayTextIndex = 0;
    bool m_flashPhase = false;
    TrayIcon m_tray;
    DesktopIntegration m_desktop;
    /// The target whose alarm has been announced; forgotten while a tick finds it not reached.
    std::optional<SerialDate> m_announcedTarget;

    QPointer<frmOptions> m_options;
    QPointer<frmAbout> m_about;

    bool m_loaded = false;
    bool m_unloaded = false;
    /// Exit was asked while a message box waited; the unload comes once the boxes have closed.
    bool m_exitPending = false;
    /// Set when the window is shown, so that the activation that follows counts.
    bool m_justShown = false;
    /// The options dialog's own save is being read back into the model.
    bool m_optionsSaving = false;
    /// Whether the program's last active window was one of its other windows (a dialog).
    bool m_otherWindowWasActive = false;
};

} // namespace kestrova
