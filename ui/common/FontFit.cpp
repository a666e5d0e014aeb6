#include "ui/common/FontFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kestrova {

namespace {

const char *const KeepOutProperty = "kestrovaKeepOutOfFontFit";
const char *const OtherCaptionsProperty = "kestrovaOtherCaptions";

// Far beyond what a 20-point desktop font needs on the smallest window.
constexpr double LargestScale = 4.0;
constexpr double ScaleStep = 0.02;
// A caption smaller than this cannot be read at all.
constexpr double SmallestCaptionSize = 6.0;

/// A button's caption as drawn: an "&" marks the access key and is not shown; "&&" shows one.
QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

/// The lines of `text` as a word-wrapping label breaks them at `width`.
QStringList wrappedLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

/// Whether the ink of `lines`, aligned in `box` as QPainter::drawText aligns them, stays inside it.
/// Measured in fractions of a pixel: a glyph that ends on the last pixel row is whole.
bool inkInside(
    const QFont &font, const QStringList &lines, const QRect &box, Qt::Alignment alignment)
{
    if (lines.isEmpty())
        return true;
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    const QFontMetricsF metrics(font);
    // The lines as the painter stacks them (its own line height, leading included), measured
    // by the painter's own layout.
    const double blockHeight = lines.size() == 1
        ? metrics.height()
        : metrics
              .boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap, lines.join(QString()))
              .height();
    // The painter steps from line to line by whole pixels.
    const double lineHeight = std::ceil(blockHeight / double(lines.size()));
    double top = 0;
    if (alignment & Qt::AlignBottom)
        top = box.height() - blockHeight;
    else if (alignment & Qt::AlignVCenter)
        top = (box.height() - blockHeight) / 2;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blanks that end a wrapped line take no room on the screen.
        QString drawn = lines[i];
        while (!drawn.isEmpty() && drawn.back().isSpace())
            drawn.chop(1);
        if (drawn.isEmpty())
            continue;
        const double advance = metrics.horizontalAdvance(lines[i]);
        double left = 0;
        if (alignment & Qt::AlignRight)
            left = box.width() - advance;
        else if (alignment & Qt::AlignHCenter)
            left = (box.width() - advance) / 2;
        // The painter puts each line on a whole pixel; where it rounds is its own affair, so
        // the line counts as set as low as it can be.
        const double baseline = std::ceil(top + double(i) * lineHeight + metrics.ascent());
        // Across, the pen's advance: the glyphs' own edges are rounded to whole pixels.
        // Down, the glyphs' ink: today's faces draw taller lines than their letters need.
        const QRectF ink = metrics.tightBoundingRect(drawn).translated(0, baseline);
        if (left < 0 || left + metrics.horizontalAdvance(drawn) > box.width() || ink.top() < 0
            || ink.bottom() > box.height())
            return false;
    }
    return true;
}

bool labelFits(const QLabel *label, const QFont &font, const QRect &place)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return true;
    const QRect box = QRect(QPoint(0, 0), place.size()).marginsRemoved(label->contentsMargins());
    const int indent = std::max(0, label->margin());
    const QRect inner = box.adjusted(indent, indent, -indent, -indent);
    const QStringList lines = label->wordWrap() ? wrappedLines(label->text(), font, inner.width())
                                                : label->text().split(u'\n');
    return inkInside(font, lines, inner, label->alignment());
}

bool captionFits(
    const QAbstractButton *button, const QString &text, const QFont &font, const QRect &place)
{
    const QString caption = shownCaption(text);
    if (caption.isEmpty())
        return true;
    // The style says where it draws the caption, inside the bevel and beside a check box's box;
    // what falls outside that is cut off.
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(0, 0), place.size());
    option.text = text;
    if (qobject_cast<const QCheckBox *>(button)) {
        const QRect contents
            = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        // Beside a box on its right the caption is set against the box, trailing blanks and all.
        return inkInside(font, {caption}, contents,
            QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    const QRect contents
        = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return inkInside(font, {caption}, contents, Qt::AlignHCenter | Qt::AlignVCenter);
}

bool buttonFits(const QAbstractButton *button, const QFont &font, const QRect &place)
{
    if (!captionFits(button, button->text(), font, place))
        return false;
    const QStringList others = button->property(OtherCaptionsProperty).toStringList();
    return std::all_of(others.cbegin(), others.cend(),
        [&](const QString &other) { return captionFits(button, other, font, place); });
}

bool textFits(const QWidget *control, const QFont &font, const QRect &place)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelFits(label, font, place);
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonFits(button, font, place);
    return true;
}

