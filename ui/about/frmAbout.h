#pragma once

#include <QDialog>

namespace kestrova {

struct Services;

/// The About box: version, system information, contact links.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    /// Builds and loads the box; `mainWindow` is disabled while it is loaded.
    frmAbout(Services &services, QWidget *mainWindow);
    ~frmAbout() override;

private:
    Services &m_services;
    QWidget *m_mainWindow;
};

} // namespace kestrova
