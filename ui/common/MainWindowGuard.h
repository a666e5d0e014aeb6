#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrova {

/// The main window as a dialog sees it: disabled while the dialog is loaded and enabled again when
/// it unloads. The dialogs are parentless windows, so the main window may be gone first; then
/// there is nothing left to enable and both calls do nothing.
class MainWindowGuard
{
public:
    explicit MainWindowGuard(QWidget *mainWindow)
        : m_mainWindow(mainWindow)
    { }

    void disable() { setEnabled(false); }
    void enable() { setEnabled(true); }
    void setEnabled(bool enabled)
    {
        if (m_mainWindow)
            m_mainWindow->setEnabled(enabled);
    }

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace kestrova
