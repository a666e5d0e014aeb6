// The bus half of kestrova-cli, loaded only by the commands that change a timer: QtDBus and
// the D-Bus library with everything it pulls in cost more to load than reading the store
// costs, and remaining, watch and list need none of it.

#include "app/RunningCopyClient.h"

#include <QDBusConnection>

extern "C" Q_DECL_EXPORT kestrova::TimerTarget *kestrova_cli_running_copy()
{
    auto client = std::make_unique<kestrova::RunningCopyClient>(QDBusConnection::sessionBus());
    return client->present() ? client.release() : nullptr;
}
