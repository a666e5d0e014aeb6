/*
 * Drives the two command-line modes against a real settings file in a temporary folder and fake
 * output: RunRemaining writes one line of time left, and RunWatch writes a line at once and then
 * one per tick. run() builds a StoreSource on the file and hands it, the FakeStreams and the
 * FakeClock to the mode. FakeStreams collects what is written and moves the clock on at every
 * wait, so the ticks and the texts they produce can be checked to the millisecond. The cases cover
 * the text and JSON forms, defaults for a missing or broken store, error messages and exit codes,
 * reloads during a watch, and that the store is left as it was.
 */
#include "app/ScriptModes.h"
#include "fakes/CoreFakes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrova;
using namespace Qt::StringLiterals;
using fakes::FakeClock;
using Mode = ScriptRequest::Mode;

// QTest data columns hold their values as QVariant, so these two types must be registered before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(ScriptRequest)
Q_DECLARE_METATYPE(ScriptStreams::Written)

namespace {

/// Output in memory and waits that move the fake clock on; the watch ends after a given
/// number of waits, as when its input closes.
class FakeStreams final : public ScriptStreams
{
public:
    // Holds a reference to the clock, so the clock must outlive the streams; every test here makes
    // the clock first on the stack.
    explicit FakeStreams(FakeClock &clock)
        : m_clock(clock)
    { }

    // Appends only when the configured outcome is Whole; a Failed or Closed outcome leaves out
    // unchanged and is handed back to the mode.
    Written write(const QByteArray &bytes) override
    {
        if (writeOutcome == Written::Whole)
            out += bytes;
        return writeOutcome;
    }
    // The text a mode puts after "cannot write the time: " when a write fails.
    QString writeError() const override { return u"No space left on device"_s; }
    // Records the wait and moves the clock by it before deciding, so even the wait that ends the
    // watch advances time and is counted. With waitsBeforeEnd at 6, the sixth wait returns false:
    // waits then has six entries and afterWait ran for the first five.
    bool wait(qint64 milliseconds) override
    {
        waits << milliseconds;
        m_clock.advanceMSecs(milliseconds);
        if (waits.size() >= waitsBeforeEnd)
            return false;
        if (afterWait)
            afterWait(int(waits.size()));
        return true;
    }

    /// The clock the waits move on: the watch's "now".
    FakeClock &clock() const { return m_clock; }

    // Everything written while the outcome was Whole, in order.
    QByteArray out;
    QList<qint64> waits;
    // The count of waits at which the watch ends; with the default 1, the first wait ends it, so a
    // watch writes a single line.
    qsizetype waitsBeforeEnd = 1;
    // A test may switch this mid-run to make the following writes fail.
    Written writeOutcome = Written::Whole;
    /// Called after each wait that does not end the watch, with the count of waits so far.
    std::function<void(int)> afterWait;

private:
    FakeClock &m_clock;
};

// Hash of the file's bytes, or "absent" when it cannot be opened, so a before-and-after comparison
// also holds when there is no store.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "absent";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// A store as the options dialog leaves it: the active profile named in [Options].
QByteArray storeText(
    const QByteArray &active, const QByteArray &dateThen, const QByteArray &caption = "Launch")
{
    // Also adds a second profile, Timer_9, with another target, so reading the wrong profile would
    // change every expected text.
    return "[Options]\nTimer=" + active + "\n\n[" + active + "]\nTitlebarText=" + caption
        + "\nTitleText=Time until lift-off\nDateThen=" + dateThen
        + "\nAlarmText=We have lift-off!\n\n[Timer_9]\nTitlebarText=Other\nDateThen=1/1/2030\n";
}

// A Friday afternoon in New York (EST), a quarter second into the second.
const QDateTime Now(QDate(2024, 3, 8), QTime(15, 30, 0, 250), Qt::OffsetFromUTC, -5 * 3600);

} // namespace

