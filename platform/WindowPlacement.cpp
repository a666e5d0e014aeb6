#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace kestrova {

namespace {

constexpr char WatcherName[] = "kestrovaCentreWatcher";
// How long to wait for the window manager's frame before settling for what we have. A busy
// window manager has been seen to frame a window more than two seconds after it was shown; the
// wait costs a look every PollMs, and moves the window only if its frame changes its size.
constexpr int FrameWaitMs = 5000;
constexpr int PollMs = 50;

// A Wayland compositor places windows itself and tells no client where they are: moving a
// window there does nothing, and watching for a frame would wait for nothing.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QSize outerSize(const QWidget *window)
{
    return window->frameGeometry().size();
}

// Where the window's frame sits when centred on its screen by its present outer size; null
// without a screen.
std::optional<QPoint> centredTopLeft(const QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QSize outer = outerSize(window);
    const QRect area = screen->geometry();
    return QPoint(area.x() + (area.width() - outer.width()) / 2,
        area.y() + (area.height() - outer.height()) / 2);
}

// Moves the window's frame to the centre of its screen; returns the outer size used.
QSize centreNow(QWidget *window)
{
    if (const auto topLeft = centredTopLeft(window))
        window->move(*topLeft);
    return outerSize(window);
}

/// Watches a window until its frame is known and centres it again by the frame's
/// real size, since before mapping only the inner size is known. The frame may
/// arrive without an event we see, so it also looks every little while after showing.
class CentreWatcher final : public QObject
{
public:
    CentreWatcher(QWidget *window, QSize used)
        : QObject(window)
        , m_window(window)
        , m_used(used)
    {
        setObjectName(QString::fromLatin1(WatcherName));
        m_poll.setInterval(PollMs);
        connect(&m_poll, &QTimer::timeout, this, &CentreWatcher::check);
        window->installEventFilter(this);
        if (window->isVisible())
            begin();
    }

    /// A new centring by `used`; the wait for the frame starts over.
    void restart(QSize used)
    {
        m_used = used;
        if (m_window && m_window->isVisible())
            begin();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
                if (!m_poll.isActive())
                    begin();
                check();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                check();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void begin()
    {
        m_shownFor.start();
        m_centredFor.invalidate();
        m_poll.start();
    }

    void check()
    {
        if (!m_window || !m_window->isVisible() || m_finished)
            return;
        // A window shown again after being hidden can be framed at the place it was given by
        // its inner size alone, with the frame's size then the same as before: so once the frame
        // is known its place is checked too, not only its size.
        const bool frameKnown = m_window->frameGeometry() != m_window->geometry();
        const auto centred
            = [this] { return m_window->frameGeometry().topLeft() == centredTopLeft(m_window); };
        if (outerSize(m_window) != m_used || (frameKnown && !centred()))
            m_used = centreNow(m_window);
        // Once the frame is in and the window has sat centred by it for a moment, the window is
        // the user's. Right after a window comes back from minimised the toolkit can report a
        // place the window manager then corrects, so one look is not enough.
        if (!(frameKnown && outerSize(m_window) == m_used && centred()))
            m_centredFor.invalidate();
        else if (!m_centredFor.isValid())
            m_centredFor.start();
        if ((m_centredFor.isValid() && m_centredFor.elapsed() >= CentreSettleMs)
            || m_shownFor.elapsed() >= FrameWaitMs)
            finish();
    }

    void finish()
    {
        m_finished = true;
        m_poll.stop();
        setObjectName(QString());
        if (m_window)
            m_window->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QSize m_used;
    QTimer m_poll;
    QElapsedTimer m_shownFor;
    QElapsedTimer m_centredFor;
    bool m_finished = false;
};

constexpr char RelayName[] = "kestrovaActivationRelay";

} // namespace

QWidget *blockingModal(const QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == window)
        return nullptr;
    if (modal->windowModality() == Qt::ApplicationModal)
        return modal;
    // Modal to its window: it blocks the windows it belongs to.
    for (const QWidget *owner = modal->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner->window() == window)
            return modal;
    }
    return nullptr;
}

namespace {

/// The window of the program that the keys go to. On X11 that is the display server's input focus,
/// which a window manager moves without waiting for the program to hear of it; elsewhere the
/// platform tells Qt at once.
QWindow *keyboardWindow()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QGuiApplication::focusWindow();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!focus)
        return nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->winId() == focus->focus)
            return window;
    }
    return nullptr;
}

// How often, and how many times, the relay looks where the keys went after it handed an
// activation on.
constexpr int KeyboardLookMs = 100;
constexpr int KeyboardLooks = 10;

class ActivationRelay final : public QObject
{
public:
    explicit ActivationRelay(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        m_look.setInterval(KeyboardLookMs);
        connect(&m_look, &QTimer::timeout, this, &ActivationRelay::lookAtTheKeyboard);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate || watched != m_window)
            return false;
        QWidget *modal = blockingModal(m_window);
        if (!modal)
            return false;
        // Not from inside the activation being delivered.
        QTimer::singleShot(0, modal, [modal] { bringForward(modal); });
        m_looksLeft = KeyboardLooks;
        m_look.start();
        return true;
    }

private:
    /// A window manager that puts the keyboard on the blocked window (xfwm4 does, when it
    /// minimises a dialog) stamps that with a time the program learns only afterwards. The
    /// request for the modal window then carries an earlier time, and the X server ignores it:
    /// the keys would go to a window that takes none. Once the window manager has had its say,
    /// the request goes again, with the later time.
    void lookAtTheKeyboard()
    {
        QWidget *modal = blockingModal(m_window);
        const QWindow *keys = keyboardWindow();
        if (!modal || --m_looksLeft <= 0 || (keys && keys == modal->windowHandle()))
            m_look.stop();
        if (modal && keys && keys == m_window->windowHandle())
            bringForward(modal);
    }

    QWidget *m_window;
    QTimer m_look;
    int m_looksLeft = 0;
};

} // namespace

void relayBlockedActivations(QWidget *window)
{
    if (!window
        || window->findChild<QObject *>(QString::fromLatin1(RelayName), Qt::FindDirectChildrenOnly))
        return;
    auto *relay = new ActivationRelay(window);
    relay->setObjectName(QString::fromLatin1(RelayName));
    window->installEventFilter(relay);
}

void centreOnScreen(QWidget *window)
{
    if (!window || compositorPlacesWindows())
        return;
    const QSize used = centreNow(window);
    // Only CentreWatcher objects carry this name; finished ones drop it.
    if (auto *watcher = window->findChild<QObject *>(
            QString::fromLatin1(WatcherName), Qt::FindDirectChildrenOnly))
        static_cast<CentreWatcher *>(watcher)->restart(used);
    else
        new CentreWatcher(window, used);
}

void raiseAndActivate(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

void bringForward(QWidget *window)
{
    if (!window)
        return;
    // show() leaves a minimised window minimised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    raiseAndActivate(window);
}

} // namespace kestrova
