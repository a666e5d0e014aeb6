/*
 * Reads a locale's short date and time patterns once, in of(), into a field order, the separators,
 * padding flags and a 12-hour flag, which format(), spelt() and parseLocal() then follow. parse()
 * tries the locale's reading first and falls back to the written reader, ParseDateText.
 * parseLocal() only splits the typed fields, then rebuilds them as a month-first written text, so
 * the written reader does all checking of the calendar, the year's range and the time. A pattern
 * of names, quotes, other than three fields, blank separators or month-first slashes leaves
 * m_local false, and every call goes through the written form.
 */
#include "core/LocalDates.h"

#include "core/DateTextReader.h"

#include <QDateTime>

namespace kestrova {

namespace {

/// The time part of a typed date in the written reader's terms: the locale's own morning and
/// afternoon words become AM and PM.
QString writtenTime(QStringView rest, const QLocale &locale)
{
    QString time = rest.toString();
    for (const auto &[local, written] : {std::pair {locale.amText(), QStringLiteral("AM")},
             std::pair {locale.pmText(), QStringLiteral("PM")}}) {
        // Skips an empty word, which names nothing to replace, and a word that already reads AM or
        // PM.
        if (local.isEmpty() || local.compare(written, Qt::CaseInsensitive) == 0)
            continue;
        // The last match is taken because the morning or afternoon word ends the time.
        const qsizetype at = time.lastIndexOf(local, -1, Qt::CaseInsensitive);
        if (at >= 0)
            time.replace(at, local.size(), written);
    }
    return time;
}

} // namespace

DateForm DateForm::written()
{
    return DateForm();
}

DateForm DateForm::of(const QLocale &locale)
{
    DateForm form;
    form.m_locale = locale;

    // The short date pattern gives the order of the fields, the texts between them and whether
    // day and month take two digits; the year always takes four, so that none loses its century.
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    int field = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            // A fourth field, "ddd" or longer, or "MMM" or longer names a weekday or a month;
            // returning `form` rather than written() keeps m_locale, which spelt() and timeText()
            // use.
            if (field == 3 || (c == u'd' && run > 2) || (c == u'M' && run > 2))
                return form; // a month's name or a weekday (the C locale's): the written form
            form.m_order[field] = char(c.unicode());
            if (c == u'd')
                form.m_padDay = run == 2;
            if (c == u'M')
                form.m_padMonth = run == 2;
            ++field;
            i += run;
        } else if (c == u'\'') {
            return form; // quoted words: no numeric form to follow
        } else {
            if (field > 0)
                form.m_separators[field - 1] += c;
            ++i;
        }
    }
    // For "dd.MM.yyyy", m_order is "dMy", the separators are ".", "." and "", and day and month
    // are padded.
    const auto fields = QString::fromLatin1(form.m_order, 3);
    if (field != 3 || !fields.contains(u'd') || !fields.contains(u'M') || !fields.contains(u'y'))
        return DateForm::written();
    // A separator of blanks alone could not be told from the blank before the time.
    if (form.m_separators[0].trimmed().isEmpty() || form.m_separators[1].trimmed().isEmpty())
        return DateForm::written();
    // Month first with slashes is the written form itself.
    if (fields == u"Mdy" && form.m_separators[0] == u"/" && form.m_separators[1] == u"/")
        return DateForm::written();

    const QString time = locale.timeFormat(QLocale::ShortFormat);
    // 'A' or 'a' is Qt's AM/PM marker, so its presence means a 12-hour clock.
    form.m_twelveHour = time.contains(u'A', Qt::CaseInsensitive);
    form.m_padHour = time.contains(u"HH") || time.contains(u"hh");
    form.m_local = true;
    return form;
}

QString DateForm::timeText(const QTime &time) const
{
    int hour = time.hour();
    if (m_twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    QString text = m_padHour ? two(hour) : QString::number(hour);
    text += u':' + two(time.minute());
    if (time.second() != 0)
        text += u':' + two(time.second());
    if (m_twelveHour)
        text += u' ' + (time.hour() < 12 ? m_locale.amText() : m_locale.pmText());
    return text;
}

QString DateForm::format(SerialDate date) const
{
    if (!m_local)
        return FormatDateText(date);
    const auto [day, time] = WallClockOf(date);
    QString text;
    for (int field = 0; field < 3; ++field) {
        switch (m_order[field]) {
        case 'd':
            text += m_padDay ? QString::number(day.day()).rightJustified(2, u'0')
                             : QString::number(day.day());
            break;
        case 'M':
            text += m_padMonth ? QString::number(day.month()).rightJustified(2, u'0')
                               : QString::number(day.month());
            break;
        default:
            text += QString::number(day.year()).rightJustified(4, u'0');
        }
        text += m_separators[field];
    }
    // Drops blanks a trailing separator leaves after the year.
    text = text.trimmed();
    if (time != QTime(0, 0))
        text += u' ' + timeText(time);
    return text;
}

std::optional<SerialDate> DateForm::parseLocal(const QString &text) const
{
    DateTextReader scanner(text);
    scanner.blanks();
    int day = 0, month = 0, year = 0;
    for (int field = 0; field < 3; ++field) {
        const bool isYear = m_order[field] == 'y';
        // The year takes exactly four digits, day and month one or two.
        const auto value = isYear ? scanner.number(4, 4) : scanner.number(1, 2);
        if (!value)
            return std::nullopt;
        (m_order[field] == 'd' ? day : m_order[field] == 'M' ? month : year) = *value;
        if (field < 2 && !scanner.separator(m_separators[field]))
            return std::nullopt;
    }
    // A trailing separator is optional when typing.
    if (!m_separators[2].trimmed().isEmpty())
        scanner.separator(m_separators[2]);
    const QStringView rest = scanner.rest();
    // The time must be set off by a blank, so "13.12.20261" is refused.
    if (!rest.isEmpty() && !IsDateBlank(rest.front()))
        return std::nullopt;
    // The written reader checks the calendar, the year's range and the time of day.
    return ParseDateText(QString::number(month) + u'/' + QString::number(day) + u'/'
        + QString::number(year).rightJustified(4, u'0') + writtenTime(rest, m_locale));
}

std::optional<SerialDate> DateForm::parse(const QString &text) const
{
    // The length limit applies before either reader scans the text.
    if (text.size() > MaxDateTextLength)
        return std::nullopt;
    if (m_local) {
        // "03/04/2026" in French reads as 3 April here, before the written reader could take it as
        // March 4.
        if (const auto date = parseLocal(text))
            return date;
    }
    return ParseDateText(text);
}

QString DateForm::spelt(SerialDate date) const
{
    const auto [day, time] = WallClockOf(date);
    QString text = m_locale.toString(day, QLocale::LongFormat);
    if (time != QTime(0, 0))
        text += u' ' + timeText(time);
    return text;
}

DateForm UserDateForm()
{
    return DateForm::of(QLocale());
}

} // namespace kestrova
