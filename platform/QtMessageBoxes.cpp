#include "platform/QtMessageBoxes.h"

#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>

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

} // namespace

MessageAnswer QtMessageBoxes::show(
    const QString &text, const QString &title, MessageButtons buttons)
{
    if (m_ended)
        return answerOf(buttons, QMessageBox::No);

    // The window that asked, most often a dialog: the box belongs to it, and it gets the
    // keyboard back afterwards, on the control that had it. Right after a box, as when a
    // question is followed by its report, the window manager may not yet have given the
    // activation back: no window is active, or the one active is a window the dialog blocks,
    // whose activation is on its way to the dialog. The one that asked is then the dialog.
    QPointer<QWidget> opener = QApplication::activeWindow();
    if (QWidget *modal = opener ? blockingModal(opener) : nullptr)
        opener = modal;
    if (!opener)
        opener = QApplication::activeModalWidget();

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
    if (!m_ended && opener && opener->isVisible())
        raiseAndActivate(opener);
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
        bringForward(box);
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
