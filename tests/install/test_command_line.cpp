#include "Version.h"
#include "app/CommandLine.h"

#include <QIODevice>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <optional>

using kestrova::HandleCommandLine;
using kestrova::ScriptRequest;

Q_DECLARE_METATYPE(ScriptRequest)

// Runs without an application object (QTEST_APPLESS_MAIN) and without a display, as the
// program's main() does before it builds its windows.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void rejects_data();
    void rejects();
    void startsWithout_data();
    void startsWithout();
    void helpNamesTheProgramAndItsOptions();
    void scriptRequests_data();
    void scriptRequests();
    void scriptRunnersStatusIsTheProgramsStatus_data();
    void scriptRunnersStatusIsTheProgramsStatus();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
};

namespace {

struct Outcome
{
    std::optional<int> exitCode;
    QString out;
    QString err;
    /// What --remaining or --watch were handed over as, one entry per call.
    QList<ScriptRequest> requests;
};

// The script runner answers with this status, so that a test sees it come back.
constexpr int RunnerStatus = 42;

Outcome Run(const QStringList &arguments, int runnerStatus = RunnerStatus)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = HandleCommandLine(arguments, out, err, [&](const ScriptRequest &request) {
        outcome.requests << request;
        return runnerStatus;
    });
    return outcome;
}

// An output that takes `capacity` bytes and then refuses every write, as a full disk does.
class LimitedDevice final : public QIODevice
{
public:
    explicit LimitedDevice(qint64 capacity)
        : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly);
    }

    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 room = m_capacity - written.size();
        if (room <= 0)
            return -1;
        const qint64 taken = std::min(room, length);
        written.append(data, taken);
        return taken;
    }

private:
    qint64 m_capacity;
};

// The words of one command line, split at blanks.
QStringList Args(const char *line)
{
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    const QString version = QStringLiteral("Kestrova ") + QLatin1String(kestrova::version::Text);
    const QString usage = QStringLiteral("Usage: kestrova [options]");
    QTest::newRow("--version") << Args("kestrova --version") << version;
    QTest::newRow("-v") << Args("kestrova -v") << version;
    QTest::newRow("--help") << Args("kestrova --help") << usage;
    QTest::newRow("-h") << Args("kestrova -h") << usage;
    QTest::newRow("help wins over version") << Args("kestrova --version --help") << usage;
    QTest::newRow("Qt's own option beside --version")
        << Args("kestrova -platform offscreen --version") << version;
    QTest::newRow("Qt's own option with = beside -h") << Args("kestrova -style=fusion -h") << usage;
    QTest::newRow("--help beside --remaining") << Args("kestrova --remaining --help") << usage;
    QTest::newRow("--version beside --watch --json")
        << Args("kestrova --watch --json --version") << version;
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(0));
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out.section(u'\n', 0, 0), firstLine);
    QVERIFY(outcome.out.endsWith(u'\n'));
    QCOMPARE(outcome.err, QString());
}

