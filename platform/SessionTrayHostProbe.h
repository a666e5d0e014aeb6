#pragma once

#include "platform/TrayHostProbe.h"

namespace kestrova {

/// The real session: the session bus and, on X11, the display's tray selection.
class SessionTrayHostProbe final : public TrayHostProbe
{
public:
    bool statusNotifierHost() const override;
    bool xembedTray() const override;
};

} // namespace kestrova
