// The clipboard on Wayland desktops: when data control is used (the compositor's globals, asked
// of a stand-in that speaks the wire protocol), how wl-copy is run, and that Qt's clipboard
// stays the path where it is not.

#include "PlatformTestSupport.h"
#include "platform/QtClipboard.h"
#include "platform/WaylandDataControl.h"
#include "platform/WaylandSocket.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

using namespace kestrova;
using namespace kestrova::tests;

namespace {

void appendWord(QByteArray &bytes, quint32 word)
{
    // Copies the word's four bytes in host byte order, the order the Wayland wire format uses.
    bytes.append(reinterpret_cast<const char *>(&word), sizeof word);
}

QByteArray message(quint32 object, quint32 opcode, const QByteArray &arguments)
{
    QByteArray bytes;
    appendWord(bytes, object);
    // The second header word carries the message size in its high 16 bits (the 8 header bytes plus
    // the arguments) and the opcode in its low 16; for example, 12 bytes of arguments give 20 <<
    // 16 | opcode.
    appendWord(bytes, quint32(8 + arguments.size()) << 16 | opcode);
    return bytes + arguments;
}

// A wl_registry.global event (object 2) announcing `interface`.
QByteArray global(quint32 name, const QByteArray &interface)
{
    QByteArray arguments;
    appendWord(arguments, name);
    // A Wayland string is its length, counting the closing NUL, followed by the text padded to a
    // multiple of 4. For example, "wl_shm" has length 7 and takes 8 bytes, while "wl_seat" has
    // length 8 and needs no padding.
    appendWord(arguments, quint32(interface.size() + 1));
    QByteArray text = interface + '\0';
    while (text.size() % 4 != 0)
        text.append('\0');
    arguments += text;
    // This last argument is the version field that closes each global event.
    appendWord(arguments, 1);
    return message(2, 0, arguments);
}

// The sync callback's "done" (object 3), which ends the globals.
QByteArray done()
{
    QByteArray serial;
    appendWord(serial, 7);
    return message(3, 0, serial);
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

// Globals are numbered from 1 in the order given, so the client's list is expected to come back in
// that same order.
QByteArray announce(const QList<QByteArray> &interfaces)
{
    QByteArray bytes;
    quint32 name = 1;
    for (const QByteArray &interface : interfaces)
        bytes += global(name++, interface);
    return bytes + done();
}

/// A compositor stand-in on a Unix socket: it takes one connection, reads the client's first
/// requests and answers with the given bytes (or nothing), then keeps the connection open
/// until it is told to stop.
class FakeCompositor
{
public:
    // The socket is bound and listening before the thread starts, so a client that connects right
    // after construction finds it ready; qFatal ends the test run if that fails.
    FakeCompositor(const QString &path, QByteArray reply, bool answer = true)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        if (::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_fd, 4) != 0)
            qFatal("fake compositor: cannot listen on %s", encoded.constData());
        m_thread = std::thread([this, reply = std::move(reply), answer] {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            // The 24 bytes are the client's first two requests, each an 8-byte header plus one
            // 4-byte new id: get_registry and then sync.
            char request[24];
            qsizetype got = 0;
            // The loop stops after 24 bytes, or earlier when recv returns 0 or an error, so a
            // client that sends less is still recorded.
            while (got < qsizetype(sizeof request)) {
                const ssize_t n = ::recv(client, request + got, sizeof request - size_t(got), 0);
                if (n <= 0)
                    break;
                got += n;
            }
            {
                // The test thread reads m_request through request() while this thread writes it,
                // so both sides take the mutex.
                QMutexLocker lock(&m_mutex);
                m_request = QByteArray(request, got);
            }
            // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE in the test
            // process.
            if (answer && !reply.isEmpty())
                (void)::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            // An empty reply that is to be answered closes the connection at once, as the
            // "connection closed" row needs.
            if (answer && reply.isEmpty()) {
                ::close(client);
                return;
            }
            // Otherwise the connection stays open until the destructor releases m_stop. The client
            // therefore sees no end of stream after the reply, so only "done" or its own timeout
            // can end its wait.
            m_stop.acquire();
            ::close(client);
        });
    }
    // The destructor releases first, so a thread parked on m_stop can go on. Shutting down the
    // listening socket makes an accept still waiting for a client return, so the thread ends and
    // join does not hang.
    ~FakeCompositor()
    {
        m_stop.release();
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    FakeCompositor(const FakeCompositor &) = delete;
    FakeCompositor &operator=(const FakeCompositor &) = delete;

    // Returns the bytes the client sent first, up to 24, or an empty array if no client connected
    // yet.
    QByteArray request()
    {
        QMutexLocker lock(&m_mutex);
        return m_request;
    }

private:
    int m_fd;
    std::thread m_thread;
    // Starts with no permits: the thread waits on it until the destructor.
    QSemaphore m_stop;
    QMutex m_mutex;
    QByteArray m_request;
};

/// Data control as the tests want it; `gate`, when set, holds `available()` until released.
class FakeDataControl final : public DataControl
{
public:
    // entered counts callers before the gate and asked counts those past it, so a test can see
    // that a call is in progress and blocked.
    bool available() override
    {
        ++entered;
        if (gate)
            gate->acquire();
        ++asked;
        return offered;
    }
    // The clipboard calls this off the test thread, as copyLeavesTheUiThreadFree shows, so texts
    // is guarded by the mutex that copied() also takes.
    bool setText(const QByteArray &utf8) override
    {
        QMutexLocker lock(&mutex);
        texts.append(utf8);
        return succeeds;
    }
    QList<QByteArray> copied()
    {
        QMutexLocker lock(&mutex);
        return texts;
    }

