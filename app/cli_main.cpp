// kestrova-cli: the timers for scripts and status bars, without a window. It links QtCore and
// QtDBus only; the bus is opened only by the commands that change a timer.

#include "app/ControlTool.h"
#include "app/ScriptModes.h"
#include "core/RemainingTime.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"
#include "platform/QSettingsBacking.h"
#include "platform/Translations.h"

#include "Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>

#include <dlfcn.h>
#include <unistd.h>

namespace {

/// Registered before the bus module is loaded: see ProgramHost::change.
struct TypeRegistryFirst
{
};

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
    problem = QCoreApplication::translate("kestrova::CommandLine", "%1 is missing")
                  .arg(candidates.constLast());
    return nullptr;
}

/// The user's store, the session bus and the script modes.
class ProgramHost final : public kestrova::ToolHost
{
public:
    ProgramHost(int &argc, char **argv)
        : m_argc(argc)
        , m_argv(argv)
    { }

    int runScript(const kestrova::ScriptRequest &request) override
    {
        return kestrova::RunScriptMode(request);
    }

    const kestrova::Clock &clock() const override { return m_clock; }

    const kestrova::SettingsStore *store(kestrova::ToolOutput &output) override
    {
        return readable(output) ? &opened() : nullptr;
    }

    int change(const kestrova::TimerTarget::Ask &ask, bool writesStore,
        kestrova::ToolOutput &output) override
    {
        if (writesStore && !readable(output))
            return kestrova::ToolRefused;
        kestrova::StoreTarget offline(opened(), m_clock);

        // The bus wants an application object (main made one already where a translation
        // speaks); where there is no bus the connection fails at once and the store is written
        // instead.
        std::optional<QCoreApplication> app;
        if (!QCoreApplication::instance())
            app.emplace(m_argc, m_argv);
        // QtDBus reads the bus on a thread of its own, stopped only by its static teardown at
        // exit; a message still arriving then is turned into values of types that QtCore's
        // type registry knows. Statics are torn down in the reverse order of their making, so
        // the registry made here, before the module starts that thread, outlives it; made by
        // QtDBus after the thread, it went first and Qt wrote "Trying to construct an instance
        // of an invalid type" on stderr after the tool's own message.
        qRegisterMetaType<TypeRegistryFirst>();
        QString problem;
        const auto copy = runningCopy(problem);
        // Without the module this tool cannot tell whether a copy runs, and writing the store
        // under a running copy would leave its window counting the old timer.
        if (!problem.isEmpty())
            return output.fail(QCoreApplication::translate(
                "kestrova::CommandLine", "cannot reach the session bus: %1")
                                   .arg(problem));
        return kestrova::RunChange(ask, copy.get(), offline, output);
    }

private:
    /// The store, opened by the first command that reads or writes it.
    kestrova::SettingsStore &opened()
    {
        if (!m_store) {
            m_backing.emplace(m_path);
            m_store.emplace(*m_backing);
        }
        return *m_store;
    }

    /// Whether the store can be read; says why not.
    bool readable(kestrova::ToolOutput &output) const
    {
        if (const auto problem = kestrova::StoreSource(m_path, m_clock).problem()) {
            output.fail(QCoreApplication::translate(
                "kestrova::CommandLine", "cannot read the settings store %1: %2")
                            .arg(m_path, *problem));
            return false;
        }
        return true;
    }

    int &m_argc;
    char **m_argv;
    const QString m_path = kestrova::QSettingsBacking::userStorePath();
    const kestrova::SystemClock m_clock;
    std::optional<kestrova::QSettingsBacking> m_backing;
    std::optional<kestrova::SettingsStore> m_store;
};

} // namespace

int main(int argc, char *argv[])
{
    // Messages in the user's language: a translation needs an application object, made only
    // where one is installed, so that under English or the C locale the tool starts as fast as
    // ever. What scripts read keeps its written form: the count's words and the JSON.
    std::optional<QCoreApplication> app;
    if (const QStringList languages = kestrova::UserLanguages(); !languages.isEmpty()) {
        app.emplace(argc, argv);
        kestrova::InstallTranslations(languages, false);
        kestrova::UseTranslatedCountWords(false);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    ProgramHost host(argc, argv);
    return kestrova::RunControlTool(kestrova::CommandLineArguments(argc, argv), host, out, err);
}
