#pragma once

#include "core/PlatformInterfaces.h"

namespace kestrova {

/// Message boxes as QMessageBox without an icon.
class QtMessageBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons) override;
};

} // namespace kestrova
