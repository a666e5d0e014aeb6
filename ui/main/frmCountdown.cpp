#include "ui/main/frmCountdown.h"

namespace kestrova {

frmCountdown::frmCountdown(Services &services) : m_services(services) {}

frmCountdown::~frmCountdown() = default;

} // namespace kestrova
