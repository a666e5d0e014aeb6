#pragma once

#include "app/ControlTool.h"

#include <QDBusConnection>

namespace kestrova {

/// The running copy's control interface on the session bus, as kestrova-cli uses it.
class RunningCopyClient final : public TimerTarget
{
public:
    explicit RunningCopyClient(QDBusConnection bus);

    /// Whether a copy owns the name now; a copy that ends later answers Absent.
    bool present() const;

    Answer setTarget(const QString &when, int timer, const QString &repeat, int headsUp) override;
    Answer select(int timer) override;
    Answer reset() override;
    Answer snooze(qint64 minutes) override;

    /// How long a call may take; the copy answers at once, without waiting for the user.
    static constexpr int CallTimeoutMs = 10000;

private:
    Answer call(const QString &method, const QVariantList &arguments);

    QDBusConnection m_bus;
};

} // namespace kestrova