void TestCommandLine::rejects_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown long option")
        << Args("kestrova --bogus") << QStringLiteral("Unknown option 'bogus'.");
    QTest::newRow("unknown short option")
        << Args("kestrova -x") << QStringLiteral("Unknown option 'x'.");
    QTest::newRow("value given to --version")
        << Args("kestrova --version=2") << QStringLiteral("Unexpected value after '--version'.");
    QTest::newRow("unknown option after a good one")
        << Args("kestrova --help --bogus") << QStringLiteral("Unknown option 'bogus'.");
    QTest::newRow("an argument where none is taken")
        << Args("kestrova 2030-01-01") << QStringLiteral("Unexpected argument '2030-01-01'.");
    QTest::newRow("--form 5")
        << Args("kestrova --remaining --form 5")
        << QStringLiteral("Bad value '5' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form 0")
        << Args("kestrova --watch --form=0")
        << QStringLiteral("Bad value '0' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form with a word")
        << Args("kestrova --remaining --form seconds")
        << QStringLiteral("Bad value 'seconds' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form 01")
        << Args("kestrova --remaining --form 01")
        << QStringLiteral("Bad value '01' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form empty")
        << Args("kestrova --remaining --form=")
        << QStringLiteral("Bad value '' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("a bad --form behind a good one")
        << Args("kestrova --remaining --form 2 --form 9")
        << QStringLiteral("Bad value '9' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form without its value")
        << Args("kestrova --remaining --form") << QStringLiteral("Missing value after '--form'.");
    QTest::newRow("--remaining and --watch")
        << Args("kestrova --remaining --watch")
        << QStringLiteral("Give --remaining or --watch, not both.");
    QTest::newRow("--json alone")
        << Args("kestrova --json")
        << QStringLiteral("The option '--json' goes with --remaining or --watch.");
    QTest::newRow("--form alone")
        << Args("kestrova --form 2")
        << QStringLiteral("The option '--form' goes with --remaining or --watch.");
    QTest::newRow("a value given to --remaining")
        << Args("kestrova --remaining=yes")
        << QStringLiteral("Unexpected value after '--remaining'.");
    QTest::newRow("an argument after --watch")
        << Args("kestrova --watch 10") << QStringLiteral("Unexpected argument '10'.");
}

void TestCommandLine::rejects()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(1));
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err,
        QStringLiteral("kestrova: ") + error
            + QStringLiteral("\nTry 'kestrova --help' for more information.\n"));
}

void TestCommandLine::startsWithout_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << Args("kestrova");
    QTest::newRow("full path, no arguments") << Args("/usr/bin/kestrova");
    QTest::newRow("empty list") << Args("");
    QTest::newRow("-platform with its value") << Args("kestrova -platform xcb");
    QTest::newRow("--style=") << Args("kestrova --style=fusion");
    QTest::newRow("-session from a session manager") << Args("kestrova -session 10abc -reverse");
}

void TestCommandLine::startsWithout()
{
    QFETCH(QStringList, arguments);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.exitCode, std::nullopt);
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err, QString());
}

void TestCommandLine::helpNamesTheProgramAndItsOptions()
{
    const Outcome outcome = Run(Args("/opt/bin/kestrova --help"));
    QCOMPARE(outcome.exitCode, std::optional<int>(0));
    const QStringList lines = outcome.out.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("Usage: kestrova [options]"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Counts down")), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains(QStringLiteral("-h, --help")), qPrintable(outcome.out));
    QVERIFY2(outcome.out.contains(QStringLiteral("-v, --version")), qPrintable(outcome.out));
    QVERIFY2(!outcome.out.contains(QStringLiteral("<executable_name>")), qPrintable(outcome.out));
    QVERIFY2(!outcome.out.contains(QStringLiteral("help-all")), qPrintable(outcome.out));
    for (const char *option : {"--remaining", "--watch", "--form <1|2|3|4>", "--json"})
        QVERIFY2(outcome.out.contains(QLatin1StringView(option)), option);
    // How a script tells the alarm from the time, wherever the lines break.
    const QString words = outcome.out.simplified();
    QVERIFY2(words.contains(QStringLiteral("\"alarm_due\" is true")), qPrintable(outcome.out));
    QVERIFY2(words.contains(QStringLiteral("\"class\" is \"alarm\"")), qPrintable(outcome.out));
    // Written for an 80-column terminal, as the options' own lines are.
    for (const QString &line : lines)
        QVERIFY2(line.size() < 80, qPrintable(line));
}

void TestCommandLine::scriptRequests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ScriptRequest>("expected");

    using Mode = ScriptRequest::Mode;
    QTest::newRow("--remaining") << Args("kestrova --remaining") << ScriptRequest {Mode::Remaining, 0, false};
    QTest::newRow("--remaining --json")
        << Args("kestrova --remaining --json") << ScriptRequest {Mode::Remaining, 0, true};
    QTest::newRow("--json before --remaining")
        << Args("kestrova --json --remaining") << ScriptRequest {Mode::Remaining, 0, true};
    QTest::newRow("--remaining --form 1")
        << Args("kestrova --remaining --form 1") << ScriptRequest {Mode::Remaining, 1, false};
    QTest::newRow("--form=3 --remaining")
        << Args("kestrova --form=3 --remaining") << ScriptRequest {Mode::Remaining, 3, false};
    QTest::newRow("--watch") << Args("kestrova --watch") << ScriptRequest {Mode::Watch, 0, false};
    QTest::newRow("--watch --form 4 --json")
        << Args("kestrova --watch --form 4 --json") << ScriptRequest {Mode::Watch, 4, true};
    QTest::newRow("the last --form counts")
        << Args("kestrova --watch --form 1 --form 2") << ScriptRequest {Mode::Watch, 2, false};
    QTest::newRow("beside Qt's own option")
        << Args("kestrova -platform offscreen --remaining --form 2")
        << ScriptRequest {Mode::Remaining, 2, false};
    QTest::newRow("from a full path")
        << Args("/usr/local/bin/kestrova --watch --json") << ScriptRequest {Mode::Watch, 0, true};
}

