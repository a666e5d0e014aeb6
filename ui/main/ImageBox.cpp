#include "ui/main/ImageBox.h"

#include "ui/common/Accessibility.h"

namespace kestrova {

ImageBox::ImageBox(QWidget *parent)
    : QLabel(parent)
{
    // A picture reads as a picture, with or without an image in it at the moment; one without
    // an accessible name is decoration, which readers pass over.
    SetAccessibleRole(staticMetaObject, QAccessible::Graphic);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
}

void ImageBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The picture fills the box at its new size.
    if (!m_picture.isNull())
        setPixmap(m_picture.pixmap(size()));
}

void ImageBox::setPicture(const QIcon &picture)
{
    m_picture = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(picture.pixmap(size()));
}

} // namespace kestrova
