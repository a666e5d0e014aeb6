#include "core/SystemClock.h"

namespace kestrova {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace kestrova
