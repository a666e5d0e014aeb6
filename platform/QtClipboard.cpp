#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kestrova {

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace kestrova
