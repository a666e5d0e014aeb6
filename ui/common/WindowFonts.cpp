#include "ui/common/WindowFonts.h"

#include <QStringList>

namespace kestrova {

QFont DialogFont(double pointSize)
{
    QFont font;
    // The second family stands in where the first is not installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

QFont DisplayFont(double pointSize)
{
    QFont font;
    // The second family stands in where the first is not installed.
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace kestrova
