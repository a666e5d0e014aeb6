// The Qt implementations of the platform seams, on the offscreen platform.

#include "platform/Clipboard.h"
#include "platform/Handles.h"
#include "platform/NotifyIcon.h"
#include "platform/QSettingsBacking.h"
#include "platform/QtFileProbe.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <limits>
#include <unistd.h>

using namespace kestrova;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; the before/after checks in the settings tests rely on this.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the open succeeds and every byte is written; Truncate drops any earlier content,
// so each fixture file holds exactly the bytes given.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

/// Runs the event loop until a 10 ms ticker has fired `ticks` times, so that
/// "did not fire" means the loop really had the chance to deliver timer events.
void runEventLoopFor(int ticks)
{
    // The ticker is local and stops on return; QTRY_VERIFY spins the event loop while it waits, so
    // 20 ticks keep the loop running for at least about 200 ms before the caller checks for
    // silence.
    QTimer ticker;
    int count = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&count] { ++count; });
    ticker.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(count >= ticks, 5000);
}

/// A widget that keeps every tray callback it receives.
class CallbackReceiver : public QWidget
{
public:
    // One entry per callback event, in arrival order, holding the three values copied out of the
    // event so the tests can compare them after the event object is gone.
    struct Received
    {
        quint32 message, wParam, lParam;
    };
    QList<Received> received;

protected:
    // Only the tray callback event type is recorded and consumed by returning true; every other
    // event goes to the base class so the widget still behaves as a normal window.
    bool event(QEvent *event) override
    {
        if (event->type() == NotifyIconCallbackEvent::eventType()) {
            const auto *callback = static_cast<NotifyIconCallbackEvent *>(event);
            received.append({callback->message, callback->wParam, callback->lParam});
            return true;
        }
        return QWidget::event(event);
    }
};

// Builds a record for icon id 1 on the given window handle; the callback message is filled in only
// when NIF_MESSAGE is set, which lets the tests check that clicks need it. At most TipFieldLength
// - 1 tip characters are copied, e.g. "1 day" fills five slots, and the rest keep what a default
// record holds, which tipText expects to read as no text.
NOTIFYICONDATA recordFor(quint32 window, quint32 flags, const QString &tip = {})
{
    NOTIFYICONDATA record;
    record.cbSize = NotifyIconDataSize;
    record.hWnd = window;
    record.uID = 1;
    record.uFlags = flags;
    record.uCallbackMessage = (flags & NIF_MESSAGE) ? WM_MOUSEMOVE : 0;
    for (qsizetype i = 0; i < tip.size() && i < TipFieldLength - 1; ++i)
        record.szTip[static_cast<std::size_t>(i)] = tip.at(i).unicode();
    return record;
}

// A 16 by 16 pixmap filled with one colour; two such icons have different cache keys, so the tests
// can tell which icon the tray shows.
QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

// Each test slot runs between init and cleanup, so every test gets its own temporary home, config
// folder and working folder.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void timerFiresOnlyWhenArmed_data();
    void timerFiresOnlyWhenArmed();
    void timerClampsHugeIntervals();
    void timerRestartsWhenIntervalChanges();
    void timerKeepsRunningWhenEnabledAgain();

    void fileProbe_data();
    void fileProbe();

    void settingsLandInUserConfigFolder();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsOddSectionNames_data();
    void settingsOddSectionNames();
    void settingsAbsentIsNotEmpty();
    void settingsHandEditedListReadsAsText();
    void settingsCorruptFileIsReadNotRewritten();
    void settingsWriteFailureIsReported();
    void settingsWriteFailureInReadOnlyFolder();

    void recordBytes();
    void tipText_data();
    void tipText();

    void trayIconBookkeeping();
    void trayIconShowsTipAndIcon();
    void trayClicksReachWindow_data();
    void trayClicksReachWindow();
    void trayClicksNeedCallbackMessage();

    void messageBox_data();
    void messageBox();

    void windowHandles();
    void iconHandles();

    void twips_data();
    void twips();
    void centreOnScreen();
    void centreOfShownWindowThenLeftAlone();
    void foregroundWindow();

    void clipboard();

    void launcherStartsWithoutShell();
    void launcherRefusesMissingProgram();
    void documentUrl_data();
    void documentUrl();

private:
    // Owns the temporary folder; resetting it in cleanup deletes the folder and everything the
    // test wrote.
    std::unique_ptr<QTemporaryDir> m_home;
    // The working folder from before init, put back in cleanup before the temporary folder is
    // deleted.
    QString m_previousDir;
};

void TestPlatform::init()
{
    // A fresh folder for every test, so a settings file written by one test is never seen by the
    // next.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The default store goes under this "config" subfolder, which does not exist yet;
    // settingsLandInUserConfigFolder expects config/Kestrova/Kestrova.conf there. It must be set
    // before any default QSettingsBacking is built.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
    m_previousDir = QDir::currentPath();
    // Relative names, as used by the file probe and documentUrl tests, now resolve inside the
    // temporary folder.
    QVERIFY(QDir::setCurrent(m_home->path()));
}

