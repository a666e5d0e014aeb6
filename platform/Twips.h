#pragma once

#include <QRect>

namespace kestrova {

/// Layout measures are in twips, 1/1440 inch, converted with the screen's
/// logical resolution so layouts scale with it.
inline constexpr double TwipsPerInch = 1440.0;

/// Twips per pixel of the primary screen (15 at 96 dpi).
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
/// A rectangle given in twips, in pixels.
QRect TwipsRect(double left, double top, double width, double height);

} // namespace kestrova