// QtTest calls init() before and cleanup() after each test function, so each one starts with a
// fresh, empty temporary folder.
class TestScriptModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void remaining_data();
    void remaining();
    void unreadableStore_data();
    void unreadableStore();
    void failedWriteIsSaid_data();
    void failedWriteIsSaid();

    void watchTicksOnTheSecond();
    void watchFollowsTheStore_data();
    void watchFollowsTheStore();
    void watchKeepsTheTimerWhenTheStoreTurnsUnreadable();
    void watchEndsQuietlyWhenTheReaderLeaves();

private:
    int run(const ScriptRequest &request, FakeStreams &streams);
    void writeStore(const QByteArray &bytes);
    void saveStoreLater(const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_err;
    // Counts later saves over the whole run; init() does not reset it, so each such save is
    // stamped further ahead than any before it.
    int m_laterSaves = 0;
};

void TestScriptModes::initTestCase()
{
    // Pins the local zone to New York to match Now's UTC-5 offset, so the store dates and the
    // spring change of clocks fall where the expected texts assume; tzset() makes the C library
    // take the new TZ at once.
    qputenv("TZ", "America/New_York");
    tzset();
}

void TestScriptModes::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The store sits in a Kestrova subfolder, which the "file as folder" case replaces with a
    // plain file.
    m_path = m_dir->filePath(u"Kestrova/Kestrova.conf"_s);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    m_err.clear();
}

void TestScriptModes::cleanup()
{
    // Give back what a test made unreadable, so the folder can go.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // Dropping the QTemporaryDir deletes the folder with everything the test left in it.
    m_dir.reset();
}

// QSaveFile writes to a temporary file and renames it over m_path on commit, so the store is
// swapped whole.
void TestScriptModes::writeStore(const QByteArray &bytes)
{
    // Replaced in one step, as the program saves it.
    QSaveFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.commit());
}

// A save that the fake clock places seconds after the first: the file's stamp says so too.
// QSettings, which the start-up load reads through, keeps what it parsed per path and parses
// again only when the size or the time to the millisecond changed, which this test's saves,
// made within a millisecond, could otherwise not show.
void TestScriptModes::saveStoreLater(const QByteArray &bytes)
{
    writeStore(bytes);
    ++m_laterSaves;
    // Access time is left alone by UTIME_OMIT, and the modification time is set to wall-clock now
    // plus 10 s for the first later save, 20 s for the second and so on, in whole seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 10 * m_laterSaves, 0}};
    // encodeName gives the path in the local 8-bit form that the system call takes.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), times, 0), 0);
}

int TestScriptModes::run(const ScriptRequest &request, FakeStreams &streams)
{
    // A new StoreSource per run, given the same clock that the waits move.
    StoreSource store(m_path, streams.clock());
    QTextStream err(&m_err);
    // Watch requests go to RunWatch and every other mode to RunRemaining; both write errors into
    // m_err and return the exit status.
    return request.mode == Mode::Watch
        ? RunWatch(request, store, streams, err, streams.clock())
        : RunRemaining(request, store, streams, err, streams.clock());
}