    bool offered = true;
    bool succeeds = true;
    // When set, each call to available() takes one permit, so calls block until the test releases
    // some.
    QSemaphore *gate = nullptr;
    std::atomic<int> entered = 0;
    std::atomic<int> asked = 0;
    QMutex mutex;
    QList<QByteArray> texts;
};

// A stand-in for wl-copy: a shell script that records its arguments and standard input.
QString writeScript(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("wl-copy"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + '\n') < 0)
        return {};
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestWaylandClipboard : public QObject
{
    Q_OBJECT

private slots:
    void socketPath_data();
    void socketPath();
    void dataControlOffered_data();
    void dataControlOffered();
    void globalsAsked_data();
    void globalsAsked();
    void globalsNotAnswered_data();
    void globalsNotAnswered();
    void wlCopyRun_data();
    void wlCopyRun();
    void wlCopyNotUsed_data();
    void wlCopyNotUsed();
    void copyRoute_data();
    void copyRoute();
    void copyLeavesTheUiThreadFree();
    void latestCopyWins();
};

// A relative display name is joined to the runtime folder and an absolute one is used as it is; if
// either value is empty, there is no path.
void TestWaylandClipboard::socketPath_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name in the runtime folder")
        << QStringLiteral("wayland-1") << QStringLiteral("/run/user/1000")
        << QStringLiteral("/run/user/1000/wayland-1");
    QTest::newRow("absolute path")
        << QStringLiteral("/tmp/sock") << QStringLiteral("/run/user/1000")
        << QStringLiteral("/tmp/sock");
    QTest::newRow("no Wayland display")
        << QStringLiteral("") << QStringLiteral("/run/user/1000") << QStringLiteral("");
    QTest::newRow("no runtime folder")
        << QStringLiteral("wayland-0") << QStringLiteral("") << QStringLiteral("");
}

void TestWaylandClipboard::socketPath()
{
    QFETCH(QString, display);
    QFETCH(QString, runtime);
    QFETCH(QString, expected);
    QCOMPARE(waylandSocketPath(display, runtime), expected);
}

void TestWaylandClipboard::dataControlOffered_data()
{
    QTest::addColumn<QStringList>("globals");
    QTest::addColumn<bool>("offered");
    const QStringList common
        = names({"wl_compositor", "wl_seat", "wl_data_device_manager", "xdg_wm_base"});
    QTest::newRow("sway (wlroots)")
        << common + names({"zwlr_data_control_manager_v1", "zwlr_layer_shell_v1"}) << true;
    QTest::newRow("only the standard protocol")
        << common + names({"ext_data_control_manager_v1"}) << true;
    QTest::newRow("GNOME (mutter)")
        << common + names({"zwp_primary_selection_device_manager_v1", "gtk_shell1"}) << false;
    // A different version, a missing prefix and a trailing blank are each rejected, so only exact
    // interface names count.
    QTest::newRow("similar names") << names({"zwlr_data_control_manager_v2",
        "data_control_manager_v1", "zwlr_data_control_manager_v1 "})
                                   << false;
    QTest::newRow("nothing announced") << QStringList() << false;
}

