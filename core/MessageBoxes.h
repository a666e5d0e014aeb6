#pragma once

#include <QString>

namespace kestrova {

/// The program's title, the caption of message boxes that name none.
inline constexpr char16_t ProgramTitle[] = u"Kestrova";

enum class MessageButtons { OK, YesNo };
enum class MessageAnswer { OK, Yes, No };

/// Modal message boxes without an icon.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    /// Shows `text` titled `title` (the program's title when empty) and waits
    /// for the answer; a Yes/No box has Yes as its default button.
    virtual MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons)
        = 0;
    /// Whether a box is open, waiting for its answer (its caller is inside show()).
    virtual bool isWaiting() const = 0;
    /// Brings the box that waits for its answer to the front; false when none waits.
    virtual bool raiseWaiting() = 0;
    /// The program is ending: every box that waits closes as answered No (a report as read),
    /// and every box asked for from now on is answered so at once, without being shown.
    virtual void endAll() = 0;
};

} // namespace kestrova
