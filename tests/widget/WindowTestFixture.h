#pragma once

// What the tests of the program's windows start from.

#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "fakes/TemporaryHome.h"
#include "ui/options/frmOptions.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace kestrova::tests {

/// The child of `parent` named `name`. A missing control stops the test at once, since every
/// later step would only fail less clearly.
template<typename T> T *childNamed(const QObject *parent, const QString &name)
{
    T *child = parent ? parent->findChild<T *>(name) : nullptr;
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}
template<typename T> T *childNamed(const QObject *parent, const char *name)
{
    return childNamed<T>(parent, QString::fromLatin1(name));
}

/// Whether a click at the centre of `window` and a key (Shift, which presses nothing) reach it,
/// sent as the user's are: through the window system, which holds input back from a window that
/// a modal window blocks. Only a shown window takes input, so the window is shown first.
struct InputReaching
{
    bool click = false;
    bool key = false;
};
inline InputReaching inputReaching(QWidget *window)
{
    class Watch final : public QObject
    {
    public:
        explicit Watch(QWidget *window)
            : m_window(window)
        { }
        InputReaching seen;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window) {
                // A click soon after another at the same place arrives as a double-click.
                seen.click |= event->type() == QEvent::MouseButtonPress
                    || event->type() == QEvent::MouseButtonDblClick;
                seen.key |= event->type() == QEvent::KeyPress;
            }
            return false;
        }

    private:
        QWidget *m_window;
    };

    if (!window->isVisible()) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return {};
    }
    Watch watch(window);
    qApp->installEventFilter(&watch);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->rect().center());
    QTest::keyClick(window->windowHandle(), Qt::Key_Shift);
    qApp->removeEventFilter(&watch);
    return watch.seen;
}
/// Neither a click nor a key reaches the window.
inline bool takesNoInput(QWidget *window)
{
    const InputReaching reached = inputReaching(window);
    return !reached.click && !reached.key;
}
/// Both a click and a key reach the window.
inline bool takesInput(QWidget *window)
{
    const InputReaching reached = inputReaching(window);
    return reached.click && reached.key;
}

/// A temporary home entered as the working folder, the settings record emptied and a fresh set
/// of fakes: built by a window test's init() and given back by its cleanup().
class WindowTestFixture
{
protected:
    /// For init(); a failed check here fails the test before it runs.
    void setUpHome()
    {
        m_home = std::make_unique<TemporaryHome>();
        QVERIFY(m_home->isValid());
        QVERIFY(m_home->entered());
        modGlobal::ActiveSettings = ActiveSettingsRecord {};
        m_platform = std::make_unique<fakes::FakePlatform>();
    }

    /// For cleanup(), once the windows built over the fakes have gone.
    void tearDownHome()
    {
        m_platform.reset();
        m_home.reset();
    }

    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<fakes::FakePlatform> m_platform;
};

/// The options dialog over the fakes, owned by a stand-in for the main window.
class OptionsDialogFixture : public WindowTestFixture
{
protected:
    void setUpDialog()
    {
        setUpHome();
        m_mainWindow = std::make_unique<QWidget>();
    }

    void tearDownDialog()
    {
        delete m_dialog.data();
        m_mainWindow.reset();
        tearDownHome();
    }

    /// Loads and shows a dialog over `services`.
    frmOptions *openDialog(Services &services)
    {
        m_dialog = new frmOptions(services, m_mainWindow.get());
        m_dialog->show();
        return m_dialog;
    }
    frmOptions *openDialog() { return openDialog(m_platform->services); }

    template<typename T> T *find(const char *name) const { return childNamed<T>(m_dialog, name); }

    std::unique_ptr<QWidget> m_mainWindow;
    QPointer<frmOptions> m_dialog;
};

} // namespace kestrova::tests
