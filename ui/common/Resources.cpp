#include "ui/common/Resources.h"

#include <QtGlobal>

// The registration macro names a function at global scope, so it cannot be used inside the
// program's namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace kestrova {

void RegisterUiResources()
{
    static const bool registered = (initResources(), true);
    Q_UNUSED(registered);
}

} // namespace kestrova
