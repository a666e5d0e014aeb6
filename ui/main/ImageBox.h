#pragma once

#include <QIcon>
#include <QLabel>

namespace kestrova {

/// An image control: shows one picture, or nothing, at the top-left of its area.
class ImageBox : public QLabel
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    /// Shows the icon's largest image that fits the control; a null icon clears it.
    void setPicture(const QIcon &picture);
    QIcon picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QIcon m_picture;
};

} // namespace kestrova
