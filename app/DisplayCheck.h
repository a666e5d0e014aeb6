#pragma once

#include <QString>
#include <QStringList>

struct xcb_connection_t;

namespace kestrova {

/// What decides which display the program opens: the environment and Qt's own command-line
/// options, read before Qt's application object exists.
struct DisplaySettings
{
    QString qpaPlatform; ///< QT_QPA_PLATFORM
    QString platformArgument; ///< -platform NAME on the command line (wins over QT_QPA_PLATFORM)
    QString displayArgument; ///< -display NAME on the command line (wins over DISPLAY)
    QString display; ///< DISPLAY
    QString waylandDisplay; ///< WAYLAND_DISPLAY
    bool waylandSocket = false; ///< WAYLAND_SOCKET: the compositor handed us a connected socket
};

/// Reads the settings from the process environment and the given command line.
DisplaySettings ReadDisplaySettings(const QStringList &arguments);

/// Asks whether a display server answers, without Qt.
class DisplayProbe
{
public:
    virtual ~DisplayProbe() = default;
    /// True when the X server named (DISPLAY syntax) accepts a connection.
    virtual bool xServerAnswers(const QString &display) = 0;
    /// True when the Wayland compositor's socket named (WAYLAND_DISPLAY syntax) accepts one.
    virtual bool waylandAnswers(const QString &display) = 0;
};

/// The probe that really connects: libxcb for X, a local socket for Wayland. It keeps the
/// last X connection that answered open until it is destroyed: an X server that has no other
/// client resets itself when the last one leaves, and would refuse Qt's connection meanwhile.
/// Destroy it once Qt's application object exists.
class SystemDisplayProbe final : public DisplayProbe
{
public:
    SystemDisplayProbe() = default;
    SystemDisplayProbe(const SystemDisplayProbe &) = delete;
    SystemDisplayProbe &operator=(const SystemDisplayProbe &) = delete;
    ~SystemDisplayProbe() override;

    bool xServerAnswers(const QString &display) override;
    bool waylandAnswers(const QString &display) override;

private:
    xcb_connection_t *m_heldX = nullptr;
};

struct DisplayChoice
{
    /// False when no display the program could open answers: Qt would abort.
    bool canStart = false;
    /// The platform to hand Qt with -platform, or empty to leave Qt's choice (the user's own).
    QString platform;
};

/// Chooses how the program meets the desktop. A platform the user named (QT_QPA_PLATFORM or
/// -platform) is kept; it only has to answer. Otherwise an X server that answers wins, also
/// inside a Wayland session (XWayland), because there the program can centre its windows and
/// hide into the tray; a Wayland compositor alone is used natively.
DisplayChoice ChooseDisplay(const DisplaySettings &settings, DisplayProbe &probe);

} // namespace kestrova
