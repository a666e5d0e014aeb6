#include "core/Duration.h"

#include "core/Conversions.h"
#include "core/LocalDates.h"

#include <QStringView>

#include <array>

namespace kestrova {

namespace {

constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = 24 * Hour;

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would take other scripts' digits, which no one means here.
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

qint64 saturated(qint64 value)
{
    return value > LongestDurationSeconds ? LongestDurationSeconds : value;
}

/// Reads the digits at `at` as a number, stopping the count at the longest duration so that
/// no number of digits can overflow; nullopt when there is no digit.
std::optional<qint64> readNumber(QStringView text, qsizetype &at)
{
    const qsizetype start = at;
    qint64 value = 0;
    while (at < text.size() && isAsciiDigit(text[at])) {
        value = saturated(value * 10 + (text[at].unicode() - u'0'));
        ++at;
    }
    if (at == start)
        return std::nullopt;
    return value;
}

void skipBlanks(QStringView text, qsizetype &at)
{
    while (at < text.size() && text[at] == u' ')
        ++at;
}

struct Unit
{
    QStringView name;
    qint64 seconds;
    int slot; ///< which unit, for the once-each rule
};

const std::array<Unit, 18> Units {{
    {u"d", Day, 0},
    {u"day", Day, 0},
    {u"days", Day, 0},
    {u"h", Hour, 1},
    {u"hr", Hour, 1},
    {u"hrs", Hour, 1},
    {u"hour", Hour, 1},
    {u"hours", Hour, 1},
    {u"m", Minute, 2},
    {u"min", Minute, 2},
    {u"mins", Minute, 2},
    {u"minute", Minute, 2},
    {u"minutes", Minute, 2},
    {u"s", 1, 3},
    {u"sec", 1, 3},
    {u"secs", 1, 3},
    {u"second", 1, 3},
    {u"seconds", 1, 3},
}};

const Unit *findUnit(QStringView word)
{
    for (const Unit &unit : Units) {
        if (word.compare(unit.name, Qt::CaseInsensitive) == 0)
            return &unit;
    }
    return nullptr;
}

/// ":MM" or ":SS" at `at`: a colon and two digits up to 59.
std::optional<qint64> readClockPart(QStringView text, qsizetype &at)
{
    if (at + 2 >= text.size() || text[at] != u':' || !isAsciiDigit(text[at + 1])
        || !isAsciiDigit(text[at + 2]))
        return std::nullopt;
    const int value = (text[at + 1].unicode() - u'0') * 10 + (text[at + 2].unicode() - u'0');
    if (value > 59)
        return std::nullopt;
    at += 3;
    return value;
}

/// "H:MM" or "H:MM:SS", after the plus.
std::optional<qint64> readClock(QStringView text)
{
    qsizetype at = 0;
    const auto hours = readNumber(text, at);
    if (!hours)
        return std::nullopt;
    const auto minutes = readClockPart(text, at);
    if (!minutes)
        return std::nullopt;
    qint64 total = saturated(saturated(*hours * Hour) + *minutes * Minute);
    if (at == text.size())
        return total;
    const auto seconds = readClockPart(text, at);
    if (!seconds || at != text.size())
        return std::nullopt;
    return saturated(total + *seconds);
}

/// Numbers each followed by a unit, any of them once.
std::optional<qint64> readUnits(QStringView text)
{
    qsizetype at = 0;
    qint64 total = 0;
    std::array<bool, 4> seen {};
    skipBlanks(text, at);
    if (at == text.size())
        return std::nullopt;
    while (at < text.size()) {
        const auto number = readNumber(text, at);
        if (!number)
            return std::nullopt;
        skipBlanks(text, at);
        const qsizetype wordStart = at;
        while (at < text.size() && isAsciiLetter(text[at]))
            ++at;
        const Unit *unit = findUnit(text.mid(wordStart, at - wordStart));
        if (!unit || seen[size_t(unit->slot)])
            return std::nullopt;
        seen[size_t(unit->slot)] = true;
        // Saturated at every step: the product of a saturated number and a day still fits.
        total = saturated(total + saturated(*number * unit->seconds));
        skipBlanks(text, at);
    }
    return total;
}

} // namespace

std::optional<qint64> ParseDurationText(const QString &text)
{
    QStringView rest = TrimBlanks(text);
    if (rest.startsWith(u'+')) {
        rest = TrimBlanks(rest.mid(1));
        if (rest.contains(u':'))
            return readClock(rest);
        return readUnits(rest);
    }
    // "in" needs a blank after it, so that a unit letter cannot be taken for it.
    if (rest.size() > 2 && rest.first(2).compare(u"in", Qt::CaseInsensitive) == 0
        && rest[2] == u' ')
        return readUnits(rest.mid(2));
    return readUnits(rest);
}

std::optional<SerialDate> ParseTargetText(const QString &text, Instant now)
{
    if (const auto date = UserDateForm().parse(text))
        return date;
    if (const auto seconds = ParseDurationText(text))
        return AddSeconds(now, *seconds);
    return std::nullopt;
}

} // namespace kestrova
