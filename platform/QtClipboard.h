#pragma once

#include "platform/Clipboard.h"
#include "platform/WaylandDataControl.h"

#include <QThreadPool>

#include <atomic>
#include <memory>

namespace kestrova {

/// The desktop's clipboard through QGuiApplication (not the X11 primary selection), and on a
/// Wayland desktop that offers data control the Wayland clipboard as well, so that a Copy from
/// the tray menu reaches Wayland programs while no Kestrova window has the keyboard focus.
class QtClipboard final : public Clipboard
{
public:
    /// Data control of this session (wl-copy, where the compositor offers it).
    QtClipboard();
    /// `dataControl` may be null: the Qt clipboard only.
    explicit QtClipboard(std::unique_ptr<DataControl> dataControl);
    /// Waits for the hand-over to data control in progress, which is bounded in time.
    ~QtClipboard() override;
    QtClipboard(const QtClipboard &) = delete;
    QtClipboard &operator=(const QtClipboard &) = delete;

    void clear() override;
    void setText(const QString &text) override;

    /// Waits until every text handed to data control so far has been dealt with.
    bool waitForDataControl(int timeoutMs);

private:
    void handToDataControl(const QString &text);

    std::shared_ptr<DataControl> m_dataControl;
    // One worker, so that the texts reach data control in the order they were copied.
    QThreadPool m_worker;
    std::shared_ptr<std::atomic<quint64>> m_latest;
};

} // namespace kestrova
