#pragma once

// The moment the window tests stand at, and date texts measured from it.

#include "core/SerialDate.h"

#include <QDateTime>

namespace kestrova::tests {

/// A Monday noon in local time, far from any daylight-saving change in the zones the tests run in.
inline const QDateTime Now(QDate(2024, 6, 10), QTime(12, 0, 0));

/// The date text of a moment `seconds` away from `from`, in local time.
inline QString dateIn(qint64 seconds, const QDateTime &from = Now)
{
    return FormatDateText(SerialFromDateTime(from.toLocalTime().addSecs(seconds)));
}

} // namespace kestrova::tests
