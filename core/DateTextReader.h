#pragma once

#include <QStringView>

#include <optional>

namespace kestrova {

/// Dates come from files, text boxes, the command line and the bus: anything longer is no date,
/// and is refused before any work is done on it.
inline constexpr qsizetype MaxDateTextLength = 64;

/// The blanks a date text may have between its parts.
inline bool IsDateBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// Reads a date text one part at a time, from the left: the written form and the locale's.
class DateTextReader
{
public:
    explicit DateTextReader(QStringView text)
        : m_text(text)
    { }

    bool atEnd() const { return m_pos == m_text.size(); }
    QStringView rest() const { return m_text.mid(m_pos); }

    /// `minDigits` to `maxDigits` ASCII digits; more digits than a field holds is no date.
    std::optional<int> number(int minDigits, int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            if (++digits > maxDigits)
                return std::nullopt;
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
        }
        if (digits == 0 || digits < minDigits)
            return std::nullopt;
        return value;
    }

    std::optional<int> number(int maxDigits) { return number(1, maxDigits); }

    bool literal(char16_t c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    /// Skips blanks; true when there was at least one.
    bool blanks()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && IsDateBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos > start;
    }

    /// The separator `separator` with any blanks around it; blanks in it match one or more.
    bool separator(QStringView separator)
    {
        const QStringView trimmed = separator.trimmed();
        const qsizetype start = m_pos;
        blanks();
        if (m_text.mid(m_pos).startsWith(trimmed)) {
            m_pos += trimmed.size();
            return true;
        }
        m_pos = start;
        return false;
    }

    /// "AM" or "PM" in any letter case: 0 for AM, 12 for PM.
    std::optional<int> meridiem()
    {
        if (m_text.size() - m_pos < 2)
            return std::nullopt;
        const char16_t first = m_text[m_pos].toUpper().unicode();
        const char16_t second = m_text[m_pos + 1].toUpper().unicode();
        if (second != u'M' || (first != u'A' && first != u'P'))
            return std::nullopt;
        m_pos += 2;
        return first == u'A' ? 0 : 12;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace kestrova
