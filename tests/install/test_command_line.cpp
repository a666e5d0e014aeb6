/*
 * Tests HandleCommandLine as a function of an argument list, two text streams and a script-runner
 * callback, without starting a process. Most cases go through run(), which gathers stdout, stderr
 * and every ScriptRequest handed to the runner into one Outcome, then compare its optional exit
 * code. An engaged code is the status to exit with; nullopt means the program goes on to build its
 * window. Each slot ending in _data fills the table that QtTest runs its namesake once per row
 * with. LimitedDevice gives an output that fills up, so version or help text that cannot be
 * written turns into exit code 1.
 */
#include "Version.h"
#include "app/CommandLine.h"

#include <QIODevice>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <optional>

using kestrova::HandleCommandLine;
using kestrova::ScriptRequest;

// Registers ScriptRequest so that it can be a QTest column type, as addColumn<ScriptRequest> and
// QFETCH in scriptRequests need.
Q_DECLARE_METATYPE(ScriptRequest)

// Runs without an application object (QTEST_APPLESS_MAIN) and without a display, as the
// program's main() does before it builds its windows.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Every row of a _data table is a separate run of the slot of the same name without the
    // suffix; helpNamesTheProgramAndItsOptions has no table and runs once.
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

// Everything one HandleCommandLine call leaves behind, so a test checks status, both streams and
// the runner's calls together.
struct Outcome
{
    // nullopt when the program would go on to start; otherwise 0 for an answer, 1 for a rejection
    // or failed output, or whatever the runner returned.
    std::optional<int> exitCode;
    QString out;
    QString err;
    /// What --remaining or --watch were handed over as, one entry per call.
    QList<ScriptRequest> requests;
};

// The script runner answers with this status, so that a test sees it come back.
constexpr int RunnerStatus = 42;

// The runner lambda records each request and answers runnerStatus, which HandleCommandLine must
// pass on as the exit code for --remaining and --watch.
Outcome run(const QStringList &arguments, int runnerStatus = RunnerStatus)
{
    Outcome outcome;
    // Both streams write into the Outcome's own strings, so whatever the command line prints ends
    // up in the returned value.
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    // RunnerStatus is 42 by default, distinct from the command line's own 0 and 1, so a status
    // that was passed through is told apart from one it made up.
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
    // Opens itself write-only at once, so a QTextStream can write to it with no further setup; a
    // capacity of 0 refuses the very first write.
    explicit LimitedDevice(qint64 capacity)
        : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly);
    }

    // Bytes accepted so far; their count is what is measured against the capacity.
    QByteArray written;

protected:
    // Reading is not supported; -1 is QIODevice's error return.
    qint64 readData(char *, qint64) override { return -1; }
    // Takes as much of each write as still fits and reports the short count, then -1 once full.
    // Example: capacity 10 and a 20-byte write takes 10 bytes and returns 10; the next write finds
    // room 0 and fails.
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
QStringList args(const char *line)
{
    // SkipEmptyParts makes args("") an empty list, which the "empty list" row relies on, and drops
    // the empty words doubled blanks would give.
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Rows whose first stdout line must be the version line, built from kestrova::version::Text, or
// the usage line. They show that help wins over version in either order, that Qt's own options
// with or without '=' are passed over, and that --remaining or --watch beside help or version runs
// no script.
void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    const QString version = QStringLiteral("Kestrova ") + QLatin1String(kestrova::version::Text);
    const QString usage = QStringLiteral("Usage: kestrova [options]");
    QTest::newRow("--version") << args("kestrova --version") << version;
    QTest::newRow("-v") << args("kestrova -v") << version;
    QTest::newRow("--help") << args("kestrova --help") << usage;
    QTest::newRow("-h") << args("kestrova -h") << usage;
    QTest::newRow("help wins over version") << args("kestrova --version --help") << usage;
    QTest::newRow("Qt's own option beside --version")
        << args("kestrova -platform offscreen --version") << version;
    QTest::newRow("Qt's own option with = beside -h") << args("kestrova -style=fusion -h") << usage;
    QTest::newRow("--help beside --remaining") << args("kestrova --remaining --help") << usage;
    QTest::newRow("--version beside --watch --json")
        << args("kestrova --watch --json --version") << version;
}

// An answer is exit code 0, no runner call, an empty stderr and output that ends in a newline.
void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(0));
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out.section(u'\n', 0, 0), firstLine);
    QVERIFY(outcome.out.endsWith(u'\n'));
    QCOMPARE(outcome.err, QString());
}

