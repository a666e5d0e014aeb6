// The alarm's notification on a notification server of our own, reached over a private
// connection: the end of the program, right after an alarm's notification went out, takes
// every notification away, each once.

#include "fakes/PlatformFakes.h"
#include "platform/DesktopAlarmNotifier.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServer>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

/// What the server was asked, shared with the test's thread.
struct ServerLog
{
    mutable QMutex mutex;
    QList<uint> notified;
    QList<uint> closed;

    qsizetype notifiedCount() const
    {
        QMutexLocker lock(&mutex);
        return notified.size();
    }
};

/// A notification server that answers Notify only after `notifyDelayMs`, as a busy one does,
/// so that the notification is still on its way when the program ends.
class NotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    NotificationServer(ServerLog &log, int notifyDelayMs)
        : m_log(log)
        , m_delayMs(notifyDelayMs)
    { }

public slots:
    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s}; }

    uint Notify(const QString &, uint replaces, const QString &, const QString &, const QString &,
        const QStringList &, const QVariantMap &, int)
    {
        const uint id = replaces != 0 ? replaces : ++m_lastId;
        {
            QMutexLocker lock(&m_log.mutex);
            m_log.notified.append(id);
        }
        setDelayedReply(true);
        const QDBusMessage reply = message().createReply(id);
        QDBusConnection bus = connection();
        QTimer::singleShot(m_delayMs, this, [bus, reply]() mutable { bus.send(reply); });
        return 0;
    }

    void CloseNotification(uint id)
    {
        QMutexLocker lock(&m_log.mutex);
        m_log.closed.append(id);
    }

private:
    ServerLog &m_log;
    int m_delayMs;
    uint m_lastId = 0;
};

/// The server and its connections live in a thread of their own: the notifier's end waits
/// for the answers without running the event loop.
class ServerThread
{
public:
    ServerThread(ServerLog &log, int notifyDelayMs)
    {
        m_context->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context.get(), [this, &log, notifyDelayMs] { start(log, notifyDelayMs); },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            m_context.get(),
            [this] {
                m_object.reset();
                m_server.reset();
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString address() const { return m_address; }

private:
    void start(ServerLog &log, int notifyDelayMs)
    {
        m_server = std::make_unique<QDBusServer>();
        m_address = m_server->address();
        m_object = std::make_unique<NotificationServer>(log, notifyDelayMs);
        QObject::connect(m_server.get(), &QDBusServer::newConnection, m_object.get(),
            [this](const QDBusConnection &connection) {
                QDBusConnection(connection)
                    .registerObject(u"/org/freedesktop/Notifications"_s, m_object.get(),
                        QDBusConnection::ExportAllSlots);
            });
    }

    QThread m_thread;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    std::unique_ptr<QDBusServer> m_server;
    std::unique_ptr<NotificationServer> m_object;
    QString m_address;
};

} // namespace

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private slots:
    void exitRightAfterTheNotifyTakesEachNotificationAway_data();
    void exitRightAfterTheNotifyTakesEachNotificationAway();
};

void TestDesktopNotifier::exitRightAfterTheNotifyTakesEachNotificationAway_data()
{
    QTest::addColumn<int>("alarms");
    QTest::newRow("one notification on its way") << 1;
    QTest::newRow("two notifications on their way") << 2;
    QTest::newRow("three notifications on their way") << 3;
}

void TestDesktopNotifier::exitRightAfterTheNotifyTakesEachNotificationAway()
{
    QFETCH(int, alarms);
    ServerLog log;
    ServerThread server(log, 1000);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    {
        QDBusConnection bus = QDBusConnection::connectToPeer(server.address(), name);
        QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
        fakes::FakeNotifyIcon balloon;
        auto notifier = std::make_unique<DesktopAlarmNotifier>(balloon, bus);
        for (int alarm = 1; alarm <= alarms; ++alarm) {
            notifier->notifyAlarm(u"Tea"_s, u"Time is up"_s, QIcon());
            // Each Notify reaches the server, and none has its answer yet.
            QTRY_COMPARE(log.notifiedCount(), alarm);
        }
        notifier.reset();
        QCOMPARE(balloon.balloons.size(), 0);
    }
    QDBusConnection::disconnectFromPeer(name);

    QMutexLocker lock(&log.mutex);
    QList<uint> closed = log.closed;
    std::sort(closed.begin(), closed.end());
    QList<uint> notified = log.notified;
    std::sort(notified.begin(), notified.end());
    QCOMPARE(closed, notified);
}

QTEST_MAIN(TestDesktopNotifier)
#include "test_desktop_notifier.moc"
