// kestrova-cli: the timers for scripts and status bars, without a window. It links QtCore and
// QtDBus only; the bus is opened only by the commands that change a timer.

#include "app/ControlTool.h"
#include "app/ScriptModes.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"
#include "platform/QSettingsBacking.h"

#include "Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using kestrova::ControlCommand;

/// Registered before the bus module is loaded: see runChange.
struct TypeRegistryFirst
{
};

int written(QTextStream &out, QTextStream &err, const QString &program)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return 0;
    err << program << ": could not write the output.\n";
    err.flush();
    return kestrova::ToolRefused;
}

/// The store to read or write; nullopt after saying why it cannot be read.
bool storeReadable(const QString &path, QTextStream &err, const QString &program)
{
    const kestrova::SystemClock clock;
    if (const auto problem = kestrova::StoreSource(path, clock).problem()) {
        err << program << ": cannot read the settings store " << path << ": " << *problem << '\n';
        err.flush();
        return false;
    }
    return true;
}

/// The folder kestrova-cli runs from.
QString programFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    return QFileInfo(QString::fromLocal8Bit(path, length)).path();
}

/// The running copy on the session bus, through the bus module; nullptr when none runs.
/// `problem` says why the module could not be loaded.
std::unique_ptr<kestrova::TimerTarget> runningCopy(QString &problem)
{
    const QString folder = programFolder();
    // Beside the program in the build tree; in the library folder once installed.
    const QStringList candidates {folder + QStringLiteral("/" KESTROVA_CLI_BUS_MODULE),
        folder + QStringLiteral("/" KESTROVA_CLI_BUS_MODULE_INSTALLED)};
    for (const QString &candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        // Kept loaded to the end: the client's code lives in it.
        void *module = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            problem = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        using Factory = kestrova::TimerTarget *(*)();
        const auto factory = reinterpret_cast<Factory>(dlsym(module, "kestrova_cli_running_copy"));
        if (!factory) {
            problem = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        return std::unique_ptr<kestrova::TimerTarget>(factory());
    }
    problem = QStringLiteral("%1 is missing").arg(candidates.constLast());
    return nullptr;
}

int runChange(const ControlCommand &command, int argc, char *argv[], QTextStream &out,
    QTextStream &err, const QString &program)
{
    const QString path = kestrova::QSettingsBacking::userStorePath();
    if (command.kind != ControlCommand::Kind::Reset && !storeReadable(path, err, program))
        return kestrova::ToolRefused;
    kestrova::QSettingsBacking backing(path);
    kestrova::SettingsStore store(backing);
    kestrova::SystemClock clock;
    kestrova::StoreTarget offline(store, clock);

    // The bus wants an application object; where there is no bus the connection fails at
    // once and the store is written instead.
    QCoreApplication app(argc, argv);
    // QtDBus reads the bus on a thread of its own, stopped only by its static teardown at
    // exit; a message still arriving then is turned into values of types that QtCore's type
    // registry knows. Statics are torn down in the reverse order of their making, so the
    // registry made here, before the module starts that thread, outlives it; made by QtDBus
    // after the thread, it went first and Qt wrote "Trying to construct an instance of an
    // invalid type" on stderr after the tool's own message.
    qRegisterMetaType<TypeRegistryFirst>();
    QString problem;
    const auto copy = runningCopy(problem);
    // Without the module this tool cannot tell whether a copy runs, and writing the store
    // under a running copy would leave its window counting the old timer.
    if (!problem.isEmpty()) {
        err << program << ": cannot reach the session bus: " << problem << '\n';
        err.flush();
        return kestrova::ToolRefused;
    }
    return kestrova::RunChange(command, copy.get(), offline, out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = kestrova::CommandLineArguments(argc, argv);
    const QString program = arguments.isEmpty() || arguments.constFirst().isEmpty()
        ? QStringLiteral("kestrova-cli")
        : QFileInfo(arguments.constFirst()).fileName();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto command = kestrova::ParseControlCommand(arguments, err);
    if (!command)
        return kestrova::ToolUsageError;

    using Kind = ControlCommand::Kind;
    switch (command->kind) {
    case Kind::Help:
        out << kestrova::ControlHelpText(program);
        return written(out, err, program);
    case Kind::Version:
        out << "kestrova-cli " << QLatin1String(kestrova::version::Text) << '\n';
        return written(out, err, program);
    case Kind::Remaining:
    case Kind::Watch:
        return kestrova::RunScriptMode(command->script);
    case Kind::List: {
        const QString path = kestrova::QSettingsBacking::userStorePath();
        if (!storeReadable(path, err, program))
            return kestrova::ToolRefused;
        kestrova::QSettingsBacking backing(path);
        return kestrova::RunList(*command, kestrova::SettingsStore(backing), out);
    }
    case Kind::Set:
    case Kind::Select:
    case Kind::Reset:
    case Kind::Snooze:
        break;
    }
    return runChange(*command, argc, argv, out, err, program);
}