void TestPlatform::cleanup()
{
    // Leave the temporary folder before it is removed, so it is not the working folder when it is
    // deleted.
    QDir::setCurrent(m_previousDir);
    // Give back any permission a test took away so the folder can be removed.
    QFile::setPermissions(m_home->filePath(QStringLiteral("config")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Deleting the folder works only after the permission reset above, since
    // settingsWriteFailureInReadOnlyFolder removes write access.
    m_home.reset();
}

// --- IntervalTimer ---------------------------------------------------------------------------

void TestPlatform::timerFiresOnlyWhenArmed_data()
{
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("expectedInterval");
    QTest::addColumn<bool>("fires");

    // The rows show the rules: a negative interval reads back as 0, and the timer fires only when
    // it is enabled and the interval is positive.
    QTest::newRow("positive interval, enabled") << qint64(20) << true << qint64(20) << true;
    QTest::newRow("positive interval, disabled") << qint64(20) << false << qint64(20) << false;
    QTest::newRow("zero interval, enabled") << qint64(0) << true << qint64(0) << false;
    QTest::newRow("negative interval counts as zero") << qint64(-5) << true << qint64(0) << false;
    QTest::newRow("most negative interval")
        << std::numeric_limits<qint64>::min() << true << qint64(0) << false;
}

void TestPlatform::timerFiresOnlyWhenArmed()
{
    QFETCH(qint64, interval);
    QFETCH(bool, enabled);
    QFETCH(qint64, expectedInterval);
    QFETCH(bool, fires);

    IntervalTimer timer;
    // Counts every emission of the Timer signal for the whole test.
    QSignalSpy spy(&timer, &IntervalTimer::Timer);
    timer.setInterval(interval);
    timer.setEnabled(enabled);

    QCOMPARE(timer.interval(), expectedInterval);
    QCOMPARE(timer.isEnabled(), enabled);
    // isArmed is derived, true only for an enabled timer with a positive interval, independent of
    // what isEnabled reports.
    QCOMPARE(timer.isArmed(), fires);
    if (fires) {
        // Two emissions at a 20 ms interval show that the timer repeats rather than firing once.
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 2000);
    } else {
        // About 200 ms of running event loop is ten times the 20 ms interval of the disabled row,
        // so zero emissions means none were due.
        runEventLoopFor(20);
        QCOMPARE(spy.count(), 0);
    }
}

void TestPlatform::timerClampsHugeIntervals()
{
    IntervalTimer timer;
    // A value 1000 above the largest int reads back as exactly the largest int, i.e. the interval
    // is clamped to int range instead of wrapping.
    timer.setInterval(qint64(std::numeric_limits<int>::max()) + 1000);
    QCOMPARE(timer.interval(), qint64(std::numeric_limits<int>::max()));
    timer.setEnabled(true);
    QVERIFY(timer.isArmed());

    // Switching off and back to 0 disarms it again.
    timer.setInterval(0);
    QVERIFY(!timer.isArmed());
    // Dropping the interval to 0 disarms the timer but leaves the enabled flag set.
    QVERIFY(timer.isEnabled());
}

void TestPlatform::timerRestartsWhenIntervalChanges()
{
    IntervalTimer timer;
    QElapsedTimer clock;
    qint64 firedAt = -1;
    // Only the first emission is timed; later ones leave firedAt alone.
    connect(&timer, &IntervalTimer::Timer, this, [&] {
        if (firedAt < 0)
            firedAt = clock.elapsed();
    });
    timer.setInterval(300);
    timer.setEnabled(true);
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 200, 2000);
    // At about 200 ms into a 300 ms interval nothing has fired yet.
    QCOMPARE(firedAt, qint64(-1));

    // Setting the interval again starts the countdown afresh: no event 100 ms later.
    const qint64 resetAt = clock.elapsed();
    // The same value as before; the test expects it to restart the countdown anyway. With the
    // reset at about 200 ms, the first event comes at about 500 ms instead of 300 ms.
    timer.setInterval(300);
    QTRY_VERIFY_WITH_TIMEOUT(firedAt >= 0, 3000);
    // A margin of 290 rather than 300 leaves room for timer slack; the message shows the measured
    // gap on failure.
    QVERIFY2(firedAt - resetAt >= 290, qPrintable(QString::number(firedAt - resetAt)));
}

void TestPlatform::timerKeepsRunningWhenEnabledAgain()
{
    IntervalTimer timer;
    QElapsedTimer clock;
    qint64 firedAt = -1;
    connect(&timer, &IntervalTimer::Timer, this, [&] {
        if (firedAt < 0)
            firedAt = clock.elapsed();
    });
    // A 400 ms interval re-enabled at about 300 ms: without a restart the event comes at about 400
    // ms, well under the 650 ms limit.
    timer.setInterval(400);
    timer.setEnabled(true);
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 300, 2000);

    // A restart would push the event to 700 ms or later.
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(firedAt >= 0, 3000);
    QVERIFY2(firedAt < 650, qPrintable(QString::number(firedAt)));
}

// --- QtFileProbe -----------------------------------------------------------------------------

void TestPlatform::fileProbe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    // fileExists is true only for a regular file or a link that resolves to one; folders, links to
    // folders, dangling links, missing names and the empty path all give false.
    QTest::newRow("regular file") << QStringLiteral("countdown.kst") << true;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("missing file") << QStringLiteral("missing.kst") << false;
    QTest::newRow("link to a file") << QStringLiteral("file-link") << true;
    QTest::newRow("link to a folder") << QStringLiteral("folder-link") << false;
    QTest::newRow("dangling link") << QStringLiteral("dangling-link") << false;
    QTest::newRow("empty path") << QString() << false;
}

