#pragma once

#include <QWidget>

namespace kestrova {

struct Services;

/// The main window and start-up object.
class frmCountdown : public QWidget
{
    Q_OBJECT
public:
    explicit frmCountdown(Services &services);
    ~frmCountdown() override;

private:
    Services &m_services;
};

} // namespace kestrova
