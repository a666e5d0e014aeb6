#pragma once

#include "core/RemainingTime.h"
#include "platform/Timer.h"
#include "ui/about/frmAbout.h"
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
    /// Mouse moves, real or the tray icon's callbacks; only `x` (twips) is used.
    void Form_MouseMove(int button, int shift, double x, double y);
    void mnuOpen_Click();
    void mnuCopy_Click();
    void mnuConfig_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    // Step sequences shared by several handlers.
    void ShowAlarm();
    void ClearAlarm();
    void RestoreMainWindow();
    /// Another program (the notification, a second start) asks for the window as a left click
    /// on the tray icon does. Nothing happens before the load or after the unload.
    void BringUpFromOutside();
    bool isUnloaded() const { return m_unloaded; }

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
    void Unloaded();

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
    /// Shows an open dialog, not minimised, in front and active.
    void bringUp(QWidget *dialog);
    /// Brings up whichever dialogs are open; false when none is.
    bool bringUpOpenDialogs();
    void focusWindowChanged(QWindow *window);
    /// Whether minimising should hide the window: only when a tray icon can bring it back.
    bool trayAvailable() const;
    /// After ShowAlarm: one desktop notification per target reached, not one per raising.
    void announceAlarm();
    /// The alarm told to the desktop is over (a new target, exit): its notification goes, and
    /// the next alarm is told again.
    void alarmOver();
    /// Takes the alarm's notification off the desktop.
    void withdrawNotification();
    /// The notification's "Reset" action.
    void notificationReset();
    /// A click on the notification itself.
    void notificationOpen();

    Services &m_services;

    QLabel *lblTitle = nullptr;
    std::array<QLabel *, 4> lblTimer {};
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
    /// The target whose alarm has been announced; forgotten while a tick finds it not reached.
    std::optional<SerialDate> m_announcedTarget;

    QPointer<frmOptions> m_options;
    QPointer<frmAbout> m_about;

    bool m_loaded = false;
    bool m_unloaded = false;
    /// Set when the window is shown, so that the activation that follows counts.
    bool m_justShown = false;
    /// Whether the program's last active window was one of its other windows (a dialog).
    bool m_otherWindowWasActive = false;
    /// The window became active while a dialog had it disabled; activation waits for enabling.
    bool m_activationWaits = false;
    /// A restore brought up an open dialog; it is brought up again when this window activates.
    bool m_dialogsUpOnActivation = false;
};

} // namespace kestrova