void TestPlatform::fileProbe()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    // The fixtures are made again for each row, since init gives each row a new empty folder.
    const QDir dir(m_home->path());
    QVERIFY(writeAll(dir.filePath(QStringLiteral("countdown.kst")), "[Options]\r\n"));
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("countdown.kst")), dir.filePath(QStringLiteral("file-link"))));
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("folder-link"))));
    // The target "gone" is never created, so this link dangles.
    QVERIFY(QFile::link(
        dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling-link"))));

    const QtFileProbe probe;
    // The empty name is passed unchanged so the probe itself sees an empty path; every other name
    // is made absolute first.
    QCOMPARE(probe.fileExists(name.isEmpty() ? name : dir.filePath(name)), exists);
    // Relative to the working folder, as the settings file is named.
    if (!name.isEmpty())
        QCOMPARE(probe.fileExists(name), exists);
}

// --- QSettingsBacking ------------------------------------------------------------------------

void TestPlatform::settingsLandInUserConfigFolder()
{
    // A default-built backing uses the store under the config folder set in init.
    QSettingsBacking backing;
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Timer"), QStringLiteral("Timer_3")));

    // The file is named from the folder given in XDG_CONFIG_HOME, so this checks where the store
    // actually lands.
    const QString path = m_home->filePath(QStringLiteral("config/Kestrova/Kestrova.conf"));
    QVERIFY(QFileInfo(path).isFile());
    const QByteArray text = readAll(path);
    // The file text is shown when the check fails.
    QVERIFY2(text.contains("[Options]") && text.contains("Timer=Timer_3"), text.constData());

    // A second, fresh backing reads the value back, so it must come from the file and not from the
    // first object.
    QCOMPARE(QSettingsBacking().value(QStringLiteral("Options"), QStringLiteral("Timer")),
        std::optional<QString>(QStringLiteral("Timer_3")));
}

void TestPlatform::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    // Each row holds text that an INI-style file could misread: blanks at the ends, separators,
    // comment signs, quotes, backslashes, line breaks, section brackets, non-Latin text and a very
    // long value.
    QTest::newRow("plain") << QStringLiteral("Default timer!");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks at both ends") << QStringLiteral("  padded  ");
    QTest::newRow("two inner blanks") << QStringLiteral("Whoohoo!  Default timer expired!!!");
    QTest::newRow("equals and quotes") << QStringLiteral("a=\"b\" 'c' = d");
    QTest::newRow("comma and blank") << QStringLiteral("a, b");
    QTest::newRow("semicolon and hash") << QStringLiteral("x ; y # z");
    QTest::newRow("leading at-sign") << QStringLiteral("@Variant(junk)");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Windows\\notepad.exe \\n");
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree");
    QTest::newRow("brackets") << QStringLiteral("[Options]");
    QTest::newRow("unicode") << QStringLiteral(u"Zeit bis ∞ — Жёлтый 🎉");
    QTest::newRow("date text") << QStringLiteral("1/1/2038 12:00:00 AM");
    QTest::newRow("long text") << QString(100000, u'x');
}

void TestPlatform::settingsRoundTrip()
{
    QFETCH(QString, value);

    // Write and read use separate objects, so each value has to survive being stored in the file
    // and parsed again.
    QVERIFY(
        QSettingsBacking().setValue(QStringLiteral("Timer_0"), QStringLiteral("AlarmText"), value));
    const auto read
        = QSettingsBacking().value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText"));
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
}

void TestPlatform::settingsOddSectionNames_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    // Section and key names with separators, brackets, equals signs, blanks, an empty section and
    // "General", which are names a store format may treat specially.
    QTest::newRow("profile section") << QStringLiteral("Timer_9") << QStringLiteral("TitleText");
    QTest::newRow("slash in section") << QStringLiteral("a/b") << QStringLiteral("Key");
    QTest::newRow("backslash in section") << QStringLiteral("a\\b") << QStringLiteral("Key");
    QTest::newRow("brackets and equals") << QStringLiteral("[x]=y") << QStringLiteral("k=v");
    QTest::newRow("empty section") << QString() << QStringLiteral("Key");
    QTest::newRow("General") << QStringLiteral("General") << QStringLiteral("Key");
    QTest::newRow("percent and unicode") << QStringLiteral(u"%41 ß") << QStringLiteral(u"ключ");
    QTest::newRow("blank section") << QStringLiteral("  ") << QStringLiteral(" k ");
}

void TestPlatform::settingsOddSectionNames()
{
    QFETCH(QString, section);
    QFETCH(QString, key);

    QSettingsBacking backing;
    // A write under each odd name must succeed and be readable by a new object.
    QVERIFY(backing.setValue(section, key, QStringLiteral("stored")));
    QCOMPARE(
        QSettingsBacking().value(section, key), std::optional<QString>(QStringLiteral("stored")));
    // The odd name addresses its own value, not the well-known ones.
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Timer")), std::nullopt);
}

void TestPlatform::settingsAbsentIsNotEmpty()
{
    QSettingsBacking backing;
    // An absent value is std::nullopt, not an empty string.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")), std::nullopt);
    // Reading an absent value creates no file.
    QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral("config/Kestrova"))));

    // A stored empty string reads back as present and empty, unlike the absent case above.
    QVERIFY(backing.setValue(QStringLiteral("Timer_0"), QStringLiteral("TitleText"), QString()));
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
        std::optional<QString>(QString()));
    // Neither another key in the same section nor the same key in another section is picked up.
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")), std::nullopt);
    QCOMPARE(backing.value(QStringLiteral("Timer_1"), QStringLiteral("TitleText")), std::nullopt);
}

