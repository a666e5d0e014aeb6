/*
 * Keeps the one Clock that clock() returns: the system clock unless setClock installs a
 * replacement.
 */
#include "core/Clock.h"

#include "core/SystemClock.h"

namespace kestrova {

namespace {

const SystemClock systemClock;
const Clock *currentClock = &systemClock;

} // namespace

const Clock &clock()
{
    return *currentClock;
}

void setClock(const Clock *replacement)
{
    // A null replacement restores the system clock; the pointer is kept, not owned, so it must
    // outlive its use.
    currentClock = replacement ? replacement : &systemClock;
}

} // namespace kestrova
