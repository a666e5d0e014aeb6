#pragma once

// Fakes for the window-side seams, plus one bundle of every fake as Services.

#include "fakes/CoreFakes.h"
#include "platform/AlarmNotifier.h"
#include "platform/AlarmSound.h"
#include "platform/Clipboard.h"
#include "platform/NotifyIcon.h"
#include "platform/Services.h"
#include "platform/SysInfoFinder.h"
#include "platform/TrayHostProbe.h"

#include <QIcon>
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

/// Records every operation on the tray icon and every balloon, and clicks the icon when a test
/// says so. A test may look around at the moment of each operation through `onCall`.
class FakeNotifyIcon final : public NotifyIcon
{
public:
    enum class Op { Add, SetTip, SetIcon, Remove };
    struct Call
    {
        Op op;
        /// The picture that Add and SetIcon gave, else null.
        QIcon icon;
        /// The tooltip that Add and SetTip gave, else empty.
        QString tip;
    };
    bool add(const QIcon &icon, const QString &tip) override
    {
        return record({Op::Add, icon, tip});
    }
    bool setTip(const QString &tip) override { return record({Op::SetTip, QIcon(), tip}); }
    bool setIcon(const QIcon &icon) override { return record({Op::SetIcon, icon, QString()}); }
    bool remove() override { return record({Op::Remove, QIcon(), QString()}); }
    void setClickHandler(std::function<void(TrayClick)> handler) override
    {
        clickHandler = std::move(handler);
    }
    /// The user clicks the icon; false when no handler is set.
    bool click(TrayClick click) const { return clickHandler ? (clickHandler(click), true) : false; }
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

    /// The operations of one kind, in order.
    QVector<Call> callsOf(Op op) const
    {
        QVector<Call> found;
        for (const Call &call : calls) {
            if (call.op == op)
                found.append(call);
        }
        return found;
    }

    QVector<Call> calls;
    /// Runs with each operation as it is made.
    std::function<void(const Call &)> onCall;
    std::function<void(TrayClick)> clickHandler;
    bool available = true;
    QMenu *menu = nullptr;
    bool drawsMenu = false;
    bool holdWaits = false;
    QList<std::function<void(bool)>> waits;
    QList<int> graces;
    /// (title, text) of every balloon, in order.
    QList<QPair<QString, QString>> balloons;

private:
    bool record(const Call &call)
    {
        if (onCall)
            onCall(call);
        calls.append(call);
        return true;
    }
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

/// A system-information viewer that a test installs or leaves out, counting the lookups.
class FakeSysInfoFinder final : public SysInfoFinder
{
public:
    QString findViewer() const override
    {
        ++lookups;
        return viewer;
    }
    /// The viewer's path; empty: none is installed.
    QString viewer;
    mutable int lookups = 0;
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
    FakeSysInfoFinder sysInfo;
    FakeAlarmSound alarmSound;
    FakeAlarmNotifier alarmNotifier;
    Services services {clock, store, messages, files, fileAccess, launcher, clipboard, notifyIcon,
        sysInfo, &alarmSound, &alarmNotifier};
};

} // namespace kestrova::fakes
