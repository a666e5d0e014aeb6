#include "DisplayCheck.h"

#include <QtGlobal>

namespace kestrova {

namespace {

// The value of a Qt option given as "-name value", "-name=value" or with two dashes; the last
// one counts, as in Qt.
QString qtOptionValue(const QStringList &arguments, QLatin1String name)
{
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(u'-'))
            continue;
        const QString option = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (option == name && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (option.startsWith(name + u'='))
            value = option.mid(name.size() + 1);
    }
    return value;
}

bool isXcb(const QString &plugin)
{
    return plugin == QLatin1String("xcb");
}

bool isWayland(const QString &plugin)
{
    // wayland, wayland-egl, wayland-brcm and the like.
    return plugin.startsWith(QLatin1String("wayland"));
}

} // namespace

DisplaySettings ReadDisplaySettings(const QStringList &arguments)
{
    DisplaySettings settings;
    settings.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    settings.platformArgument = qtOptionValue(arguments, QLatin1String("platform"));
    settings.displayArgument = qtOptionValue(arguments, QLatin1String("display"));
    settings.display = qEnvironmentVariable("DISPLAY");
    settings.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    settings.waylandSocket = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    return settings;
}

DisplayChoice ChooseDisplay(const DisplaySettings &settings, DisplayProbe &probe)
{
    const QString xDisplay
        = settings.displayArgument.isEmpty() ? settings.display : settings.displayArgument;
    const auto xAnswers = [&] { return !xDisplay.isEmpty() && probe.xServerAnswers(xDisplay); };
    // With WAYLAND_SOCKET the connection exists already and is Qt's to take: probing would use
    // it up.
    const auto waylandAnswers = [&] {
        return settings.waylandSocket
            || (!settings.waylandDisplay.isEmpty()
                && probe.waylandAnswers(settings.waylandDisplay));
    };

    const QString requested = !settings.platformArgument.trimmed().isEmpty()
        ? settings.platformArgument
        : settings.qpaPlatform;
    if (!requested.trimmed().isEmpty()) {
        // Qt tries a list "a;b" in order and takes the first plugin that starts; a plugin's
        // options follow its name after ':'. Only xcb and Wayland can be asked beforehand;
        // any other plugin (offscreen, vnc, eglfs, ...) is the user's to judge.
        for (const QString &entry : requested.split(u';', Qt::SkipEmptyParts)) {
            const QString plugin = entry.section(u':', 0, 0).trimmed();
            if (plugin.isEmpty())
                continue;
            if (isXcb(plugin) ? xAnswers() : isWayland(plugin) ? waylandAnswers() : true)
                return {true, QString()};
        }
        return {false, QString()};
    }

    if (xAnswers())
        return {true, QStringLiteral("xcb")};
    if (waylandAnswers())
        return {true, QStringLiteral("wayland")};
    return {false, QString()};
}

} // namespace kestrova
