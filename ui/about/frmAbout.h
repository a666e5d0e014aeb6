#pragma once

#include <QDialog>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace kestrova {

struct Services;
class LinkLabel;

/// The About box: version, system information, contact links. A tool window modal to the main
/// window: while it is loaded the main window takes no click and no key, and goes on ticking.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    /// Builds and loads the box over `mainWindow`, which owns it and which it blocks while it is
    /// shown. The box deletes itself when it closes.
    frmAbout(Services &services, QWidget *mainWindow);

    /// The maker's contact address and web page, as the links show them.
    static const QString EmailAddress;
    static const QString WebsiteAddress;
    /// What the user reads when no system-information program can be started.
    static QString SysInfoUnavailable();

    // Handlers, named after the control and event they serve.
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblEmail_Click();
    void lblWebsite_Click();

    /// Starts the system's information program, or tells the user it cannot.
    void StartSysInfo();

public slots:
    /// Escape closes the box as the close box does, so that unloading runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    /// The texts' colours: as written where they read on the box's background, the theme's
    /// otherwise.
    void applyTextColours();
    void showUnavailable();

    Services &m_services;

    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *picIcon = nullptr;
    QLabel *picPortrait = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    LinkLabel *lblWebsite = nullptr;
    LinkLabel *lblEmail = nullptr;
};

} // namespace kestrova