void TestPlatform::settingsHandEditedListReadsAsText()
{
    const QString path = m_home->filePath(QStringLiteral("hand.conf"));
    // A hand-written file: "a, b" could be read as a list, AlarmText is present but empty, and
    // UpdateTime looks like a number; the backing must give back each value as plain text.
    QVERIFY(writeAll(path, "[Timer_0]\nTitleText=a, b\nAlarmText=\nUpdateTime=2500\n"));

    // Built on an explicit file path instead of the default store.
    const QSettingsBacking backing(path);
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
        std::optional<QString>(QStringLiteral("a, b")));
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("AlarmText")),
        std::optional<QString>(QString()));
    QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("UpdateTime")),
        std::optional<QString>(QStringLiteral("2500")));
}

void TestPlatform::settingsCorruptFileIsReadNotRewritten()
{
    const QString path = m_home->filePath(QStringLiteral("corrupt.conf"));
    // A valid section, then an unterminated header and quote, then 4096 bytes where i * 37 mod 256
    // runs through all 256 byte values sixteen times, a 2 MiB value and a cut-off variant prefix.
    QByteArray junk("[Timer_0]\nTitleText=kept\n[Broken\nAlarmText=\"unterminated\n");
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    junk.append("\n[Timer_1]\nTitleText=");
    junk.append(QByteArray(2 * 1024 * 1024, 'y'));
    junk.append("\nAlarmText=@Variant(\x01\x02\x03\nTruncated=\"abc");
    QVERIFY(writeAll(path, junk));
    // The modification time, compared again at the end to show the file was never rewritten.
    const QDateTime before = QFileInfo(path).lastModified();

    {
        const QSettingsBacking backing(path);
        // Every section and key pair is read and the results are dropped; these reads must neither
        // crash nor write.
        for (const auto &section :
            {QStringLiteral("Timer_0"), QStringLiteral("Timer_1"), QStringLiteral("Broken")}) {
            for (const auto &key : {QStringLiteral("TitleText"), QStringLiteral("AlarmText"),
                     QStringLiteral("Truncated"), QStringLiteral("Missing")}) {
                (void)backing.value(section, key);
            }
        }
        // The good section before the damage still reads correctly.
        QCOMPARE(backing.value(QStringLiteral("Timer_0"), QStringLiteral("TitleText")),
            std::optional<QString>(QStringLiteral("kept")));
        const auto huge = backing.value(QStringLiteral("Timer_1"), QStringLiteral("TitleText"));
        QVERIFY(huge.has_value());
        // The 2 MiB value comes back whole, with no truncation.
        QCOMPARE(huge->size(), qsizetype(2 * 1024 * 1024));
    }
    // The backing has been destroyed at the end of the block, so this shows that neither reading
    // nor destruction rewrote the bytes.
    QCOMPARE(readAll(path), junk);
    QCOMPARE(QFileInfo(path).lastModified(), before);

    // A damaged file does not make a later write look failed.
    QSettingsBacking backing(path);
    // Writing into the damaged file still reports success, and a fresh backing reads the new
    // value.
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    QCOMPARE(QSettingsBacking(path).value(QStringLiteral("Options"), QStringLiteral("Startup")),
        std::optional<QString>(QStringLiteral("1")));
}

void TestPlatform::settingsWriteFailureIsReported()
{
    // A folder where the store file should be cannot be replaced, even by root.
    const QString path = m_home->filePath(QStringLiteral("config/Kestrova/Kestrova.conf"));
    // mkpath makes a folder at the very path of the store file, so writing the file must fail.
    QVERIFY(QDir().mkpath(path));

    QSettingsBacking backing;
    // The failure is reported through the false return value.
    QVERIFY(!backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    // The failed value is not visible even through the same object.
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Startup")), std::nullopt);

    // Once the obstacle is gone, the same object writes again.
    QVERIFY(QDir(path).removeRecursively());
    // Once the folder is removed, the same object writes again, so a failure does not stick to it.
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    QCOMPARE(backing.value(QStringLiteral("Options"), QStringLiteral("Startup")),
        std::optional<QString>(QStringLiteral("1")));
}

void TestPlatform::settingsWriteFailureInReadOnlyFolder()
{
    // Root ignores the permission bits this test relies on.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QSettingsBacking backing;
    // The first write creates the folder and the file while both are still writable.
    QVERIFY(backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("0")));
    const QString folder = m_home->filePath(QStringLiteral("config/Kestrova"));
    const QString file = folder + QStringLiteral("/Kestrova.conf");
    const QByteArray before = readAll(file);
    // Write access is removed from both the folder and the file, so neither an in-place write nor
    // a replacement can succeed.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));

    // The write must report failure and leave the file's bytes as they were.
    QVERIFY(!backing.setValue(
        QStringLiteral("Options"), QStringLiteral("Startup"), QStringLiteral("1")));
    QCOMPARE(readAll(file), before);

    // Permissions are restored here as well as in cleanup.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// --- NOTIFYICONDATA --------------------------------------------------------------------------

void TestPlatform::recordBytes()
{
    // Every field gets a distinct value so that toBytes can be checked byte for byte against the
    // table below.
    NOTIFYICONDATA record;
    record.cbSize = 88;
    record.hWnd = 0x01020304;
    record.uID = 1;
    record.uFlags = 7;
    record.uCallbackMessage = 512;
    record.hIcon = 0xA0B0C0D0;
    const QString tip = QStringLiteral(u"Hé€Ж");
    for (qsizetype i = 0; i < tip.size(); ++i)
        record.szTip[static_cast<std::size_t>(i)] = tip.at(i).unicode();
    // A NUL ends the text at index 4, and the following loop fills the rest with blanks; the
    // expected bytes end in blanks, so toBytes carries the field past the terminator through as it
    // is.
    record.szTip[4] = u'\0';
    for (std::size_t i = 5; i < record.szTip.size(); ++i)
        record.szTip[i] = u' ';

    QByteArray expected = QByteArray::fromHex("58000000"
                                              "04030201"
                                              "01000000"
                                              "07000000"
                                              "00020000"
                                              "D0C0B0A0"
                                              "48E9803F00");
    expected.append(QByteArray(59, ' '));
    // Guards the table itself: it must be exactly NotifyIconDataSize bytes long.
    QCOMPARE(expected.size(), NotifyIconDataSize);

    const auto bytes = record.toBytes();
    // toBytes returns a byte container; it is wrapped in a QByteArray so QCOMPARE can show both
    // sides on a mismatch.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())), expected);

    // A temporary record keeps its NULs: all 64 tip bytes are zero.
    const auto empty = NOTIFYICONDATA {}.toBytes();
    // Every byte of a value-initialised record is zero, tip included.
    QVERIFY(std::all_of(empty.begin(), empty.end(), [](std::uint8_t b) { return b == 0; }));
}

void TestPlatform::tipText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // tipText stops at the first NUL, gives nothing when the field starts with one, and reads all
    // 64 characters when the field is full and has no terminator.
    QTest::newRow("empty field") << QString() << QString();
    QTest::newRow("text, NUL, blanks") << QStringLiteral("1 day\0   ") << QStringLiteral("1 day");
    QTest::newRow("NUL first") << QStringLiteral("\0abc") << QString();
    QTest::newRow("63 characters") << QString(63, u'a') << QString(63, u'a');
    QTest::newRow("64 characters without NUL") << QString(64, u'b') << QString(64, u'b');
    // The emoji takes two UTF-16 units, and tipText keeps both.
    QTest::newRow("wide characters kept")
        << QStringLiteral(u"Жёлтый 🎉") << QStringLiteral(u"Жёлтый 🎉");
}

