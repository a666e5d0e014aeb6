/*
 * Converts layout measures in twips to pixels using the primary screen's logical dots per inch,
 * horizontally and vertically apart. It falls back to 15 twips per pixel when there is no GUI
 * application or screen.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kestrova {

namespace {

// What 96 dpi gives, used when there is no screen to ask.
constexpr double FallbackTwipsPerPixel = 15.0;

double twipsPerPixel(double dotsPerInch)
{
    // The negated comparison sends zero, negative and NaN readings to the fallback, so none of
    // them is divided by.
    if (!(dotsPerInch > 0.0))
        return FallbackTwipsPerPixel;
    return TwipsPerInch / dotsPerInch;
}

QScreen *primaryScreen()
{
    // Without a GUI application, the qobject_cast yields null and no screen is asked for.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
}

int toPixels(double twips, double perPixel)
{
    // Rounds to the nearest pixel: at 96 dpi, 22 twips is 22/15 ≈ 1.47, giving 1 pixel.
    return static_cast<int>(std::lround(twips / perPixel));
}

} // namespace

double TwipsPerPixelX()
{
    QScreen *screen = primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchX()) : FallbackTwipsPerPixel;
}

double TwipsPerPixelY()
{
    QScreen *screen = primaryScreen();
    return screen ? twipsPerPixel(screen->logicalDotsPerInchY()) : FallbackTwipsPerPixel;
}

int TwipsToPixelsX(double twips)
{
    return toPixels(twips, TwipsPerPixelX());
}

int TwipsToPixelsY(double twips)
{
    return toPixels(twips, TwipsPerPixelY());
}

QRect TwipsRect(double left, double top, double width, double height)
{
    // Width and height are rounded on their own, not from the right and bottom edges, so the pixel
    // edges can be a pixel off.
    return QRect(
        TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace kestrova
