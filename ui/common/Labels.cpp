/*
 * MakeLabel creates a QLabel under its parent and passes it to SetUpLabel, which applies the text,
 * name, place and display settings and returns that same label.
 */
#include "ui/common/Labels.h"

#include <QLabel>

namespace kestrova {

QLabel *MakeLabel(QWidget *parent, const QString &name, const QRect &place, const QString &text,
    Qt::Alignment alignment, LabelWrap wrap)
{
    return SetUpLabel(new QLabel(parent), name, place, text, alignment, wrap);
}

QLabel *SetUpLabel(QLabel *label, const QString &name, const QRect &place, const QString &text,
    Qt::Alignment alignment, LabelWrap wrap)
{
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(place);
    // Plain text, so markup-like captions show as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(wrap == LabelWrap::Words);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace kestrova
