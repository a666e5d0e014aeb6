#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kestrova {

/// Sets the Wayland clipboard without keyboard focus, through the compositor's data-control
/// protocol (what clipboard managers use). A Wayland compositor otherwise takes clipboard
/// contents only from the focused program, which a Copy from the tray menu never is.
/// Both calls run on QtClipboard's worker thread, never on the UI thread.
class DataControl
{
public:
    virtual ~DataControl() = default;
    /// Whether this session offers data control; may ask the compositor, within a bounded time.
    virtual bool available() = 0;
    /// Puts the UTF-8 text on the Wayland clipboard (empty: clears it); false when that failed.
    virtual bool setText(const QByteArray &utf8) = 0;
};

/// Whether a compositor announcing these globals offers data control.
bool offersDataControl(const QStringList &globals);

/// The interface names of the globals the compositor on `socketPath` announces, asked through
/// libwayland; nothing when it cannot be reached, breaks the protocol or does not answer in time.
std::optional<QStringList> waylandGlobals(const QString &socketPath, int timeoutMs);

/// Data control through `wl-copy` (wl-clipboard), which takes the text on its standard input
/// and stays in the background to serve it, also after Kestrova has ended.
class WlCopyDataControl final : public DataControl
{
public:
    /// `program` is the path of wl-copy (empty: none); `socketPath` the compositor's socket.
    WlCopyDataControl(QString program, QString socketPath, int timeoutMs = 3000);
    /// wl-copy from the PATH and the compositor of this session's WAYLAND_DISPLAY.
    static std::unique_ptr<DataControl> fromEnvironment();

    bool available() override;
    bool setText(const QByteArray &utf8) override;

private:
    QString m_program;
    QString m_socketPath;
    int m_timeoutMs;
    std::optional<bool> m_available;
};

} // namespace kestrova
