// One running copy per session: each case starts a private bus daemon, puts a "running copy"
// (or something else) on it in a thread of its own, as another process would be, and then
// starts a second copy on its own connection.

#include "app/ControlNames.h"
#include "app/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

using kestrova::SingleInstance;

namespace {

/// What holds the name when the second start comes.
enum class Running {
    Nothing,
    /// A copy that brings its window up.
    AnsweringCopy,
    /// A copy whose window is gone: it says so, and gives the name up a moment later.
    EndingCopy,
    /// A copy that has given its name up already, still connected.
    ReleasedCopy,
    /// Another connection owning the name without our object behind it.
    Stranger,
};

} // namespace

Q_DECLARE_METATYPE(Running)
Q_DECLARE_METATYPE(SingleInstance::Outcome)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondStart_data();
    void secondStart();
    void twoStartsAtOnceMakeOneFirst();
    void withoutABusACopyRunsAlone();

private:
    QDBusConnection connect(const QString &name)
    {
        m_names.append(name);
        return QDBusConnection::connectToBus(m_address, name);
    }

    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

void TestSingleInstance::init()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    QVERIFY2(m_daemon.waitForStarted(5000), "dbus-daemon did not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 5000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void TestSingleInstance::cleanup()
{
    for (const QString &name : std::as_const(m_names))
        QDBusConnection::disconnectFromBus(name);
    m_names.clear();
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

void TestSingleInstance::secondStart_data()
{
    QTest::addColumn<Running>("running");
    QTest::addColumn<SingleInstance::Outcome>("expected");
    // How often the running copy is asked: the ending one, again until it lets go of the name.
    QTest::addColumn<int>("bringUps");
    QTest::addColumn<bool>("askedAgain");

    QTest::newRow("nothing runs: the start is the first")
        << Running::Nothing << SingleInstance::Outcome::First << 0 << false;
    QTest::newRow("a running copy brings its window up; the start ends")
        << Running::AnsweringCopy << SingleInstance::Outcome::Handed << 1 << false;
    QTest::newRow("a copy that is ending: the start waits for the name and runs")
        << Running::EndingCopy << SingleInstance::Outcome::First << 1 << true;
    QTest::newRow("a copy that has given its name up: the start runs")
        << Running::ReleasedCopy << SingleInstance::Outcome::First << 0 << false;
    QTest::newRow("the name held by something else: the start runs alone")
        << Running::Stranger << SingleInstance::Outcome::Alone << 0 << false;
}

void TestSingleInstance::secondStart()
{
    QFETCH(Running, running);
    QFETCH(SingleInstance::Outcome, expected);
    QFETCH(int, bringUps);
    QFETCH(bool, askedAgain);

    // The running copy answers from a thread of its own, as another process would.
    QThread other;
    other.start();
    std::atomic<int> calls {0};
    std::unique_ptr<SingleInstance> first;
    // Also on a failed check: the copy dies in its own thread, and the thread ends.
    const auto teardown = qScopeGuard([&first, &other] {
        if (first) {
            SingleInstance *copy = first.release();
            QMetaObject::invokeMethod(
                copy, [copy] { delete copy; }, Qt::BlockingQueuedConnection);
        }
        other.quit();
        other.wait();
    });
    QDBusConnection firstBus = connect(QStringLiteral("first"));
    QVERIFY(firstBus.isConnected());

    if (running == Running::Stranger) {
        QCOMPARE(firstBus.interface()->registerService(kestrova::control::Service).value(),
            QDBusConnectionInterface::ServiceRegistered);
    } else if (running != Running::Nothing) {
        first = std::make_unique<SingleInstance>(firstBus);
        QCOMPARE(first->claim(), SingleInstance::Outcome::First);
        SingleInstance *copy = first.get();
        first->bringUp = [&calls, running, copy] {
            if (++calls > 1 || running != Running::EndingCopy)
                return running != Running::EndingCopy;
            // The window has unloaded; the name goes a moment later, as the program ends.
            QTimer::singleShot(300, copy, [copy] { copy->release(); });
            return false;
        };
        if (running == Running::ReleasedCopy)
            first->release();
        first->moveToThread(&other);
    }

    SingleInstance second(connect(QStringLiteral("second")));
    const QElapsedTimer took = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    QCOMPARE(second.claim(2000), expected);
    if (askedAgain)
        QVERIFY2(calls.load() > bringUps, qPrintable(QString::number(calls.load())));
    else
        QCOMPARE(calls.load(), bringUps);
    // The answer is there at once; only the stranger keeps the start waiting its full patience.
    if (running != Running::Stranger)
        QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));

    if (expected == SingleInstance::Outcome::First) {
        // Now the start owns the name: a third start comes to it.
        int thirdCalls = 0;
        second.bringUp = [&thirdCalls] { return ++thirdCalls, true; };
        // The second answers from this thread, so the third asks from another.
        std::atomic<int> outcome {-1};
        QThread *asker = QThread::create([this, &outcome] {
            SingleInstance third(QDBusConnection::connectToBus(m_address, QStringLiteral("third")));
            outcome = static_cast<int>(third.claim(2000));
        });
        m_names.append(QStringLiteral("third"));
        asker->start();
        QTRY_VERIFY_WITH_TIMEOUT(asker->isFinished(), 5000);
        delete asker;
        QCOMPARE(outcome.load(), static_cast<int>(SingleInstance::Outcome::Handed));
        QCOMPARE(thirdCalls, 1);
    }
}

void TestSingleInstance::twoStartsAtOnceMakeOneFirst()
{
    // Two starts race for the name from two threads; the bus gives it to one, and the other
    // hands over to it.
    std::atomic<int> results[2] = {-1, -1};
    std::atomic<int> bringUps {0};
    QThread *starts[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("start%1").arg(i);
        m_names.append(name);
        starts[i] = QThread::create([this, i, name, &results, &bringUps] {
            SingleInstance copy(QDBusConnection::connectToBus(m_address, name));
            copy.bringUp = [&bringUps] { return ++bringUps, true; };
            results[i] = static_cast<int>(copy.claim(3000));
            // The first stays a while to answer the other.
            if (results[i] == static_cast<int>(SingleInstance::Outcome::First)) {
                QDeadlineTimer stay(1500);
                while (!stay.hasExpired() && bringUps == 0)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
        });
    }
    for (QThread *start : starts)
        start->start();
    for (QThread *start : starts) {
        QVERIFY(start->wait(10000));
        delete start;
    }
    const int first = static_cast<int>(SingleInstance::Outcome::First);
    const int handed = static_cast<int>(SingleInstance::Outcome::Handed);
    QVERIFY2((results[0] == first && results[1] == handed)
            || (results[0] == handed && results[1] == first),
        qPrintable(QStringLiteral("%1 %2").arg(results[0].load()).arg(results[1].load())));
    QCOMPARE(bringUps.load(), 1);
}

void TestSingleInstance::withoutABusACopyRunsAlone()
{
    SingleInstance copy(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/kestrova-bus"), QStringLiteral("nobus")));
    m_names.append(QStringLiteral("nobus"));
    QCOMPARE(copy.claim(500), SingleInstance::Outcome::Alone);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
