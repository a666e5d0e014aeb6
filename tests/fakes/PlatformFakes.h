#pragma once

// Fakes for the window-side seams, plus one bundle of every fake as Services.

#include "fakes/CoreFakes.h"
#include "platform/AlarmSignals.h"
#include "platform/Clipboard.h"
#include "platform/NotifyIcon.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/TrayHost.h"

#include <QMap>

namespace kestrova::fakes {

class FakeClipboard final : public Clipboard
{
public:
    void clear() override
    {
        text.clear();
        hasText = false;
        log.append(QStringLiteral("clear"));
    }
    void setText(const QString &t) override
    {
        text = t;
        hasText = true;
        log.append(QStringLiteral("set:") + t);
    }
    QString text = QStringLiteral("previous contents");
    bool hasText = true;
    QStringList log;
};

/// Records every Shell_NotifyIconA call and every balloon. A test may look
/// around at the moment of each call through `onCall`.
class FakeNotifyIcon final : public ShellNotifyIcon
{
public:
    struct Call
    {
        quint32 message;
        NOTIFYICONDATA record;
    };
    bool Shell_NotifyIconA(quint32 message, const NOTIFYICONDATA &record) override
    {
        if (onCall)
            onCall(message, record);
        calls.append({message, record});
        return true;
    }
    bool isAvailable() const override { return available; }
    void showBalloon(const QString &title, const QString &text) override
    {
        balloons.append({title, text});
    }
    void setMenu(QMenu *m) override { menu = m; }
    bool hostDrawsMenu() const override { return drawsMenu; }
    /// Answers at once from `available`, unless `holdWaits` keeps the wait for the test to end.
    void whenAvailable(int graceMs, std::function<void(bool)> done) override
    {
        graces.append(graceMs);
        if (available)
            done(true);
        else if (holdWaits)
            waits.append(std::move(done));
        else
            done(false);
    }
    /// Ends every held wait: a host came (true) or the grace period ran out (false).
    void finishWaits(bool found)
    {
        const auto held = std::exchange(waits, {});
        for (const auto &done : held)
            done(found);
    }

    QVector<Call> calls;
    /// Runs with each call's message and record as the call is made.
    std::function<void(quint32, const NOTIFYICONDATA &)> onCall;
    bool available = true;
    QMenu *menu = nullptr;
    bool drawsMenu = false;
    bool holdWaits = false;
    QList<std::function<void(bool)>> waits;
    QList<int> graces;
    /// (title, text) of every balloon, in order.
    QList<QPair<QString, QString>> balloons;
};

/// Counts the alarm sounds started.
class FakeAlarmSound final : public AlarmSound
{
public:
    void play() override { ++plays; }
    int plays = 0;
};

/// Records every alarm notification and lets a test act on it as the desktop would.
class FakeAlarmNotifier final : public AlarmNotifier
{
public:
    /// The icon is left out, so that core tests need no QtGui; a widget test that looks at it
    /// puts a notifier of its own in the services.
    void notifyAlarm(const QString &title, const QString &text, const QIcon &) override
    {
        alarms.append({title, text});
        shown = true;
    }
    void withdrawAlarm() override
    {
        ++withdrawals;
        shown = false;
    }
    void setHandlers(std::function<void()> r, std::function<void()> o) override
    {
        reset = std::move(r);
        open = std::move(o);
    }
    /// The user chose "Reset" on the notification; false when no handler is set.
    bool chooseReset() const { return reset ? (reset(), true) : false; }
    /// The user clicked the notification itself; false when no handler is set.
    bool clickNotification() const { return open ? (open(), true) : false; }

    /// (title, text) of every notification, in order.
    QList<QPair<QString, QString>> alarms;
    /// Whether the last notification is still on the desktop: not withdrawn since.
    bool shown = false;
    /// How often the notification was withdrawn, whether or not one was shown.
    int withdrawals = 0;
    std::function<void()> reset;
    std::function<void()> open;
};

/// A session whose notification areas the test switches on and off.
class FakeTrayHosts final : public TrayHostProbe
{
public:
    bool statusNotifierHost() const override { return sni; }
    bool xembedTray() const override { return xembed; }
    bool sni = false;
    bool xembed = true;
};

/// A registry of keys and values, counting opens and closes.
class FakeRegistry final : public RegistryApi
{
public:
    struct Value
    {
        quint32 type;
        QByteArray data;
    };

    qint32 RegOpenKeyExA(quint32 root, const QString &subKey, quint32 options, quint32 samDesired,
        quint32 *result) override
    {
        opened.append(subKey);
        openRights.append({options, samDesired});
        const QString path = QString::number(root) + u'\\' + subKey;
        if (!keys.contains(path))
            return ERROR_FILE_NOT_FOUND;
        const quint32 handle = nextHandle++;
        openKeys.insert(handle, path);
        *result = handle;
        return ERROR_SUCCESS;
    }
    qint32 RegQueryValueExA(quint32 key, const QString &valueName, quint32, quint32 *type,
        QByteArray &buffer, quint32 *size) override
    {
        queried.append(valueName);
        querySizes.append(*size);
        const auto values = keys.value(openKeys.value(key));
        if (!values.contains(valueName))
            return ERROR_FILE_NOT_FOUND;
        const Value &v = values[valueName];
        *type = v.type;
        if (quint32(v.data.size()) > *size) {
            *size = quint32(v.data.size());
            return ERROR_MORE_DATA;
        }
        buffer.replace(0, v.data.size(), v.data);
        *size = quint32(v.data.size());
        return ERROR_SUCCESS;
    }
    qint32 RegCloseKey(quint32 key) override
    {
        closed.append(key);
        openKeys.remove(key);
        return ERROR_SUCCESS;
    }

    /// Key path "root\subkey" -> values by name.
    void setValue(quint32 root, const QString &subKey, const QString &name, Value value)
    {
        keys[QString::number(root) + u'\\' + subKey].insert(name, value);
    }

    QMap<QString, QMap<QString, Value>> keys;
    QMap<quint32, QString> openKeys;
    QStringList opened;
    /// (options, access rights) of each open, in order.
    QList<QPair<quint32, quint32>> openRights;
    QStringList queried;
    /// The buffer size each query was offered.
    QList<quint32> querySizes;
    QList<quint32> closed;
    quint32 nextHandle = 100;
};

/// Every fake, and the Services that hand them to the windows.
struct FakePlatform
{
    FakeClock clock;
    MemoryBacking backing;
    SettingsStore store {backing};
    FakeMessageBoxes messages;
    FakeFileProbe files;
    FakeFileAccess fileAccess;
    FakeLauncher launcher;
    FakeClipboard clipboard;
    FakeNotifyIcon notifyIcon;
    FakeRegistry registry;
    FakeAlarmSound alarmSound;
    FakeAlarmNotifier alarmNotifier;
    Services services {store, messages, files, fileAccess, launcher, clipboard, notifyIcon,
        registry, &alarmSound, &alarmNotifier};
};

} // namespace kestrova::fakes
