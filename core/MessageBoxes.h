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
};

} // namespace kestrova