void TestScriptModes::remaining_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<ScriptRequest>("request");
    QTest::addColumn<QByteArray>("out");

    // From 15:30:00.250 to 19:34:05 two days later is 187444.75 s by the wall clock, but New
    // York's clocks go forward an hour in between. That leaves 183844.75 s, shown as 183845: 2
    // days, 3 hours, 4 minutes, 5 seconds.
    const QByteArray ahead = storeText("Timer_3", "03/10/2024 07:34:05 pm");
    // Form 0 leaves out leading units that are zero, as the "json" row's text shows, while forms 2
    // and 4 start at hours and at seconds.
    QTest::newRow("the tray's form") << ahead << ScriptRequest {Mode::Remaining, 0, false}
                                     << "2 days,  3 hours,  4 minutes,  5 seconds!\n"_ba;
    QTest::newRow("form 2") << ahead << ScriptRequest {Mode::Remaining, 2, false}
                            << "51 hours,  4 minutes,  5 seconds!\n"_ba;
    QTest::newRow("form 4") << ahead << ScriptRequest {Mode::Remaining, 4, false}
                            << "183845 seconds!\n"_ba;
    // At 59.75 s left, "texts" carries the span in four forms, from days down to seconds only,
    // with zeros kept, and "text" is the asked form 0; keys come out in sorted order.
    QTest::newRow("json")
        << storeText("Timer_3", "3/8/2024 3:31:00 PM") << ScriptRequest {Mode::Remaining, 0, true}
        << R"({"alarm_due":false,"alarm_text":"We have lift-off!","caption":"Launch","remaining_seconds":60,"target":"3/8/2024 3:31:00 PM","text":"1 minute,  0 seconds!","texts":["0 days,  0 hours,  1 minute,  0 seconds!","0 hours,  1 minute,  0 seconds!","1 minute,  0 seconds!","60 seconds!"],"title":"Time until lift-off"})"
           "\n"_ba;
    // Once the target has passed, remaining_seconds goes negative (-60 here) while each entry of
    // texts stops at zero, and text becomes the alarm text although form 4 was asked.
    QTest::newRow("json once reached")
        << storeText("Timer_3", "3/8/2024 3:29:00 PM") << ScriptRequest {Mode::Remaining, 4, true}
        << R"({"alarm_due":true,"alarm_text":"We have lift-off!","caption":"Launch","remaining_seconds":-60,"target":"3/8/2024 3:29:00 PM","text":"We have lift-off!","texts":["0 days,  0 hours,  0 minutes,  0 seconds!","0 hours,  0 minutes,  0 seconds!","0 minutes,  0 seconds!","0 seconds!"],"title":"Time until lift-off"})"
           "\n"_ba;
    // The target is already 0.25 s behind Now, so the alarm text shows.
    QTest::newRow("reached, plain")
        << storeText("Timer_3", "3/8/2024 3:30:00 PM") << ScriptRequest {Mode::Remaining, 3, false}
        << "We have lift-off!\n"_ba;
    // Without a file the default target applies: 5046 days, 8 hours, 29 minutes and 59.75 s ahead,
    // shown as 30 minutes, 0 seconds. In form 4 that is 436005000 s, as the next rows expect.
    QTest::newRow("no store: the defaults")
        << QByteArray() << ScriptRequest {Mode::Remaining, 0, false}
        << "5046 days,  8 hours,  30 minutes,  0 seconds!\n"_ba;
    // An empty file gives the same defaults as no file at all.
    QTest::newRow("an empty store: the defaults")
        << ""_ba << ScriptRequest {Mode::Remaining, 4, false} << "436005000 seconds!\n"_ba;
    // Junk bytes, a line without '=', an overlong number and an unclosed quote still let the
    // active profile's DateThen be read: 4:30 PM is 3599.75 s ahead, shown as 1 hour, 0 minutes, 0
    // seconds.
    QTest::newRow("a damaged store: what it can read")
        << "\x00\x01\xfe junk\r\n[Options]\nTimer=Timer_3\n[Timer_3]\nDateThen=3/8/2024 4:30 PM\n"
           "a line with no equals sign\nUpdateTime=99999999999999999999\nAlarmText=\"cut off"_ba
        << ScriptRequest {Mode::Remaining, 0, false} << "1 hour,  0 minutes,  0 seconds!\n"_ba;
    // Timer names a profile that has no group, so the defaults apply rather than the one profile
    // present.
    QTest::newRow("a profile that is not there: the defaults")
        << "[Options]\nTimer=Timer_7\n[Timer_3]\nDateThen=3/8/2024 4:30 PM\n"_ba
        << ScriptRequest {Mode::Remaining, 4, false} << "436005000 seconds!\n"_ba;
}

void TestScriptModes::remaining()
{
    QFETCH(QByteArray, store);
    QFETCH(ScriptRequest, request);
    QFETCH(QByteArray, out);

    // A null store writes no file at all; an empty one writes an empty file.
    if (!store.isNull())
        writeStore(store);
    const QByteArray before = sha256Of(m_path);
    const QFileInfo beforeInfo(m_path);

    FakeClock clock(Now);
    FakeStreams streams(clock);
    // Exit status 0 for every row, the missing and damaged stores included.
    QCOMPARE(run(request, streams), 0);
    QCOMPARE(streams.out, out);
    QCOMPARE(m_err, QString());
    // Same bytes and same modification time after the run: the mode only reads.
    QCOMPARE(sha256Of(m_path), before);
    QCOMPARE(QFileInfo(m_path).lastModified(), beforeInfo.lastModified());
    // Nothing beside the store either, such as a lock or a copy left behind.
    QCOMPARE(QDir(QFileInfo(m_path).absolutePath())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        store.isNull() ? QStringList() : QStringList {u"Kestrova.conf"_s});
}

