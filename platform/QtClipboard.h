#pragma once

#include "platform/Clipboard.h"

namespace kestrova {

/// The desktop's clipboard through QGuiApplication (not the X11 primary selection).
class QtClipboard final : public Clipboard
{
public:
    void clear() override;
    void setText(const QString &text) override;
};

} // namespace kestrova
