#pragma once

#include "core/MessageBoxes.h"

#include <QPointer>
#include <QWidget>

namespace kestrova {

/// Message boxes as QMessageBox without an icon.
class QtMessageBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons) override;

private:
    /// The window that had the last box, which gets the keyboard back after it.
    QPointer<QWidget> m_lastOpener;
};

} // namespace kestrova