void TestWaylandClipboard::dataControlOffered()
{
    QFETCH(QStringList, globals);
    QFETCH(bool, offered);
    QCOMPARE(offersDataControl(globals), offered);
}

void TestWaylandClipboard::globalsAsked_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("with data control")
        << announce({"wl_compositor", "zwlr_data_control_manager_v1", "wl_seat"})
        << names({"wl_compositor", "zwlr_data_control_manager_v1", "wl_seat"});
    // The display deletes the callback's id after "done"; what follows it is not read.
    QTest::newRow("events after the end")
        << QByteArray(announce({"wl_shm"}) + message(1, 1, QByteArray(4, '\3')) + global(9, "late"))
        << names({"wl_shm"});
    // Events for the display (object 1) and for an unrelated object 17 are skipped: only registry
    // globals before "done" are collected.
    QTest::newRow("events of other objects") << QByteArray(message(1, 1, QByteArray(4, '\5'))
        + global(1, "xdg_wm_base") + message(17, 3, QByteArray(8, 'x')) + done())
                                             << names({"xdg_wm_base"});
    QTest::newRow("no globals") << done() << QStringList();
}

void TestWaylandClipboard::globalsAsked()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wayland-test"));
    FakeCompositor compositor(path, reply);
    // With a 5000 ms limit, a compositor that answers returns its names well before the timeout.
    QCOMPARE(waylandGlobals(path, 5000), std::optional<QStringList>(expected));
    // The client asked for the registry (new id 2) and then for a sync (new id 3).
    QByteArray expectedRequest;
    appendWord(expectedRequest, 1);
    // Each of the two requests is 12 bytes: the 8-byte header plus one new id.
    appendWord(expectedRequest, 12u << 16 | 1);
    appendWord(expectedRequest, 2);
    appendWord(expectedRequest, 1);
    appendWord(expectedRequest, 12u << 16 | 0);
    appendWord(expectedRequest, 3);
    QCOMPARE(compositor.request(), expectedRequest);
}

// In every row the client must give up and return no list at all.
void TestWaylandClipboard::globalsNotAnswered_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answers");
    QTest::newRow("silent compositor") << announce({"zwlr_data_control_manager_v1"}) << false;
    // Without "done" the connection stays open, so this row also ends by timeout.
    QTest::newRow("globals without the end") << global(1, "zwlr_data_control_manager_v1") << true;
    QTest::newRow("connection closed") << QByteArray() << true;
    // Opcode 0 on object 1 is the display's error event, which ends the query.
    QTest::newRow("protocol error")
        << QByteArray(message(1, 0, QByteArray(12, '\0')) + done()) << true;
    QTest::newRow("message longer than allowed")
        << QByteArray(message(2, 0, QByteArray(5000, 'a')) + done()) << true;
    QTest::newRow("message shorter than its header")
        << QByteArray(QByteArray("\2\0\0\0\0\0\4\0", 8) + done()) << true;
    // The string's stated length is 4, but those 4 bytes hold no closing NUL.
    QTest::newRow("name without its end") << []() -> QByteArray {
        QByteArray arguments;
        appendWord(arguments, 1);
        appendWord(arguments, 4);
        arguments += "wl_s";
        appendWord(arguments, 1);
        return message(2, 0, arguments) + done();
    }() << true;
    // The stated length of 4000 runs far past the 8 bytes of text the message holds.
    QTest::newRow("name longer than the message") << []() -> QByteArray {
        QByteArray arguments;
        appendWord(arguments, 1);
        appendWord(arguments, 4000);
        arguments += QByteArray("wl_shm\0\0", 8);
        return message(2, 0, arguments) + done();
    }() << true;
}