void TestCommandLine::scriptRequests()
{
    QFETCH(QStringList, arguments);
    QFETCH(ScriptRequest, expected);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.requests.size(), 1);
    const ScriptRequest &request = outcome.requests.constFirst();
    QCOMPARE(int(request.mode), int(expected.mode));
    QCOMPARE(request.form, expected.form);
    QCOMPARE(request.json, expected.json);
    QCOMPARE(outcome.exitCode, std::optional<int>(RunnerStatus));
    // The runner writes the countdown itself; the command line adds nothing.
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err, QString());
}

void TestCommandLine::scriptRunnersStatusIsTheProgramsStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    QTest::newRow("remaining, 0") << Args("kestrova --remaining") << 0;
    QTest::newRow("remaining, 1") << Args("kestrova --remaining --json") << 1;
    QTest::newRow("watch, 0") << Args("kestrova --watch") << 0;
    QTest::newRow("watch, 3") << Args("kestrova --watch --form 3") << 3;
}

void TestCommandLine::scriptRunnersStatusIsTheProgramsStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);

    // 0 in particular must come back as an exit code, not as "start the window".
    const Outcome outcome = Run(arguments, status);
    QCOMPARE(outcome.requests.size(), 1);
    QCOMPARE(outcome.exitCode, std::optional<int>(status));
}

void TestCommandLine::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("--version, nothing fits") << Args("kestrova --version") << qint64(0) << 1;
    QTest::newRow("-v, cut short inside the number") << Args("kestrova -v") << qint64(10) << 1;
    QTest::newRow("--help, nothing fits") << Args("kestrova --help") << qint64(0) << 1;
    QTest::newRow("-h, cut short after the usage line") << Args("kestrova -h") << qint64(30) << 1;
    QTest::newRow("--help one byte short")
        << Args("kestrova --help") << qint64(Run(Args("kestrova --help")).out.toUtf8().size() - 1)
        << 1;
    QTest::newRow("--version with room to spare") << Args("kestrova --version") << qint64(4096) << 0;
    QTest::newRow("--help exactly fitting")
        << Args("kestrova --help") << qint64(Run(Args("kestrova --help")).out.toUtf8().size())
        << 0;
}

void TestCommandLine::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, capacity);
    QFETCH(int, exitCode);

    LimitedDevice device(capacity);
    QString errors;
    QTextStream out(&device);
    QTextStream err(&errors);
    QCOMPARE(HandleCommandLine(arguments, out, err), std::optional<int>(exitCode));
    if (exitCode == 0) {
        QCOMPARE(QString::fromUtf8(device.written), Run(arguments).out);
        QCOMPARE(errors, QString());
    } else {
        QCOMPARE(errors, QStringLiteral("kestrova: could not write the output.\n"));
    }
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
