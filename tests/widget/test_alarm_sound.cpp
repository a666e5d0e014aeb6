// The alarm sound through a private sound server with a null sink: stopping it while it plays
// ends its thread at once, so that no thread is left inside the sound library when the program
// ends.

#include "platform/CanberraAlarmSound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrova;

namespace {

/// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

/// Whether a library whose file name holds `part` is loaded in this process.
bool libraryLoaded(const char *part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

} // namespace

class TestAlarmSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void theSoundLibraryLoadsAtTheFirstAlarm();
    void stopEndsThePlayingThread_data();
    void stopEndsThePlayingThread();

private:
    /// Streams the sound server plays now.
    int playingStreams();

    QTemporaryDir m_runtime;
    QProcess m_server;
};

void TestAlarmSound::initTestCase()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString control = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (server.isEmpty() || control.isEmpty())
        QSKIP("needs pulseaudio and pactl (scripts/install-deps.sh, group test)");
    QVERIFY(m_runtime.isValid());
    // The library and pactl find the server in this process's runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("PULSE_RUNTIME_PATH", QFile::encodeName(m_runtime.filePath(QStringLiteral("pulse"))));
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(server,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--load=module-native-protocol-unix"),
            QStringLiteral("--load=module-null-sink sink_name=test")});
    QVERIFY(m_server.waitForStarted());
    const auto serverAnswers
        = [control] { return QProcess::execute(control, {QStringLiteral("info")}) == 0; };
    QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(), 10000);
    QCOMPARE(
        QProcess::execute(control, {QStringLiteral("set-default-sink"), QStringLiteral("test")}),
        0);
}

void TestAlarmSound::cleanupTestCase()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
    }
}

int TestAlarmSound::playingStreams()
{
    QProcess control;
    control.start(QStringLiteral("pactl"),
        {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!control.waitForFinished(5000))
        return -1;
    return int(control.readAllStandardOutput().count('\n'));
}

void TestAlarmSound::theSoundLibraryLoadsAtTheFirstAlarm()
{
    // Most runs never sound an alarm: the library and ALSA cost them nothing.
    QVERIFY(!libraryLoaded("/libcanberra.so"));
    QVERIFY(!libraryLoaded("/libasound.so"));
    CanberraAlarmSound sound;
    QVERIFY(!libraryLoaded("/libcanberra.so"));
    sound.play();
    QTRY_COMPARE_WITH_TIMEOUT(playingStreams(), 1, 10000);
    QVERIFY(libraryLoaded("/libcanberra.so"));
    QVERIFY(sound.stop());
    QTRY_COMPARE_WITH_TIMEOUT(playingStreams(), 0, 2000);
}

void TestAlarmSound::stopEndsThePlayingThread_data()
{
    QTest::addColumn<bool>("destroy");

    QTest::newRow("the program ends: the object goes") << true;
    QTest::newRow("stop() called, the object kept") << false;
}

void TestAlarmSound::stopEndsThePlayingThread()
{
    QFETCH(bool, destroy);

    QCOMPARE(playingStreams(), 0);
    const int before = threadCount();
    auto sound = std::make_unique<CanberraAlarmSound>();
    sound->play();
    // The sound lasts several seconds: it is still playing when the program ends.
    QTRY_COMPARE_WITH_TIMEOUT(playingStreams(), 1, 10000);
    QVERIFY(threadCount() > before);

    QElapsedTimer stopping;
    stopping.start();
    if (destroy)
        sound.reset();
    else
        QVERIFY(sound->stop());
    const qint64 tookMs = stopping.elapsed();

    // Right away, not when the sound would have ended: no thread of the sound is left (given
    // the moment the system takes to let an ended thread go).
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), before, 500);
    QVERIFY2(tookMs < CanberraAlarmSound::StopWaitMs, qPrintable(QString::number(tookMs)));
    // Stopped, not played to its end six seconds after it began.
    QTRY_COMPARE_WITH_TIMEOUT(playingStreams(), 0, 2000);
    // After stop() the program is ending: no new sound starts.
    if (sound) {
        sound->play();
        QCOMPARE(threadCount(), before);
    }
}

QTEST_GUILESS_MAIN(TestAlarmSound)
#include "test_alarm_sound.moc"
