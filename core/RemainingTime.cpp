#include "core/RemainingTime.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

namespace kestrova {

namespace {

constexpr qsizetype LongestTimerText = 64;

// Digits go straight into the text: the tick runs every second for weeks and
// should not make a temporary string per number.
void appendNumber(QString &text, qint32 value)
{
    char16_t digits[12];
    int count = 0;
    quint32 rest = value < 0 ? 0u : quint32(value);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    std::reverse(digits, digits + count);
    text.append(QStringView(digits, count));
}

enum class Unit { Day, Hour, Minute, Second };

QLatin1StringView unitWord(Unit unit, qint32 value)
{
    const bool one = value == 1;
    switch (unit) {
    case Unit::Day:
        return one ? QLatin1StringView(" day,  ") : QLatin1StringView(" days,  ");
    case Unit::Hour:
        return one ? QLatin1StringView(" hour,  ") : QLatin1StringView(" hours,  ");
    case Unit::Minute:
        return one ? QLatin1StringView(" minute,  ") : QLatin1StringView(" minutes,  ");
    case Unit::Second:
        break;
    }
    return one ? QLatin1StringView(" second") : QLatin1StringView(" seconds");
}

struct Pair
{
    qint32 value;
    Unit unit;
};

std::atomic<bool> countWordsTranslated {false};

// The count in the user's language: one translated piece a unit, each with its number, since the
// plural depends on it in many languages. The seconds always come last and carry the closing
// mark.
QString translatedPiece(const Pair &pair)
{
    switch (pair.unit) {
    case Unit::Day:
        return QCoreApplication::translate(
            "kestrova::RemainingTime", "%n day(s),  ", nullptr, pair.value);
    case Unit::Hour:
        return QCoreApplication::translate(
            "kestrova::RemainingTime", "%n hour(s),  ", nullptr, pair.value);
    case Unit::Minute:
        return QCoreApplication::translate(
            "kestrova::RemainingTime", "%n minute(s),  ", nullptr, pair.value);
    case Unit::Second:
        break;
    }
    return QCoreApplication::translate(
        "kestrova::RemainingTime", "%n second(s)!", nullptr, pair.value);
}

// Each number is preceded by one blank and the text trimmed at the end; the
// only blank the trim removes is the one before the first number, so it is
// never written. The words above carry the following number's blank.
QString timerText(std::initializer_list<Pair> pairs)
{
    if (countWordsTranslated.load(std::memory_order_relaxed)) {
        QString text;
        for (const Pair &pair : pairs)
            text += translatedPiece(pair);
        return text;
    }
    QString text;
    text.reserve(LongestTimerText);
    for (const Pair &pair : pairs) {
        appendNumber(text, pair.value);
        text.append(unitWord(pair.unit, pair.value));
    }
    text.append(u'!');
    return text;
}

} // namespace

void UseTranslatedCountWords(bool translated)
{
    countWordsTranslated.store(translated, std::memory_order_relaxed);
}

bool CountWordsTranslated()
{
    return countWordsTranslated.load(std::memory_order_relaxed);
}

RemainingTime ComputeRemainingTime(Instant now, SerialDate targetDate)
{
    return ComputeRemainingTime(now, InstantFromSerial(targetDate));
}

RemainingTime ComputeRemainingTime(Instant now, Instant target)
{
    qint32 s = SecondsBetween(now, target);
    if (s <= 0)
        s = 0;
    RemainingTime r;
    r.TotalSeconds = s;
    r.Days = s / 86400;
    qint32 rest = s - 86400 * r.Days;
    r.Hours = rest / 3600;
    rest -= 3600 * r.Hours;
    r.TotalHours = 24 * r.Days + r.Hours;
    r.Minutes = rest / 60;
    r.Seconds = rest - 60 * r.Minutes;
    r.TotalMinutes = 60 * r.TotalHours + r.Minutes;
    return r;
}

TimerTexts FormatTimerTexts(const RemainingTime &remaining)
{
    return {
        timerText({{remaining.Days, Unit::Day}, {remaining.Hours, Unit::Hour},
            {remaining.Minutes, Unit::Minute}, {remaining.Seconds, Unit::Second}}),
        timerText({{remaining.TotalHours, Unit::Hour}, {remaining.Minutes, Unit::Minute},
            {remaining.Seconds, Unit::Second}}),
        timerText({{remaining.TotalMinutes, Unit::Minute}, {remaining.Seconds, Unit::Second}}),
        timerText({{remaining.TotalSeconds, Unit::Second}}),
    };
}

int SelectTrayTextIndex(const RemainingTime &remaining)
{
    if (remaining.TotalSeconds == 0)
        return AlarmTextIndex;
    if (remaining.TotalMinutes == 0)
        return 3;
    if (remaining.TotalHours == 0)
        return 2;
    if (remaining.Days == 0)
        return 1;
    return 0;
}

const QString &SelectTrayText(int trayTextIndex, const TimerTexts &texts, const QString &alarmText)
{
    // Anything but a timer text's index shows the alarm text rather than
    // reading outside the array.
    if (trayTextIndex >= 0 && trayTextIndex < int(texts.size()))
        return texts[std::size_t(trayTextIndex)];
    return alarmText;
}

bool IsTargetReached(Instant now, SerialDate targetDate)
{
    return IsTargetReached(now, InstantFromSerial(targetDate));
}

bool IsTargetReached(Instant now, Instant target)
{
    return SecondsBetween(now, target) <= 0;
}

} // namespace kestrova
