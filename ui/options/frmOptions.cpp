#include "ui/options/frmOptions.h"

namespace kestrova {

frmOptions::frmOptions(Services &services, QWidget *mainWindow)
    : m_services(services), m_mainWindow(mainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

frmOptions::~frmOptions() = default;

} // namespace kestrova
