#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace kestrova {

MessageAnswer QtMessageBoxes::show(
    const QString &text, const QString &title, MessageButtons buttons)
{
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

    QMessageBox box(QMessageBox::NoIcon,
        title.isEmpty() ? QStringView(ProgramTitle).toString() : title, text, QMessageBox::NoButton,
        opener.data());
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int answer = box.exec();

    // The opener may have gone while the box waited (the program was told to end).
    if (opener && opener->isVisible()) {
        opener->raise();
        opener->activateWindow();
    }

    if (buttons == MessageButtons::OK)
        return MessageAnswer::OK;
    // Closing the box any other way than with Yes counts as No.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

} // namespace kestrova
