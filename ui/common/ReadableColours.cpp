/*
 * Measures the contrast between colours and cuts backdrops out of pictures. ContrastRatio rests on
 * relativeLuminance, which linearises each sRGB channel before weighting it. ReadableTextColour
 * tries the written colour, then the themed one, then whichever of black or white contrasts more.
 * WithoutBackdrop flood-fills inward from every border pixel, stepping only to neighbours that
 * sameArea judges close, and makes each pixel it reaches transparent.
 */
#include "ui/common/ReadableColours.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kestrova {

namespace {

double channelLuminance(double value)
{
    // Undoes the sRGB gamma: linear below the threshold, a power of 2.4 above it; 0 maps to 0 and
    // 1 to 1.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Green weighs most; white comes to 1 and black to 0.
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF())
        + 0.0722 * channelLuminance(rgb.blueF());
}

/// Neighbouring pixels of a backdrop differ by little; an outline or a shape's edge by more.
bool sameArea(QRgb a, QRgb b)
{
    constexpr int Step = 24;
    return std::abs(qRed(a) - qRed(b)) <= Step && std::abs(qGreen(a) - qGreen(b)) <= Step
        && std::abs(qBlue(a) - qBlue(b)) <= Step;
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The 0.05 offset keeps black from dividing by zero; black on white gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableTextColour(const QColor &written, const QColor &themed, const QColor &background)
{
    if (ContrastRatio(written, background) >= ReadableContrast)
        return written;
    if (ContrastRatio(themed, background) >= ReadableContrast)
        return themed;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a tie black is chosen.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QPixmap WithoutBackdrop(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // An empty image has no border pixels to seed the fill from.
    if (width == 0 || height == 0)
        return QPixmap::fromImage(image);

    // Every pixel reached from the edge through small steps belongs to the backdrop.
    std::vector<bool> backdrop(std::size_t(width) * std::size_t(height), false);
    std::vector<QPoint> pending;
    const auto seed = [&](int x, int y) {
        const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
        if (!backdrop[at]) {
            backdrop[at] = true;
            pending.emplace_back(x, y);
        }
    };
    for (int x = 0; x < width; ++x) {
        seed(x, 0);
        seed(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        seed(0, y);
        seed(width - 1, y);
    }
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        // Each neighbour is compared with the pixel it is reached from, not with the edge, so a
        // gentle gradient is followed across its whole length.
        const QRgb colour = image.pixel(point);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            if (next.x() < 0 || next.y() < 0 || next.x() >= width || next.y() >= height)
                continue;
            const std::size_t at
                = std::size_t(next.y()) * std::size_t(width) + std::size_t(next.x());
            if (!backdrop[at] && sameArea(colour, image.pixel(next)))
                seed(next.x(), next.y());
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (backdrop[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace kestrova
