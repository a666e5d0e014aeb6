#pragma once

#include "core/Clock.h"

namespace kestrova {

/// The machine's own clock, read in UTC.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace kestrova