// Rows cover unknown options, values where none is taken, stray arguments, --form values other
// than the single digits 1 to 4 (so "01" and an empty value fail too), a missing value, both modes
// at once and script options given without a mode. A bad --form after a good one still rejects, so
// each --form is checked, not only the last.
void TestCommandLine::rejects_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown long option")
        << args("kestrova --bogus") << QStringLiteral("Unknown option 'bogus'.");
    QTest::newRow("unknown short option")
        << args("kestrova -x") << QStringLiteral("Unknown option 'x'.");
    QTest::newRow("value given to --version")
        << args("kestrova --version=2") << QStringLiteral("Unexpected value after '--version'.");
    QTest::newRow("unknown option after a good one")
        << args("kestrova --help --bogus") << QStringLiteral("Unknown option 'bogus'.");
    QTest::newRow("an argument where none is taken")
        << args("kestrova 2030-01-01") << QStringLiteral("Unexpected argument '2030-01-01'.");
    QTest::newRow("--form 5") << args("kestrova --remaining --form 5")
                              << QStringLiteral("Bad value '5' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form 0") << args("kestrova --watch --form=0")
                              << QStringLiteral("Bad value '0' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form with a word")
        << args("kestrova --remaining --form seconds")
        << QStringLiteral("Bad value 'seconds' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form 01") << args("kestrova --remaining --form 01")
                               << QStringLiteral("Bad value '01' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form empty") << args("kestrova --remaining --form=")
                                  << QStringLiteral("Bad value '' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("a bad --form behind a good one")
        << args("kestrova --remaining --form 2 --form 9")
        << QStringLiteral("Bad value '9' for --form: give 1, 2, 3 or 4.");
    QTest::newRow("--form without its value")
        << args("kestrova --remaining --form") << QStringLiteral("Missing value after '--form'.");
    QTest::newRow("--remaining and --watch") << args(
        "kestrova --remaining --watch") << QStringLiteral("Give --remaining or --watch, not both.");
    QTest::newRow("--json alone") << args("kestrova --json")
                                  << QStringLiteral(
                                         "The option '--json' goes with --remaining or --watch.");
    QTest::newRow("--form alone") << args("kestrova --form 2")
                                  << QStringLiteral(
                                         "The option '--form' goes with --remaining or --watch.");
    QTest::newRow("a value given to --remaining") << args(
        "kestrova --remaining=yes") << QStringLiteral("Unexpected value after '--remaining'.");
    QTest::newRow("an argument after --watch")
        << args("kestrova --watch 10") << QStringLiteral("Unexpected argument '10'.");
}

// Every rejection exits 1 with an empty stdout and exactly two stderr lines: the program-named
// error, then the pointer to --help.
void TestCommandLine::rejects()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(1));
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err,
        QStringLiteral("kestrova: ") + error
            + QStringLiteral("\nTry 'kestrova --help' for more information.\n"));
}

// Rows that leave the command line nothing to do: no arguments, not even a program name, a full
// path as the program name, and Qt's own options, including -session with its value and -reverse.
void TestCommandLine::startsWithout_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << args("kestrova");
    QTest::newRow("full path, no arguments") << args("/usr/bin/kestrova");
    QTest::newRow("empty list") << args("");
    QTest::newRow("-platform with its value") << args("kestrova -platform xcb");
    QTest::newRow("--style=") << args("kestrova --style=fusion");
    QTest::newRow("-session from a session manager") << args("kestrova -session 10abc -reverse");
}

// nullopt and silent streams together are what lets main() go on to build its windows.
void TestCommandLine::startsWithout()
{
    QFETCH(QStringList, arguments);

    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, std::nullopt);
    QCOMPARE(outcome.requests.size(), 0);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.err, QString());
}