void TestWaylandClipboard::globalsNotAnswered()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, answers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wayland-test"));
    FakeCompositor compositor(path, reply, answers);
    QElapsedTimer clock;
    clock.start();
    // The client waits at most 300 ms; the 3000 ms bound shows that no row waits on the compositor
    // beyond that.
    QCOMPARE(waylandGlobals(path, 300), std::nullopt);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void TestWaylandClipboard::wlCopyRun_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("expectedArguments");
    // The script writes each argument on its own line to $0.args and copies standard input to
    // $0.input.
    const QByteArray records = "printf '%s\\n' \"$@\" >\"$0.args\"; cat >\"$0.input\"";
    const QByteArray typed = "--type\ntext/plain;charset=utf-8\n";
    QTest::newRow("time left") << records << QStringLiteral("12 days,  3 hours!") << true << typed;
    // Shell characters reach wl-copy only as standard input, so none of them is run and the
    // arguments stay the same fixed pair.
    QTest::newRow("alarm text with markup and quotes")
        << records << QStringLiteral("Up & away <now> \"$(rm -rf ~)\" '; x") << true << typed;
    QTest::newRow("beyond Latin-1") << records << QStringLiteral(u"Κάτι ✓ 時間") << true << typed;
    QTest::newRow("lines") << records << QStringLiteral("one\ntwo\n") << true << typed;
    // Empty text becomes --clear with no --type; the .input file is not checked for this row.
    QTest::newRow("empty clears") << records << QString() << true << QByteArray("--clear\n");
    // A non-zero exit status makes setText report failure.
    QTest::newRow("wl-copy fails") << records + "; exit 1" << QStringLiteral("x") << false << typed;
    // wl-copy waiting for keyboard focus where the compositor lacks data control.
    QTest::newRow("wl-copy hangs")
        << records + "; exec sleep 60" << QStringLiteral("x") << false << typed;
}

void TestWaylandClipboard::wlCopyRun()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, text);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, expectedArguments);
    QTemporaryDir dir;
    const QString program = writeScript(dir, script);
    QVERIFY(!program.isEmpty());
    const QString socket = dir.filePath(QStringLiteral("wayland-test"));
    // A compositor announcing data control makes available() return true, so setText goes on to
    // run the script.
    FakeCompositor compositor(socket, announce({"wl_seat", "zwlr_data_control_manager_v1"}));
    // The 1000 ms limit also bounds the wait for wl-copy; the 4000 ms check below shows that the
    // hanging row is cut off instead of waiting out the 60 s sleep.
    WlCopyDataControl dataControl(program, socket, 1000);
    QVERIFY(dataControl.available());

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(dataControl.setText(text.toUtf8()), succeeds);
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    // The text arrives on standard input; the command line never holds it.
    QCOMPARE(readAll(program + QStringLiteral(".args")), expectedArguments);
    if (!text.isEmpty())
        QCOMPARE(readAll(program + QStringLiteral(".input")), text.toUtf8());
}

void TestWaylandClipboard::wlCopyNotUsed_data()
{
    QTest::addColumn<bool>("withProgram");
    QTest::addColumn<bool>("withCompositor");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("compositor without data control (GNOME)")
        << true << true << announce({"wl_seat", "gtk_shell1"});
    QTest::newRow("no wl-copy installed")
        << false << true << announce({"zwlr_data_control_manager_v1"});
    QTest::newRow("no compositor on the socket")
        << true << false << announce({"zwlr_data_control_manager_v1"});
}

void TestWaylandClipboard::wlCopyNotUsed()
{
    QFETCH(bool, withProgram);
    QFETCH(bool, withCompositor);
    QFETCH(QByteArray, reply);
    QTemporaryDir dir;
    // The script leaves a .ran file if it is ever run, which the last check looks for.
    const QString program = withProgram ? writeScript(dir, "touch \"$0.ran\"") : QString();
    const QString socket = dir.filePath(QStringLiteral("wayland-test"));
    std::unique_ptr<FakeCompositor> compositor;
    if (withCompositor)
        compositor = std::make_unique<FakeCompositor>(socket, reply);
    // An empty program path stands for wl-copy not being installed.
    WlCopyDataControl dataControl(program, socket, 1000);
    QVERIFY(!dataControl.available());
    // Asked once: the answer holds for the session. Asking the compositor again would wait the
    // whole second for an answer that the stand-in, which takes one connection, never gives.
    QElapsedTimer again;
    again.start();
    QVERIFY(!dataControl.available());
    QVERIFY2(again.elapsed() < 500, "the compositor was asked again");
    // Deciding never runs the program.
    QVERIFY2(program.isEmpty() || !QFile::exists(program + QStringLiteral(".ran")), "wl-copy ran");
}

