#include "Version.h"
#include "app/CommandLine.h"

#include <QIODevice>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <optional>

using kestrova::HandleCommandLine;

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
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
};

namespace {

struct Outcome
{
    std::optional<int> exitCode;
    QString out;
    QString err;
};

Outcome Run(const QStringList &arguments)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = HandleCommandLine(arguments, out, err);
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
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(0));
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
}

void TestCommandLine::rejects()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.exitCode, std::optional<int>(1));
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
