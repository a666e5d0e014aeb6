#include "ui/main/ImageBox.h"

namespace kestrova {

ImageBox::ImageBox(QWidget *parent)
    : QLabel(parent)
{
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
