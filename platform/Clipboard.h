#pragma once

#include <QString>

namespace kestrova {

/// The system clipboard.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    /// Empties the clipboard.
    virtual void clear() = 0;
    /// Puts plain text on the clipboard.
    virtual void setText(const QString &text) = 0;
};

} // namespace kestrova
