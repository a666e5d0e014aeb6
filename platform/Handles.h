#pragma once

#include <QIcon>

#include <QtGlobal>

class QWidget;

namespace kestrova {

/// 32-bit handles for windows and icons, as the notification-icon records
/// carry them. Handles are never reused within a run; 0 is no handle.
namespace Handles {
quint32 ofWindow(QWidget *window);
QWidget *window(quint32 handle);
quint32 ofIcon(const QIcon &icon);
QIcon icon(quint32 handle);
} // namespace Handles

} // namespace kestrova
