#pragma once

#include <QColor>

class QImage;
class QPixmap;

namespace kestrova {

/// The contrast of two colours as the web's accessibility guidelines measure it: from 1 (the same
/// luminance) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

/// The least contrast at which a text counts as readable (the guidelines' 4.5:1).
inline constexpr double ReadableContrast = 4.5;

/// A text's colour on `background`: the written colour where it can be read there, otherwise the
/// theme's colour for that kind of text, and where even that cannot be read, black or white.
QColor ReadableTextColour(const QColor &written, const QColor &themed, const QColor &background);

/// A picture whose plain backdrop (the flat or gently shaded area that reaches the picture's edge)
/// is made transparent, so that the picture sits on whatever the window draws behind it.
QPixmap WithoutBackdrop(const QImage &picture);

} // namespace kestrova