void TestPlatform::tipText()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    NOTIFYICONDATA record;
    // Only the field's own characters are written; the rest of szTip keeps what a default-built
    // record holds.
    for (qsizetype i = 0; i < field.size(); ++i)
        record.szTip[static_cast<std::size_t>(i)] = field.at(i).unicode();
    QCOMPARE(record.tipText(), text);
}

// --- QtShellNotifyIcon -----------------------------------------------------------------------

void TestPlatform::trayIconBookkeeping()
{
    QWidget window;
    // The tray works with numeric window handles, so the widget is registered with Handles first.
    const quint32 hWnd = Handles::ofWindow(&window);
    QtShellNotifyIcon tray;
    // kept is the record used to add the icon, tip changes only the tooltip, and otherIcon is the
    // same tip record aimed at icon id 2.
    const NOTIFYICONDATA kept = recordFor(hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    const NOTIFYICONDATA tip = recordFor(hWnd, NIF_TIP, QStringLiteral("1 day"));
    NOTIFYICONDATA otherIcon = tip;
    otherIcon.uID = 2;

    // Before any add, modify and delete fail, an unknown message such as 7 is refused, and no tray
    // icon exists.
    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, tip));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.Shell_NotifyIconA(7, kept));
    QVERIFY(!tray.trayIcon());

    // Adding creates the tray icon; a second add of the same icon fails.
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    QVERIFY(tray.trayIcon());
    QVERIFY(!tray.Shell_NotifyIconA(NIM_ADD, kept));
    // Modify and delete aimed at another icon id fail while icon 1 exists.
    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, otherIcon));
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, tip));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, otherIcon));
    // Deleting removes the tray icon, after which delete and modify fail again.
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.trayIcon());
    QVERIFY(!tray.Shell_NotifyIconA(NIM_DELETE, kept));
    QVERIFY(!tray.Shell_NotifyIconA(NIM_MODIFY, tip));

    // After a delete the icon can be added again.
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    // isAvailable reports exactly what Qt says about system tray support on this platform.
    QCOMPARE(tray.isAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
}

void TestPlatform::trayIconShowsTipAndIcon()
{
    QWidget window;
    const quint32 hWnd = Handles::ofWindow(&window);
    const QIcon main = solidIcon(Qt::blue);
    const QIcon flash = solidIcon(Qt::red);
    QtShellNotifyIcon tray;

    NOTIFYICONDATA kept = recordFor(hWnd, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // The record carries the icon as a handle from Handles, which the tray maps back to the QIcon.
    kept.hIcon = Handles::ofIcon(main);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));
    // The add record sets NIF_TIP with an empty tip, so the tooltip starts empty while the icon is
    // taken from the record.
    QCOMPARE(tray.trayIcon()->toolTip(), QString());
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    // A tip-only modify changes the tooltip and leaves the icon as it was.
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, recordFor(hWnd, NIF_TIP, QStringLiteral(u"2 дня"))));
    QCOMPARE(tray.trayIcon()->toolTip(), QStringLiteral(u"2 дня"));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), main.cacheKey());

    // An icon-only modify; the next checks show it swaps the icon and keeps the tooltip.
    NOTIFYICONDATA icon = recordFor(hWnd, NIF_ICON);
    icon.hIcon = Handles::ofIcon(flash);
    QVERIFY(tray.Shell_NotifyIconA(NIM_MODIFY, icon));
    QCOMPARE(tray.trayIcon()->icon().cacheKey(), flash.cacheKey());
    // An icon-only record leaves the tooltip alone although its tip field is empty.
    QCOMPARE(tray.trayIcon()->toolTip(), QStringLiteral(u"2 дня"));

    // Deleting by the kept record works although it still holds the load-time tip and icon.
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
}

