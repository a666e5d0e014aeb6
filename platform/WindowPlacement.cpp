#include "platform/WindowPlacement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace kestrova {

namespace {

constexpr char WatcherName[] = "kestrovaCentreWatcher";
// How long to wait for the window manager's frame before settling for what we have.
constexpr int FrameWaitMs = 2000;

QSize outerSize(const QWidget *window)
{
    return window->frameGeometry().size();
}

// Moves the window's frame to the centre of its screen; returns the outer size used.
QSize centreNow(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize outer = outerSize(window);
    if (!screen)
        return outer;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
    return outer;
}

/// Watches a window until its frame is known and centres it again by the frame's
/// real size, since before mapping only the inner size is known.
class CentreWatcher final : public QObject
{
public:
    CentreWatcher(QWidget *window, QSize used) : QObject(window), m_window(window), m_used(used)
    {
        setObjectName(QString::fromLatin1(WatcherName));
        window->installEventFilter(this);
        QTimer::singleShot(FrameWaitMs, this, &QObject::deleteLater);
    }

    void setUsed(QSize used) { m_used = used; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Expose:
            case QEvent::WinIdChange:
                check();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        if (!m_window || !m_window->isVisible())
            return;
        if (outerSize(m_window) != m_used)
            m_used = centreNow(m_window);
        // Once the window manager's frame is in and the window sits centred by it, we are done.
        const bool frameKnown = m_window->frameGeometry() != m_window->geometry();
        if (frameKnown && outerSize(m_window) == m_used) {
            m_window->removeEventFilter(this);
            deleteLater();
        }
    }

    QPointer<QWidget> m_window;
    QSize m_used;
};

} // namespace

void CentreOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QSize used = centreNow(window);
    auto *watcher = window->findChild<CentreWatcher *>(QString::fromLatin1(WatcherName),
                                                       Qt::FindDirectChildrenOnly);
    if (watcher)
        watcher->setUsed(used);
    else
        new CentreWatcher(window, used);
}

void SetForegroundWindow(QWidget *window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

} // namespace kestrova
