#pragma once

// Whether a window shows its texts whole: each text painted unclipped and compared with the room
// its control gives it, no control over another, every control inside the window. Shared by the
// tests of desktop fonts and of translations, which both hand the layouts longer texts.

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace kestrova::tests {

using namespace Qt::StringLiterals;

/// A caption as a button shows it, without the "&" of the access key.
inline QString shown(const QString &caption)
{
    QString text = caption;
    text.replace(QRegularExpression(u"&(.)"_s), u"\\1"_s);
    return text;
}

/// What the text of `control` covers when it is drawn as the control draws it, without any
/// clipping, in device pixels from the control's corner (an empty rectangle for no text).
/// Painted, not computed, so that it says what the screen shows.
inline QRect textInkInDevicePixels(const QWidget *control)
{
    QString text;
    QRect layoutRect = control->rect();
    int flags = 0;
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (!label->pixmap().isNull())
            return {};
        text = label->text();
        layoutRect = label->contentsRect();
        flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        text = shown(button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<const QCheckBox *>(button)) {
            layoutRect
                = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
            flags = int(QStyle::visualAlignment(
                button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter));
        } else {
            flags = Qt::AlignCenter;
        }
    }
    if (text.trimmed().isEmpty())
        return {};

    // Room all round for whatever runs over.
    const int margin = 4 * control->fontMetrics().height() + 8;
    const double ratio = control->devicePixelRatioF();
    QImage canvas(((control->size() + QSize(2 * margin, 2 * margin)) * ratio),
        QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(control->font());
        painter.setPen(Qt::black);
        painter.drawText(layoutRect.translated(margin, margin), flags | Qt::TextDontClip, text);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // Faint anti-aliasing at a glyph's edge is no text yet.
            if (qAlpha(row[x]) > 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return {};
    return ink.translated(-int(std::lround(margin * ratio)), -int(std::lround(margin * ratio)));
}

/// What a label shows of its text, painted by the label itself: its ink in device pixels from
/// its corner (an empty rectangle for none). Whatever the label cuts off is missing here.
inline QRect paintedInkInDevicePixels(QLabel *label)
{
    const double ratio = label->devicePixelRatioF();
    QImage shown(label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::transparent);
    // Without the window's background: only what the label paints.
    label->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    QRect ink;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAlpha(shown.pixel(x, y)) > 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

/// A button's caption is drawn inside the content area its style gives it, and cut off there.
inline QRect captionArea(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (const auto *push = qobject_cast<const QPushButton *>(button);
        push && (push->autoDefault() || push->isDefault()))
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

/// A rectangle in the control's logical pixels, as the device pixels it touches.
inline QRect inDevicePixels(const QRect &rect, double ratio)
{
    return QRect(QPoint(int(std::floor(rect.left() * ratio)), int(std::floor(rect.top() * ratio))),
        QPoint(int(std::ceil((rect.right() + 1) * ratio)) - 1,
            int(std::ceil((rect.bottom() + 1) * ratio)) - 1));
}

/// The text's ink in the control's logical pixels; a logical pixel that it touches counts.
inline QRect textInk(const QWidget *control)
{
    const QRect ink = textInkInDevicePixels(control);
    if (ink.isEmpty())
        return {};
    const double ratio = control->devicePixelRatioF();
    return QRect(QPoint(int(std::floor(ink.left() / ratio)), int(std::floor(ink.top() / ratio))),
        QPoint(int(std::ceil((ink.right() + 1) / ratio)) - 1,
            int(std::ceil((ink.bottom() + 1) / ratio)) - 1));
}

/// The controls a user sees, with what of each takes room: a label's text (a label draws no
/// background, so only its text can cover another control), any other control's whole area.
inline QList<QPair<QWidget *, QRect>> visibleControls(QWidget *window)
{
    QList<QPair<QWidget *, QRect>> controls;
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        QRect room = control->geometry();
        if (const auto *label = qobject_cast<QLabel *>(control);
            label && label->pixmap().isNull()) {
            const QRect ink = textInk(label);
            if (ink.isEmpty())
                continue;
            room = ink.translated(control->pos());
        }
        controls.append({control, room});
    }
    return controls;
}

/// Every visible text whole, no control over another, every control inside the window.
/// `edgeSlack` device pixels of difference are allowed between a label's own painting and the
/// text drawn whole, for labels that place their glyphs by themselves: the count paints its
/// numbers and words as separate pieces, whose fractional positions can light one pixel column
/// more or less at an edge than the whole line drawn at once.
inline void verifyWholeTexts(QWidget *window, int edgeSlack = 0)
{
    const QList<QPair<QWidget *, QRect>> controls = visibleControls(window);
    QVERIFY(controls.size() >= 5);
    for (const auto &[control, room] : controls) {
        const QString name = control->objectName();
        QVERIFY2(window->rect().contains(control->geometry()),
            qPrintable(name + u" lies outside its window"_s));

        const QRect ink = textInkInDevicePixels(control);
        if (ink.isEmpty())
            continue;
        // A button's bevel is no place for its caption. Compared in device pixels: a pixel that
        // the control's edge runs through is partly shown.
        const auto *push = qobject_cast<QPushButton *>(control);
        const QRect allowed = inDevicePixels(
            push ? captionArea(push) : control->rect(), control->devicePixelRatioF());
        QVERIFY2(allowed.contains(ink),
            qPrintable(
                u"%1: the text needs %2,%3 %4x%5 device pixels, the control has %6x%7 logical"_s
                    .arg(name)
                    .arg(ink.x())
                    .arg(ink.y())
                    .arg(ink.width())
                    .arg(ink.height())
                    .arg(control->width())
                    .arg(control->height())));
        // The label itself shows all of it: a label may lay its text out otherwise than as it is
        // drawn above (one that takes the focus does), and cuts off what falls outside.
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QRect painted = paintedInkInDevicePixels(label);
            QVERIFY2(std::abs(painted.width() - ink.width()) <= edgeSlack
                    && painted.height() == ink.height(),
                qPrintable(
                    u"%1 shows %2,%3 %4x%5 device pixels of its text's %6,%7 %8x%9"_s.arg(name)
                        .arg(painted.x())
                        .arg(painted.y())
                        .arg(painted.width())
                        .arg(painted.height())
                        .arg(ink.x())
                        .arg(ink.y())
                        .arg(ink.width())
                        .arg(ink.height())));
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!controls[i].second.intersects(controls[j].second),
                qPrintable(controls[i].first->objectName() + u" overlaps "_s
                    + controls[j].first->objectName()));
        }
    }
}

} // namespace kestrova::tests