void TestPlatform::trayClicksReachWindow_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<quint32>("mouseMessage");

    // Each activation reason maps to the mouse message the window expects in lParam.
    QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << WM_LBUTTONUP;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << WM_LBUTTONDBLCLK;
    QTest::newRow("right click") << int(QSystemTrayIcon::Context) << WM_RBUTTONUP;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << WM_MBUTTONUP;
}

void TestPlatform::trayClicksReachWindow()
{
    QFETCH(int, reason);
    QFETCH(quint32, mouseMessage);

    // The receiver keeps every callback event, so both the count and the values can be checked.
    CallbackReceiver window;
    QtShellNotifyIcon tray;
    const NOTIFYICONDATA kept
        = recordFor(Handles::ofWindow(&window), NIF_MESSAGE | NIF_ICON | NIF_TIP);
    QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, kept));

    // trayIcon() gives a const pointer, so the cast is needed to emit activated, which stands in
    // for a user click on the icon.
    emit const_cast<QSystemTrayIcon *>(tray.trayIcon())
        ->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    // The callback has arrived by the time emit returns, with no event loop run in between.
    QCOMPARE(window.received.size(), 1);
    // message is the callback message from the record, which recordFor sets to WM_MOUSEMOVE,
    // wParam is the icon id 1 and lParam is the mouse message for the reason.
    QCOMPARE(window.received[0].message, WM_MOUSEMOVE);
    QCOMPARE(window.received[0].wParam, quint32(1));
    QCOMPARE(window.received[0].lParam, mouseMessage);

    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, kept));
    // After the delete, a click reaches no one: the count stays at 1.
    tray.deliver(reason);
    QCOMPARE(window.received.size(), 1);
}

void TestPlatform::trayClicksNeedCallbackMessage()
{
    // The tray outlives the window, which is destroyed at the end of the inner block.
    QtShellNotifyIcon tray;
    quint32 hWnd = 0;
    {
        CallbackReceiver window;
        hWnd = Handles::ofWindow(&window);
        // A record without NIF_MESSAGE adds the icon but registers no callback, so neither a right
        // click nor an unknown reason reaches the window.
        QVERIFY(tray.Shell_NotifyIconA(NIM_ADD, recordFor(hWnd, NIF_ICON | NIF_TIP)));
        tray.deliver(QSystemTrayIcon::Context);
        tray.deliver(QSystemTrayIcon::Unknown);
        QCOMPARE(window.received.size(), 0);
    }
    // The window is gone: a click goes nowhere and does not crash.
    tray.deliver(QSystemTrayIcon::Trigger);
    // Deleting matches on window handle and icon id only; a record with no flags is enough.
    QVERIFY(tray.Shell_NotifyIconA(NIM_DELETE, recordFor(hWnd, 0)));
}

// --- QtMessageBoxes --------------------------------------------------------------------------

void TestPlatform::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("expectedAnswer");

    // The rows cover keys, a click, the default answer and an empty title, which the box replaces
    // with the program's title.
    const QString question = QStringLiteral("Are you sure?");
    QTest::newRow("Enter takes the default Yes")
        << question << true << QStringLiteral("enter") << question << int(MessageAnswer::Yes);
    QTest::newRow("No clicked") << question << true << QStringLiteral("no") << question
                                << int(MessageAnswer::No);
    QTest::newRow("Escape answers No")
        << question << true << QStringLiteral("escape") << question << int(MessageAnswer::No);
    QTest::newRow("OK report") << QStringLiteral("Uhoh...") << false << QStringLiteral("enter")
                               << QStringLiteral("Uhoh...") << int(MessageAnswer::OK);
    QTest::newRow("no title gives the program's title")
        << QString() << false << QStringLiteral("escape") << QStringLiteral("Kestrova")
        << int(MessageAnswer::OK);
}