// The usage line names the program as kestrova even though the argument list starts with a full
// path. The help must also leave out "<executable_name>" and any help-all option.
void TestCommandLine::helpNamesTheProgramAndItsOptions()
{
    const Outcome outcome = run(args("/opt/bin/kestrova --help"));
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

// Each row gives the expected request: mode, form (0 when no --form is given) and whether --json
// was given. Option order does not matter, --form=3 and --form 3 are read alike, a repeated --form
// keeps the last value, and Qt's own options beside them are passed over.
void TestCommandLine::scriptRequests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ScriptRequest>("expected");

    using Mode = ScriptRequest::Mode;
    QTest::newRow("--remaining") << args("kestrova --remaining")
                                 << ScriptRequest {Mode::Remaining, 0, false};
    QTest::newRow("--remaining --json")
        << args("kestrova --remaining --json") << ScriptRequest {Mode::Remaining, 0, true};
    QTest::newRow("--json before --remaining")
        << args("kestrova --json --remaining") << ScriptRequest {Mode::Remaining, 0, true};
    QTest::newRow("--remaining --form 1")
        << args("kestrova --remaining --form 1") << ScriptRequest {Mode::Remaining, 1, false};
    QTest::newRow("--form=3 --remaining")
        << args("kestrova --form=3 --remaining") << ScriptRequest {Mode::Remaining, 3, false};
    QTest::newRow("--watch") << args("kestrova --watch") << ScriptRequest {Mode::Watch, 0, false};
    QTest::newRow("--watch --form 4 --json")
        << args("kestrova --watch --form 4 --json") << ScriptRequest {Mode::Watch, 4, true};
    QTest::newRow("the last --form counts")
        << args("kestrova --watch --form 1 --form 2") << ScriptRequest {Mode::Watch, 2, false};
    QTest::newRow("beside Qt's own option")
        << args("kestrova -platform offscreen --remaining --form 2")
        << ScriptRequest {Mode::Remaining, 2, false};
    QTest::newRow("from a full path")
        << args("/usr/local/bin/kestrova --watch --json") << ScriptRequest {Mode::Watch, 0, true};
}

// Exactly one runner call per run, with mode, form and json compared field by field; the mode is
// compared through int.
void TestCommandLine::scriptRequests()
{
    QFETCH(QStringList, arguments);
    QFETCH(ScriptRequest, expected);

    const Outcome outcome = run(arguments);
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

// The statuses include 0 and 1, which are also the command line's own codes, so they must be
// passed through unchanged.
void TestCommandLine::scriptRunnersStatusIsTheProgramsStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    QTest::newRow("remaining, 0") << args("kestrova --remaining") << 0;
    QTest::newRow("remaining, 1") << args("kestrova --remaining --json") << 1;
    QTest::newRow("watch, 0") << args("kestrova --watch") << 0;
    QTest::newRow("watch, 3") << args("kestrova --watch --form 3") << 3;
}

void TestCommandLine::scriptRunnersStatusIsTheProgramsStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);

    // 0 in particular must come back as an exit code, not as "start the window".
    const Outcome outcome = run(arguments, status);
    QCOMPARE(outcome.requests.size(), 1);
    QCOMPARE(outcome.exitCode, std::optional<int>(status));
}

// Capacities of 0, 10 and 30 bytes cut the output short, and so does one byte less than the full
// help; 4096 bytes for the version, or exactly the help's size, let it through. The help's size is
// measured once through run() and counted in UTF-8 bytes, as the device counts bytes.
void TestCommandLine::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("--version, nothing fits") << args("kestrova --version") << qint64(0) << 1;
    QTest::newRow("-v, cut short inside the number") << args("kestrova -v") << qint64(10) << 1;
    QTest::newRow("--help, nothing fits") << args("kestrova --help") << qint64(0) << 1;
    QTest::newRow("-h, cut short after the usage line") << args("kestrova -h") << qint64(30) << 1;
    QTest::newRow("--help one byte short")
        << args("kestrova --help") << qint64(run(args("kestrova --help")).out.toUtf8().size() - 1)
        << 1;
    QTest::newRow("--version with room to spare")
        << args("kestrova --version") << qint64(4096) << 0;
    QTest::newRow("--help exactly fitting")
        << args("kestrova --help") << qint64(run(args("kestrova --help")).out.toUtf8().size()) << 0;
}

// The status is compared right after the call, so HandleCommandLine itself must notice that the
// write failed and return 1 for it.
void TestCommandLine::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, capacity);
    QFETCH(int, exitCode);

    LimitedDevice device(capacity);
    QString errors;
    QTextStream out(&device);
    QTextStream err(&errors);
    // Help and version never reach the script runner; one that is called fails the test.
    bool ranScript = false;
    const auto status = HandleCommandLine(arguments, out, err, [&](const ScriptRequest &) {
        ranScript = true;
        return RunnerStatus;
    });
    QVERIFY(!ranScript);
    QCOMPARE(status, std::optional<int>(exitCode));
    if (exitCode == 0) {
        // Written in full, the device holds exactly what run() captures in a string for the same
        // arguments.
        QCOMPARE(QString::fromUtf8(device.written), run(arguments).out);
        QCOMPARE(errors, QString());
    } else {
        // A failed write is reported as this single line on stderr, whatever was being printed.
        QCOMPARE(errors, QStringLiteral("kestrova: could not write the output.\n"));
    }
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