// Whether the text is handed over follows only whether data control is offered; a failing setText
// is still recorded as one attempt.
void TestWaylandClipboard::copyRoute_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("data control") << true << true << true;
    QTest::newRow("data control fails") << true << false << true;
    QTest::newRow("no data control") << false << true << false;
}

void TestWaylandClipboard::copyRoute()
{
    QFETCH(bool, offered);
    QFETCH(bool, succeeds);
    QFETCH(bool, handedOver);
    auto owned = std::make_unique<FakeDataControl>();
    // The reference is taken before ownership moves into QtClipboard, and stays usable as long as
    // the clipboard lives.
    FakeDataControl &dataControl = *owned;
    dataControl.offered = offered;
    dataControl.succeeds = succeeds;
    QtClipboard clipboard(std::move(owned));
    const QString text = QStringLiteral(u"3 days,  4 hours — ∞");
    clipboard.setText(text);
    // Qt's clipboard holds the text whatever data control does: X11 programs read it there,
    // and on GNOME its XWayland bridge hands it on.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Data control runs apart from setText, so the test waits for it to finish before reading what
    // was copied.
    QVERIFY(clipboard.waitForDataControl(5000));
    const QList<QByteArray> one {text.toUtf8()};
    QCOMPARE(dataControl.copied(), handedOver ? one : QList<QByteArray>());
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    clipboard.clear();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(clipboard.waitForDataControl(5000));
    // Clearing hands over an empty byte array as a second text.
    const QList<QByteArray> both {text.toUtf8(), QByteArray()};
    QCOMPARE(dataControl.copied(), handedOver ? both : QList<QByteArray>());
}

void TestWaylandClipboard::copyLeavesTheUiThreadFree()
{
    // With no permits yet, the worker blocks inside available() until the gate is released.
    QSemaphore gate;
    auto owned = std::make_unique<FakeDataControl>();
    FakeDataControl &dataControl = *owned;
    dataControl.gate = &gate;
    {
        QtClipboard clipboard(std::move(owned));
        // The compositor being asked (or wl-copy running) does not hold the caller.
        clipboard.setText(QStringLiteral("first"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first"));
        // Still blocked at this point, so the wait times out and nothing has been copied yet.
        QVERIFY(!clipboard.waitForDataControl(100));
        QCOMPARE(dataControl.copied(), QList<QByteArray>());
        // More permits than calls, so later calls to available() do not block either.
        gate.release(10);
        QVERIFY(clipboard.waitForDataControl(5000));
        QCOMPARE(dataControl.copied(), QList<QByteArray> {"first"});
    }
}

void TestWaylandClipboard::latestCopyWins()
{
    QSemaphore gate;
    auto owned = std::make_unique<FakeDataControl>();
    FakeDataControl &dataControl = *owned;
    dataControl.gate = &gate;
    QtClipboard clipboard(std::move(owned));
    // Copies made while the first is under way: only the newest of them still needs handing
    // over, and it is handed over last.
    clipboard.setText(QStringLiteral("one"));
    // Waits until the worker is blocked inside available() for "one", so "two" and "three" arrive
    // while that copy is still under way.
    QTRY_COMPARE(dataControl.entered.load(), 1);
    clipboard.setText(QStringLiteral("two"));
    clipboard.setText(QStringLiteral("three"));
    gate.release(10);
    QVERIFY(clipboard.waitForDataControl(5000));
    // "two" was replaced by "three" before its turn came, so it is never handed over.
    QCOMPARE(dataControl.copied(), (QList<QByteArray> {"one", "three"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("three"));
}

QTEST_MAIN(TestWaylandClipboard)
#include "test_wayland_clipboard.moc"