void TestPlatform::messageBox()
{
    QFETCH(QString, title);
    QFETCH(bool, yesNo);
    QFETCH(QString, action);
    QFETCH(QString, expectedTitle);
    QFETCH(int, expectedAnswer);

    const QString text = QStringLiteral("File countdown.kst not found!");
    // Starts as Critical so that the later NoIcon check proves the box really set it.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString seenTitle, seenText;
    QList<QMessageBox::StandardButton> seenButtons;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    bool found = false;

    // Answer the box from inside its own event loop; never leave it open on a failed check.
    QTimer driver;
    // Every 10 ms the driver looks for the active modal widget; found makes it act on the box only
    // once.
    connect(&driver, &QTimer::timeout, this, [&] {
        // qobject_cast gives null when no modal widget is open yet or it is not a message box, so
        // the driver just waits.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || found)
            return;
        found = true;
        icon = box->icon();
        seenTitle = box->windowTitle();
        seenText = box->text();
        // Each button is recorded as its standard button so the set can be checked independently
        // of order.
        for (QAbstractButton *button : box->buttons())
            seenButtons.append(box->standardButton(button));
        if (box->defaultButton())
            seenDefault = box->standardButton(box->defaultButton());
        // "no" clicks No when the box has it, "escape" sends Escape, and anything else sends
        // Return, which takes the default button.
        if (action == QStringLiteral("no") && box->button(QMessageBox::No))
            box->button(QMessageBox::No)->click();
        else if (action == QStringLiteral("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::keyClick(box, Qt::Key_Return);
        // Whatever happened, the box must close so that the test cannot hang.
        QTimer::singleShot(500, box, [box] { box->done(QMessageBox::Cancel); });
    });
    // Started before show, because show blocks in the box's own event loop and the driver must run
    // inside it.
    driver.start(10);

    QtMessageBoxes boxes;
    // Blocks until the driver has answered and the box has closed.
    const MessageAnswer answer
        = boxes.show(text, title, yesNo ? MessageButtons::YesNo : MessageButtons::OK);
    driver.stop();

    QVERIFY(found);
    // The box never shows an icon, whatever kind of question it asks.
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(seenTitle, expectedTitle);
    QCOMPARE(seenText, text);
    if (yesNo) {
        // A yes/no box has exactly Yes and No, with Yes as the default.
        QCOMPARE(seenButtons.size(), 2);
        QVERIFY(seenButtons.contains(QMessageBox::Yes) && seenButtons.contains(QMessageBox::No));
        QCOMPARE(seenDefault, QMessageBox::Yes);
    } else {
        QCOMPARE(seenButtons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
    }
    QCOMPARE(int(answer), expectedAnswer);
}

// --- Handles ---------------------------------------------------------------------------------

void TestPlatform::windowHandles()
{
    // A null widget maps to handle 0 and handle 0 maps back to no widget.
    QCOMPARE(Handles::ofWindow(nullptr), quint32(0));
    QCOMPARE(Handles::window(0), nullptr);

    // Made on the heap so it can be deleted in the middle of the test.
    auto *first = new QWidget;
    QWidget second;
    const quint32 handle = Handles::ofWindow(first);
    QVERIFY(handle != 0);
    // Asking again for the same widget gives the same handle.
    QCOMPARE(Handles::ofWindow(first), handle);
    QCOMPARE(Handles::window(handle), first);
    const quint32 other = Handles::ofWindow(&second);
    QVERIFY(other != 0 && other != handle);
    QCOMPARE(Handles::window(other), &second);

    delete first;
    // A deleted widget's handle resolves to nullptr, other handles are unaffected, and an unknown
    // handle gives nullptr.
    QCOMPARE(Handles::window(handle), nullptr);
    QCOMPARE(Handles::window(other), &second);
    QCOMPARE(Handles::window(0xFFFFFFFFu), nullptr);

    // A new widget never gets the handle of a destroyed one.
    QWidget third;
    // Handles of destroyed widgets are not reused.
    QVERIFY(Handles::ofWindow(&third) != handle);
}

void TestPlatform::iconHandles()
{
    // A null icon maps to 0, and handle 0 or an unknown handle gives a null icon.
    QCOMPARE(Handles::ofIcon(QIcon()), quint32(0));
    QVERIFY(Handles::icon(0).isNull());
    QVERIFY(Handles::icon(0xFFFFFFF0u).isNull());

    const QIcon blue = solidIcon(Qt::blue);
    const QIcon red = solidIcon(Qt::red);
    const quint32 blueHandle = Handles::ofIcon(blue);
    const quint32 redHandle = Handles::ofIcon(red);
    QVERIFY(blueHandle != 0 && redHandle != 0 && blueHandle != redHandle);
    // A copy of an icon shares its cache key and gets the same handle as the original.
    QCOMPARE(Handles::ofIcon(QIcon(blue)), blueHandle);
    QCOMPARE(Handles::icon(blueHandle).cacheKey(), blue.cacheKey());
    QCOMPARE(Handles::icon(redHandle).cacheKey(), red.cacheKey());
}

// --- Twips and window placement --------------------------------------------------------------

void TestPlatform::twips_data()
{
    QTest::addColumn<double>("pixels");

    // The rows sit around half a pixel, at one inch, at a fractional width and below zero, which
    // std::lround rounds half away from zero, e.g. -2.6 to -3.
    QTest::newRow("zero") << 0.0;
    QTest::newRow("just under half a pixel") << 0.47;
    QTest::newRow("just over half a pixel") << 0.53;
    QTest::newRow("one inch") << 96.0;
    QTest::newRow("form width") << 412.4;
    QTest::newRow("negative") << -2.6;
}

void TestPlatform::twips()
{
    QFETCH(double, pixels);

    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // An inch is 1440 twips, so twips per pixel is 1440 over the logical DPI; at 96 DPI that is
    // 15.
    const double perPixelX = 1440.0 / screen->logicalDotsPerInchX();
    const double perPixelY = 1440.0 / screen->logicalDotsPerInchY();
    QCOMPARE(TwipsPerPixelX(), perPixelX);
    QCOMPARE(TwipsPerPixelY(), perPixelY);

    // The expected pixel value, e.g. 0.47 to 0, 0.53 to 1 and 412.4 to 412.
    const int expected = int(std::lround(pixels));
    QCOMPARE(TwipsToPixelsX(pixels * perPixelX), expected);
    QCOMPARE(TwipsToPixelsY(pixels * perPixelY), expected);
    // TwipsRect converts x and width with the X factor and y and height with the Y factor; a
    // 1440-twip width comes out as the DPI in pixels, e.g. 96 at 96 DPI.
    QCOMPARE(TwipsRect(pixels * perPixelX, 0, 1440, pixels * perPixelY),
        QRect(expected, 0, int(std::lround(1440 / perPixelX)), expected));
}

namespace {

// Centres the outer frame size, not the client size, on the screen's geometry; integer division
// drops odd half pixels.
QPoint centredTopLeft(const QWidget &window)
{
    const QRect screen = window.screen()->geometry();
    const QSize outer = window.frameGeometry().size();
    return {screen.x() + (screen.width() - outer.width()) / 2,
        screen.y() + (screen.height() - outer.height()) / 2};
}

} // namespace

void TestPlatform::centreOnScreen()
{
    QWidget window;
    // An odd height checks that the half pixel is dropped the same way as in the expected formula.
    window.resize(300, 201);
    CentreOnScreen(&window);
    // Before it is shown, the window's own size is the best guess.
    const QRect screen = window.screen()->geometry();
    // Before showing, the frame geometry is just the widget geometry, so the expected point uses
    // 300 by 201.
    QCOMPARE(window.frameGeometry().topLeft(),
        QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 201) / 2));

    // Once shown the platform adds its frame, and the window is centred by the outer size.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY because the frame and a position change can arrive after exposure; centring must leave
    // the client size unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().topLeft(), centredTopLeft(window), 1000);
    QCOMPARE(window.size(), QSize(300, 201));

    // A null window must be accepted without a crash.
    CentreOnScreen(nullptr);
}

void TestPlatform::centreOfShownWindowThenLeftAlone()
{
    QWidget window;
    window.resize(500, 400);
    // Starts at the screen's corner so that centring must move it.
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CentreOnScreen(&window);
    // A window that is already shown is centred at once.
    QCOMPARE(window.frameGeometry().topLeft(), centredTopLeft(window));

    // Once the frame is known the window is the user's again: a later move stays.
    runEventLoopFor(5);
    // A user move after centring must stay, so CentreOnScreen does not centre again on later frame
    // changes.
    window.move(10, 20);
    runEventLoopFor(5);
    QCOMPARE(window.pos(), QPoint(10, 20));
}

void TestPlatform::foregroundWindow()
{
    // Both windows are shown, second last, so activating first is a real change.
    QWidget first, second;
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    SetForegroundWindow(&first);
    // Activation arrives asynchronously, hence the retrying compare.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &first, 1000);
    SetForegroundWindow(&second);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &second, 1000);
    // A null window must be accepted without a crash.
    SetForegroundWindow(nullptr);
}

