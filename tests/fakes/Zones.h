#pragma once

// The time zone a test runs in, and instants written as the tables write them.

#include "core/SerialDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <ctime>

namespace kestrova::tests {

/// Makes `zone` (a tz database name) the process's local zone at once.
inline void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}

/// The instant an ISO 8601 text with its offset names; a slip in a table stops the test.
inline Instant instantOf(const QString &iso)
{
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    if (!at.isValid())
        qFatal("bad instant in the table: %s", qPrintable(iso));
    return InstantFromDateTime(at);
}

} // namespace kestrova::tests