void TestScriptModes::unreadableStore_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<ScriptRequest>("request");
    QTest::addColumn<QString>("why");

    // Each row breaks the store in a different way; why is the reason text expected after the
    // path.
    QTest::newRow("a folder, remaining")
        << u"folder"_s << ScriptRequest {Mode::Remaining, 0, false} << u"it is not a file"_s;
    QTest::newRow("a folder, watch")
        << u"folder"_s << ScriptRequest {Mode::Watch, 0, true} << u"it is not a file"_s;
    QTest::newRow("a pipe") << u"fifo"_s << ScriptRequest {Mode::Remaining, 2, false}
                            << u"it is not a file"_s;
    // The Kestrova folder is replaced by a plain file, so opening a path inside it fails with the
    // system's "Not a directory".
    QTest::newRow("a file where its folder should be")
        << u"file as folder"_s << ScriptRequest {Mode::Remaining, 0, true} << u"Not a directory"_s;
    QTest::newRow("no permission")
        << u"mode 000"_s << ScriptRequest {Mode::Watch, 0, false} << u"Permission denied"_s;
    // program sets the name that opens the error line; the other rows leave it at its default.
    QTest::newRow("a folder, asked by kestrova-cli")
        << u"folder"_s << ScriptRequest {Mode::Remaining, 0, false, u"kestrova-cli"_s}
        << u"it is not a file"_s;
}

