#pragma once

#include "core/SerialDate.h"
#include "core/modGlobal.h"

#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kestrova {

struct Services;
struct Profile;
struct ProfileField;
struct TimerSchedule;

/// The options dialog: picks, edits, validates and saves a profile.
///
/// A tool window modal to the main window: while it is loaded the main window takes no click and
/// no key, and goes on ticking. A plain widget rather than a QDialog, whose own Escape and Enter
/// handling would fight the dialog's (Escape presses Default, Enter presses only a focused button).
class frmOptions : public QWidget
{
    Q_OBJECT
public:
    /// Builds and loads the dialog over `mainWindow`, which owns it and which it blocks while it
    /// is shown. The dialog deletes itself when it closes.
    frmOptions(Services &services, QWidget *mainWindow);

    // Handlers, named after the control and event they serve.
    void Form_Load();
    void sldTimer_Scroll();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefault_Click();
    void cmdExport_Click();
    void cmdEdit_Click();
    void cmdImport_Click();
    void Form_Unload();

    /// A target changed from outside while the dialog is open: when the slider is at
    /// `position`, the date box shows `date`, unless the user has edited it; an edited box
    /// keeps its text and the dialog says that the timer changed outside.
    void showTarget(int position, SerialDate date);

signals:
    /// The timers in the store changed: Apply or OK saved, or a settings file was imported.
    void settingsSaved();

public:
    /// 0 valid, 1 update interval out of range, 2 not a date, 3 date beyond 68 years, 4 a
    /// repeat rule outside the grammar.
    qint16 validationResult() const { return ValidationResult; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend struct frmOptionsLayout;

    /// Builds every control; the dialog is complete when it returns.
    void createControls();
    void createSlider(QList<QWidget *> &tabOrder);
    void createTextBoxes(QList<QWidget *> &tabOrder);
    void createStartBox(QList<QWidget *> &tabOrder);
    void createButtons(QList<QWidget *> &tabOrder);
    /// The row below the written controls for the timer's repeat and heads-up.
    void createScheduleRow(QList<QWidget *> &tabOrder);
    /// Shows a timer's repeat and heads-up in their row.
    void showSchedule(const TimerSchedule &schedule);
    /// The rule typed or chosen in the repeat box; "never" for an empty box.
    QString typedRule() const;
    /// Captions wider than their places in this desktop's font grow to the left.
    void fitCaptions();
    /// The repeat and heads-up captions at the dialog's size, with room taken from the repeat box.
    void fitScheduleRow();
    /// Runs validation and shows its message; true when every value is valid.
    bool Validate();
    /// Sets and saves every field; false when the store could not be written.
    bool SaveSettings();
    /// Puts the slider at `position` without counting as a move by the user.
    void setSliderPosition(int position);
    /// Shows each field of `profile` in its box.
    void showProfile(const Profile &profile);
    /// The box that edits `field`.
    QLineEdit *BoxOf(const ProfileField &field) const;
    /// Closed without OK: the running timer as saved, or as the last Apply asked when the
    /// store could not take it.
    void restoreRunningTimer();
    /// Says (or, with nullopt, stops saying) that the shown timer's target was set outside the
    /// dialog to `date` while the user's own text stayed in the date box.
    void showChangedOutside(std::optional<SerialDate> date);
    /// The date box's tooltip with the date its text is read as, spelt out.
    void showDateUnderstood();

    Services &m_services;
    qint16 ValidationResult = 0;
    bool m_settingSlider = false;
    /// OK saved and is closing the dialog: the running timer stays as saved.
    bool m_closedByOK = false;
    /// What the last Apply put into the running timer when the store could not save it.
    std::optional<ActiveSettingsRecord> m_unsaved;
    /// The moment stored with the date the box was filled with, if any.
    std::optional<Instant> m_shownMoment;
    /// The moment a time from now typed in the date box ends, as the last validation read it.
    std::optional<Instant> m_typedMoment;

    QSlider *sldTimer = nullptr;
    QLabel *lblTitlebar = nullptr;
    QLineEdit *txtTitlebar = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *lblDate = nullptr;
    QLineEdit *txtDate = nullptr;
    QLabel *lblAlarm = nullptr;
    QLineEdit *txtAlarm = nullptr;
    QLabel *lblUpdate = nullptr;
    QLineEdit *txtUpdate = nullptr;
    QCheckBox *chkStart = nullptr;
    QPushButton *cmdDefault = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdImport = nullptr;
    QLabel *lblOptions = nullptr;
    QLabel *lblChanged = nullptr;
    QLabel *lblRepeat = nullptr;
    QComboBox *cboRepeat = nullptr;
    QLabel *lblHeadsUp = nullptr;
    QSpinBox *spnHeadsUp = nullptr;
};

} // namespace kestrova