// --- Clipboard and launcher ------------------------------------------------------------------

void TestPlatform::clipboard()
{
    QtClipboard clipboard;
    clipboard.setText(QStringLiteral(u"12 days, 3 hours — ∞"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(u"12 days, 3 hours — ∞"));
    // Both clear and setting an empty text leave the clipboard text empty.
    clipboard.clear();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    clipboard.setText(QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestPlatform::launcherStartsWithoutShell()
{
    // touch is looked up on the PATH; without it the test cannot run.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        QSKIP("no touch program");
    // Shell syntax in an argument is taken literally: the file gets that very name.
    const QString name = QStringLiteral("a;b $(echo c) `d` *");
    QtLauncher launcher;
    // startProgram gets the program and an argument list; the file appears asynchronously because
    // the process runs on its own.
    QVERIFY(launcher.startProgram(touch, {m_home->filePath(name)}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_home->filePath(name)), 5000);
    // Exactly one file exists and it has the whole literal name, so nothing split, expanded or
    // globbed the argument.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files), QStringList {name});
}

void TestPlatform::launcherRefusesMissingProgram()
{
    QtLauncher launcher;
    // An empty program name and a path to a program that does not exist are both refused.
    QVERIFY(!launcher.startProgram(QString(), {}));
    QVERIFY(!launcher.startProgram(m_home->filePath(QStringLiteral("no-such-program")), {}));
    // A command line is not split by a shell: the whole text is one (missing) program name.
    QVERIFY(!launcher.startProgram(
        QStringLiteral("touch ") + m_home->filePath(QStringLiteral("x")), {}));
    // Nothing ran, so the file named in the would-be command line was not created.
    QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral("x"))));
    // An empty or blank document name is refused.
    QVERIFY(!launcher.openDocument(QString()));
    QVERIFY(!launcher.openDocument(QStringLiteral("   ")));
}

void TestPlatform::documentUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    // An absolute path becomes a file URL; text that already has a scheme comes back unchanged.
    QTest::newRow("absolute path")
        << QStringLiteral("/tmp/count down.kst") << QStringLiteral("file:///tmp/count down.kst");
    QTest::newRow("mail link") << QStringLiteral("mailto:someone@example.org")
                               << QStringLiteral("mailto:someone@example.org");
    QTest::newRow("web page") << QStringLiteral("https://example.org/kestrova/")
                              << QStringLiteral("https://example.org/kestrova/");
    QTest::newRow("file URL") << QStringLiteral("file:///tmp/a.txt")
                              << QStringLiteral("file:///tmp/a.txt");
}

void TestPlatform::documentUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    // Qualified because this test method has the same name and would otherwise hide the function;
    // the relative name below resolves against the working folder set in init.
    QCOMPARE(kestrova::documentUrl(text).toString(), url);

    // A relative name is a file in the working folder.
    QCOMPARE(kestrova::documentUrl(QStringLiteral("countdown.kst")),
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("countdown.kst"))));
}

// QTEST_MAIN builds the application object and runs every private slot of TestPlatform as a test.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