void TestScriptModes::unreadableStore()
{
    QFETCH(QString, how);
    QFETCH(ScriptRequest, request);
    QFETCH(QString, why);

    QString path = m_path;
    if (how == u"folder") {
        QVERIFY(QDir().mkpath(m_path));
    } else if (how == u"fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else if (how == u"file as folder") {
        QVERIFY(QDir(QFileInfo(m_path).absolutePath()).removeRecursively());
        QFile file(QFileInfo(m_path).absolutePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
    } else {
        // The superuser reads a mode-000 file anyway, so the row is skipped for root.
        if (geteuid() == 0)
            QSKIP("file permissions do not stop the superuser");
        writeStore(storeText("Timer_3", "1/1/2030"));
        QVERIFY(QFile::setPermissions(m_path, {}));
    }

    FakeClock clock(Now);
    FakeStreams streams(clock);
    // Three waits are allowed, so a watch that went on despite the error would leave entries in
    // waits.
    streams.waitsBeforeEnd = 3;
    QCOMPARE(run(request, streams), 1);
    QCOMPARE(streams.out, QByteArray());
    // No wait means the watch gave up before its first tick.
    QCOMPARE(streams.waits.size(), 0);
    // Said under the name of the program that runs.
    QCOMPARE(m_err,
        request.program + u": cannot read the settings store "_s + path + u": "_s + why + u'\n');
}

void TestScriptModes::failedWriteIsSaid_data()
{
    QTest::addColumn<ScriptRequest>("request");
    QTest::addColumn<FakeStreams::Written>("outcome");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    // A full disk makes both modes exit 1 with the stream's error text; a closed output is an
    // error for a single answer.
    QTest::newRow("remaining, disk full")
        << ScriptRequest {Mode::Remaining, 0, false} << FakeStreams::Written::Failed << 1
        << u"kestrova: cannot write the time: No space left on device\n"_s;
    QTest::newRow("remaining, reader gone")
        << ScriptRequest {Mode::Remaining, 0, true} << FakeStreams::Written::Closed << 1
        << u"kestrova: the output was closed before the time was written\n"_s;
    QTest::newRow("watch, disk full")
        << ScriptRequest {Mode::Watch, 0, false} << FakeStreams::Written::Failed << 1
        << u"kestrova: cannot write the time: No space left on device\n"_s;
    // The usual end of a watch: the status bar went away.
    QTest::newRow("watch, reader gone")
        << ScriptRequest {Mode::Watch, 0, true} << FakeStreams::Written::Closed << 0 << QString();
}

void TestScriptModes::failedWriteIsSaid()
{
    QFETCH(ScriptRequest, request);
    QFETCH(FakeStreams::Written, outcome);
    QFETCH(int, status);
    QFETCH(QString, err);

    writeStore(storeText("Timer_3", "1/1/2030"));
    FakeClock clock(Now);
    FakeStreams streams(clock);
    // Up to five waits are allowed, so a mode that kept going after the failure would record some.
    streams.waitsBeforeEnd = 5;
    streams.writeOutcome = outcome;
    QCOMPARE(run(request, streams), status);
    QCOMPARE(m_err, err);
    // Nothing more is tried after the first failed line.
    QCOMPARE(streams.waits.size(), 0);
}

void TestScriptModes::watchTicksOnTheSecond()
{
    writeStore(storeText("Timer_3", "3/8/2024 3:30:04 PM"));
    const QByteArray before = sha256Of(m_path);
    FakeClock clock(Now);
    FakeStreams streams(clock);
    streams.waitsBeforeEnd = 6;
    // Target 3:30:04 PM is 3.75 s after Now, shown as 4 seconds. The first wait of 760 ms reaches
    // 15:30:01.010, 10 ms into the next second, and each later 1000 ms keeps that offset. The
    // lines count 3, 2, 1, and from 15:30:04.010 on they show the alarm.
    QCOMPARE(run({Mode::Watch, 4, false}, streams), 0);

    // The first line at once, the next ones just after each second begins.
    QCOMPARE(streams.waits, (QList<qint64> {760, 1000, 1000, 1000, 1000, 1000}));
    QCOMPARE(streams.out,
        "4 seconds!\n3 seconds!\n2 seconds!\n1 second!\nWe have lift-off!\nWe have lift-off!\n"_ba);
    QCOMPARE(m_err, QString());
    QCOMPARE(sha256Of(m_path), before);
}

void TestScriptModes::watchFollowsTheStore_data()
{
    // The fourth output line is written at about 15:30:03.010, right after the store changed; each
    // expected text is counted from that time.
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QByteArray>("fourthLine");

    // 3:40:03 PM is 599.99 s ahead, shown as 10 minutes, 0 seconds.
    QTest::newRow("another target")
        << storeText("Timer_3", "3/8/2024 3:40:03 PM")
        << R"({"class":"counting","text":"10 minutes,  0 seconds!","tooltip":"Launch\nTime until lift-off\n3/8/2024 3:40:03 PM"})"_ba;
    // Timer_4's target of 3:30:03 PM is already 0.01 s past, so class turns to alarm and the
    // caption comes from the newly active profile.
    QTest::newRow("another profile active")
        << storeText("Timer_4", "3/8/2024 3:30:03 PM", "Landing")
        << R"({"class":"alarm","text":"We have lift-off!","tooltip":"Landing\nTime until lift-off\n3/8/2024 3:30:03 PM"})"_ba;
    // Same byte length as the first store, so only the later stamp from saveStoreLater tells the
    // file changed; 5.99 s ahead shows as 6 seconds.
    QTest::newRow("the same size, another second")
        << storeText("Timer_3", "3/8/2024 3:30:09 PM")
        << R"({"class":"counting","text":"6 seconds!","tooltip":"Launch\nTime until lift-off\n3/8/2024 3:30:09 PM"})"_ba;
    // Removing the file brings back the default profile, its texts and its target.
    QTest::newRow("store removed: the defaults")
        << QByteArray()
        << R"({"class":"counting","text":"5046 days,  8 hours,  29 minutes,  57 seconds!","tooltip":"Default timer!\nTime until default timer expires!\n1/1/2038"})"_ba;
}

void TestScriptModes::watchFollowsTheStore()
{
    QFETCH(QByteArray, changed);
    QFETCH(QByteArray, fourthLine);

    writeStore(storeText("Timer_3", "3/8/2024 4:30:00 PM"));
    QByteArray after;
    FakeClock clock(Now);
    FakeStreams streams(clock);
    streams.waitsBeforeEnd = 6;
    // Runs after each continuing wait; the store is changed once, after the third.
    streams.afterWait = [&](int waits) {
        if (waits != 3)
            return;
        // Saved as the options dialog saves, between two ticks.
        if (changed.isNull())
            QVERIFY(QFile::remove(m_path));
        else
            saveStoreLater(changed);
        after = sha256Of(m_path);
    };

    // Built here rather than through run(), so loads() can be read once the watch is over.
    StoreSource store(m_path, clock);
    QTextStream err(&m_err);
    QCOMPARE(RunWatch({Mode::Watch, 0, true}, store, streams, err, clock), 0);

    const QList<QByteArray> lines = streams.out.split('\n');
    // Six lines, plus the empty part after the last newline.
    QCOMPARE(lines.size(), 7);
    // The third output line, at 15:30:02.010, still comes from the first store: 3597.99 s to 4:30
    // PM.
    QCOMPARE(lines.value(2),
        R"({"class":"counting","text":"59 minutes,  58 seconds!","tooltip":"Launch\nTime until lift-off\n3/8/2024 4:30:00 PM"})"_ba);
    QCOMPARE(lines.value(3), fourthLine);
    // Read once at the start and once after the change, not at every tick.
    QCOMPARE(store.loads(), 2);
    QCOMPARE(m_err, QString());
    // The watch leaves the store as the test last saved or removed it.
    QCOMPARE(sha256Of(m_path), after);
}

void TestScriptModes::watchKeepsTheTimerWhenTheStoreTurnsUnreadable()
{
    // The first store gives 10, 9 and 8 seconds; after the third wait a new save moves the target
    // to 3:31:10 PM, 66.99 s ahead at 15:30:03.010, hence 67 and then 66.
    writeStore(storeText("Timer_3", "3/8/2024 3:30:10 PM"));
    FakeClock clock(Now);
    FakeStreams streams(clock);
    streams.waitsBeforeEnd = 5;
    streams.afterWait = [&](int waits) {
        // A folder in place of the file makes the next reloads fail, while the watch keeps
        // counting to the old target.
        if (waits == 1) {
            QVERIFY(QFile::remove(m_path));
            QVERIFY(QDir().mkpath(m_path));
        } else if (waits == 3) {
            // The folder goes first, so the save lands as a plain file again.
            QVERIFY(QDir().rmdir(m_path));
            saveStoreLater(storeText("Timer_3", "3/8/2024 3:31:10 PM"));
        }
    };
    QCOMPARE(run({Mode::Watch, 4, false}, streams), 0);
    QCOMPARE(streams.out, "10 seconds!\n9 seconds!\n8 seconds!\n67 seconds!\n66 seconds!\n"_ba);
    // Said once, not at every tick.
    QCOMPARE(m_err,
        u"kestrova: cannot read the settings store "_s + m_path
            + u": it is not a file; showing the timer read before\n"_s);
}

void TestScriptModes::watchEndsQuietlyWhenTheReaderLeaves()
{
    writeStore(storeText("Timer_3", "1/1/2030"));
    FakeClock clock(Now);
    FakeStreams streams(clock);
    // A large limit, so only the closed output can end this watch.
    streams.waitsBeforeEnd = 100;
    // After the second wait the output closes, so the third line is refused; the run ends with two
    // lines, two waits, exit status 0 and no message.
    streams.afterWait = [&](int waits) {
        if (waits == 2)
            streams.writeOutcome = FakeStreams::Written::Closed;
    };
    QCOMPARE(run({Mode::Watch, 0, false}, streams), 0);
    QCOMPARE(streams.out.count('\n'), 2);
    QCOMPARE(streams.waits.size(), 2);
    QCOMPARE(m_err, QString());
}

// Builds a main() that creates a QCoreApplication but no GUI and runs the test slots.
QTEST_GUILESS_MAIN(TestScriptModes)
#include "test_script_modes.moc"
