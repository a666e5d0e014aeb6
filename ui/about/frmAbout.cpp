#include "ui/about/frmAbout.h"

namespace kestrova {

frmAbout::frmAbout(Services &services, QWidget *mainWindow)
    : m_services(services), m_mainWindow(mainWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

frmAbout::~frmAbout() = default;

} // namespace kestrova