/// Records a window's written layout once and fits it to the fonts, now and after every change
/// of font or style.
class FontFitter final : public QObject
{
public:
    FontFitter(QWidget *window, std::function<void()> afterFit)
        : QObject(window)
        , m_window(window)
        , m_writtenSize(window->size())
        , m_afterFit(std::move(afterFit))
    {
        setObjectName(QStringLiteral("kestrovaFontFitter"));
        for (QWidget *control : window->findChildren<QWidget *>())
            m_written.emplace_back(control, control->geometry());
        window->installEventFilter(this);
    }

    double scale() const { return m_scale; }

    void fit()
    {
        m_pending = false;
        double scale = 1.0;
        while (scale < LargestScale && !fitsAt(scale))
            scale += ScaleStep;
        apply(scale);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::FontChange:
            case QEvent::ApplicationFontChange:
            case QEvent::StyleChange:
                // The controls take the new font after the window has seen the event.
                if (!m_pending) {
                    m_pending = true;
                    QTimer::singleShot(0, this, [this] { fit(); });
                }
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool fitsAt(double scale) const
    {
        for (const auto &[control, written] : m_written) {
            if (control && !control->property(KeepOutProperty).toBool()
                && !TextFitsAt(control, ScaledRect(written, scale)))
                return false;
        }
        return true;
    }

    void apply(double scale)
    {
        m_scale = scale;
        const QSize size(int(std::lround(m_writtenSize.width() * scale)),
            int(std::lround(m_writtenSize.height() * scale)));
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(size);
        else
            m_window->resize(size);
        for (const auto &[control, written] : m_written) {
            if (control)
                control->setGeometry(ScaledRect(written, scale));
        }
        if (m_afterFit)
            m_afterFit();
    }

    QWidget *m_window;
    QSize m_writtenSize;
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_written;
    std::function<void()> m_afterFit;
    double m_scale = 1.0;
    bool m_pending = false;
};

FontFitter *fitterOf(const QWidget *window)
{
    return window ? window->findChild<FontFitter *>(
               QStringLiteral("kestrovaFontFitter"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void KeepOutOfFontFit(QWidget *control)
{
    control->setProperty(KeepOutProperty, true);
}

void FitOtherCaptions(QWidget *button, const QStringList &captions)
{
    button->setProperty(OtherCaptionsProperty, captions);
}

bool TextFitsAt(const QWidget *control, const QRect &place)
{
    return textFits(control, control->font(), place);
}

bool ShrinkTextToFit(QWidget *control, const QRect &place, double smallest, double step)
{
    QFont font = control->font();
    bool fits = textFits(control, font, place);
    while (!fits && font.pointSizeF() - step >= smallest - step / 2) {
        font.setPointSizeF(font.pointSizeF() - step);
        fits = textFits(control, font, place);
    }
    control->setFont(font);
    return fits;
}

void GrowToTheLeft(QWidget *control, int leftmost)
{
    const QRect place = control->geometry();
    if (TextFitsAt(control, place))
        return;
    const QRect room(QPoint(leftmost, place.top()), place.bottomRight());
    ShrinkTextToFit(control, room, SmallestCaptionSize, 0.25);
    // The least room that holds the text; the control keeps its right edge.
    QRect fitted = place;
    while (fitted.left() > room.left() && !TextFitsAt(control, fitted))
        fitted.setLeft(fitted.left() - 1);
    control->setGeometry(fitted);
}

void FitToFont(QWidget *window, std::function<void()> afterFit)
{
    FontFitter *fitter = fitterOf(window);
    if (!fitter)
        fitter = new FontFitter(window, std::move(afterFit));
    fitter->fit();
}

double FontFitScale(const QWidget *window)
{
    const FontFitter *fitter = fitterOf(window);
    return fitter ? fitter->scale() : 1.0;
}

QRect ScaledRect(const QRect &rect, double scale)
{
    const auto at = [scale](int edge) { return int(std::lround(edge * scale)); };
    const int left = at(rect.x());
    const int top = at(rect.y());
    return QRect(left, top, at(rect.x() + rect.width()) - left, at(rect.y() + rect.height()) - top);
}

} // namespace kestrova
