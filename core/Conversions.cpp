#include "core/Conversions.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace kestrova {

namespace {

// Stored numbers may be anything a user typed into a file; a longer text
// than this is no number we could want.
constexpr qsizetype MaxNumberTextLength = 256;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A plain decimal number: optional sign, digits with at most one ".", at
// least one digit, an optional exponent. No hex, no "inf"/"nan", no group
// separators, whatever the C library or Qt would otherwise accept.
std::optional<double> readDecimal(const QString &text)
{
    if (text.size() > MaxNumberTextLength)
        return std::nullopt;
    QStringView view(text);
    while (!view.isEmpty() && isBlank(view.front()))
        view = view.sliced(1);
    while (!view.isEmpty() && isBlank(view.back()))
        view.chop(1);

    qsizetype pos = 0;
    const qsizetype size = view.size();
    if (pos < size && (view[pos] == u'+' || view[pos] == u'-'))
        ++pos;
    int digits = 0;
    while (pos < size && isDigit(view[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < size && view[pos] == u'.') {
        ++pos;
        while (pos < size && isDigit(view[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (pos < size && (view[pos] == u'e' || view[pos] == u'E')) {
        ++pos;
        if (pos < size && (view[pos] == u'+' || view[pos] == u'-'))
            ++pos;
        int exponentDigits = 0;
        while (pos < size && isDigit(view[pos])) {
            ++pos;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (pos != size)
        return std::nullopt;

    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(view, &ok);
    // Out-of-range exponents ("1e400") come back as not ok or infinite.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<qint32> FloorToInt32(const QString &text)
{
    const auto value = readDecimal(text);
    if (!value)
        return std::nullopt;
    const double floored = std::floor(*value);
    if (floored < std::numeric_limits<qint32>::min()
        || floored > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(floored);
}

std::optional<qint16> ToInt16(const QString &text)
{
    const auto value = readDecimal(text);
    if (!value)
        return std::nullopt;
    // Halves go to the even neighbour, as the stored value was always rounded.
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<qint16>::min()
        || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString NumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace kestrova
