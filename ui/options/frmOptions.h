#pragma once

#include <QDialog>

namespace kestrova {

struct Services;

/// The options dialog: picks, edits, validates and saves a profile.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    /// Builds and loads the dialog; `mainWindow` is disabled while it is loaded.
    frmOptions(Services &services, QWidget *mainWindow);
    ~frmOptions() override;

private:
    Services &m_services;
    QWidget *m_mainWindow;
};

} // namespace kestrova
