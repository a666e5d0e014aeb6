#pragma once

#include "core/SerialDate.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace kestrova {

/// How a person types and reads dates: in the order and with the separators of their locale, the
/// year always in four digits ("13.12.2026 18:30" in German, "13/12/2026" in French,
/// "2026-12-13" in Swedish). The written month-first form ("12/13/2026 6:30:00 PM") is the form
/// of the store, the settings file, JSON and the bus; it is read in every locale, and it is the
/// whole form under the C locale and where the locale's own order is month-first with slashes.
class DateForm
{
public:
    /// The written month-first form alone.
    static DateForm written();
    /// The form of `locale`.
    static DateForm of(const QLocale &locale);

    /// True where the form is the written one, so that nothing a user sees changes.
    bool isWritten() const { return !m_local; }

    /// The date as the date box shows it; midnight shows as the date alone, and seconds only
    /// where there are some.
    QString format(SerialDate date) const;
    /// The date a typed text names: the locale's reading where it has one, which wins over the
    /// written form's reading of the same digits, otherwise the written form's.
    std::optional<SerialDate> parse(const QString &text) const;
    /// The date spelt out with the month's name and the weekday, to show back what was understood.
    QString spelt(SerialDate date) const;

private:
    std::optional<SerialDate> parseLocal(const QString &text) const;
    QString timeText(const QTime &time) const;

    QLocale m_locale;
    bool m_local = false;
    /// Which field comes first, second, third: 'd', 'M' or 'y'.
    char m_order[3] = {'M', 'd', 'y'};
    /// The text after the first field, after the second and after the third (often empty).
    QString m_separators[3];
    bool m_padDay = false;
    bool m_padMonth = false;
    bool m_padHour = false;
    bool m_twelveHour = false;
};

/// The form of the user's locale: Qt's default locale, which follows LC_ALL, LC_TIME and LANG.
DateForm UserDateForm();

} // namespace kestrova
