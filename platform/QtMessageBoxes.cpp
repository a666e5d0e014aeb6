#include "platform/QtMessageBoxes.h"

#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>
#include <QWindow>

#include <memory>

namespace kestrova {

namespace {

MessageAnswer answerOf(MessageButtons buttons, int code)
{
    if (buttons == MessageButtons::OK)
        return MessageAnswer::OK;
    // Closing the box any other way than with Yes counts as No.
    return code == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

/// Whether the desktop puts icons on a dialog's buttons. Qt's hint says yes on most Linux
/// desktops, GTK's among them, yet GTK's own dialogs carry none: where the desktop lays its
/// dialog buttons out the GNOME way, its dialogs are followed rather than Qt's default.
bool buttonsHaveIcons(const QWidget *box)
{
    const QStyle *style = box->style();
    return style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, box)
        && style->styleHint(QStyle::SH_DialogButtonLayout, nullptr, box)
        != QDialogButtonBox::GnomeLayout;
}

/// Gives the keyboard back to the window that opened a box, on the control that had it.
void giveKeyboardBack(QWidget *opener, QWidget *control)
{
    SetForegroundWindow(opener);
    if (control && control->window() == opener && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

/// A window manager may answer the request for the opener with a window of its own choosing
/// once the box has gone (xfwm4 activates the program's main window, which the open dialog
/// keeps disabled). A disabled window takes no keys, so the first activation that lands on one
/// goes back to the opener; any other activation is the user's, and the watch ends with it.
void watchForAWrongActivation(QWidget *opener, QWidget *control)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, opener,
        [connection, opener, control = QPointer<QWidget>(control)](QWindow *window) {
            if (!window || window == opener->windowHandle())
                return;
            QObject::disconnect(*connection);
            QWidget *active = QApplication::activeWindow();
            // A minimised opener was put away on purpose: the activation stays where it went.
            if (!active || active->isEnabled() || !opener->isVisible() || opener->isMinimized())
                return;
            giveKeyboardBack(opener, control);
        });
}

} // namespace

MessageAnswer QtMessageBoxes::show(
    const QString &text, const QString &title, MessageButtons buttons)
{
    if (m_ended)
        return answerOf(buttons, QMessageBox::No);

    // The window that asked, most often a dialog: the box belongs to it, and it gets the
    // keyboard back afterwards. A window manager hands the focus of a closed box to a window of
    // its own choosing, which for a tool window is the program's main window, disabled while
    // the dialog is open, and the keys would then go nowhere.
    QPointer<QWidget> opener = QApplication::activeWindow();
    // Right after a box, as when a question is followed by its report, the window manager may
    // not yet have given the keyboard back: nothing is active, or the disabled main window is.
    // A disabled window asks nothing, so the box belongs to the one that had the last box.
    if ((!opener || !opener->isEnabled()) && m_lastOpener && m_lastOpener->isVisible())
        opener = m_lastOpener;
    m_lastOpener = opener;
    // The control that had the keyboard in that window gets it back too.
    QPointer<QWidget> control = opener ? opener->focusWidget() : nullptr;

    // On the heap and watched rather than on the stack: the opener owns the box, and should the
    // opener go while the box waits, a box on the stack would be deleted twice.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon,
        title.isEmpty() ? QStringView(ProgramTitle).toString() : title, text, QMessageBox::NoButton,
        opener.data());
    if (buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    if (!buttonsHaveIcons(box)) {
        for (QAbstractButton *button : box->buttons())
            button->setIcon(QIcon());
    }
    m_waiting.append(box);
    const int code = box->exec();
    m_waiting.removeIf([&box](const QPointer<QMessageBox> &waiting) {
        return waiting.isNull() || waiting == box;
    });
    delete box.data();

    // The opener may have gone while the box waited; an ending program gives no keyboard back.
    if (!m_ended && opener && opener->isVisible()) {
        giveKeyboardBack(opener, control);
        watchForAWrongActivation(opener, control);
    }
    return answerOf(buttons, m_ended ? int(QMessageBox::No) : code);
}

bool QtMessageBoxes::isWaiting() const
{
    for (const QPointer<QMessageBox> &box : m_waiting) {
        if (box)
            return true;
    }
    return false;
}

bool QtMessageBoxes::raiseWaiting()
{
    for (auto it = m_waiting.crbegin(); it != m_waiting.crend(); ++it) {
        QMessageBox *box = it->data();
        if (!box)
            continue;
        // A box whose window was minimised went down with it.
        if (QWidget *owner = box->parentWidget()) {
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            owner->show();
            owner->raise();
        }
        BringForward(box);
        return true;
    }
    return false;
}

void QtMessageBoxes::endAll()
{
    m_ended = true;
    // Innermost first, as a user would answer them.
    const auto waiting = m_waiting;
    for (auto it = waiting.crbegin(); it != waiting.crend(); ++it) {
        if (QMessageBox *box = it->data())
            box->done(QMessageBox::No);
    }
}

} // namespace kestrova
