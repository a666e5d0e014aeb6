#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace kestrova {

MessageAnswer QtMessageBoxes::show(
    const QString &text, const QString &title, MessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon,
        title.isEmpty() ? QStringView(ProgramTitle).toString() : title, text, QMessageBox::NoButton,
        QApplication::activeWindow());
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
    if (buttons == MessageButtons::OK)
        return MessageAnswer::OK;
    // Closing the box any other way than with Yes counts as No.
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

} // namespace kestrova
