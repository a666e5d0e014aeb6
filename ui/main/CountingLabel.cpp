#include "ui/main/CountingLabel.h"

#include "ui/common/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

// The totals change every second and never come back; the kept pieces start over before they
// grow past what a few minutes of counting uses.
constexpr size_t MostPieces = 256;
// A line no piece could fill, so that a piece is never broken.
constexpr qreal OneLongLine = 1 << 20;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Letters, digits and punctuation of the basic Latin set only: no text direction to resolve,
// no marks that join across the cut between a number and its word.
bool plainAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

// The text up to its last number: a count changes here once a minute, where the seconds at the
// end change every second.
QStringView beforeLastNumber(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && !isDigit(text[end - 1]))
        --end;
    while (end > 0 && isDigit(text[end - 1]))
        --end;
    return QStringView(text).left(end);
}

/// A counting label reads as the time left, its text at the moment a reader asks.
class CountingLabelAccessible : public QAccessibleWidget
{
public:
    explicit CountingLabelAccessible(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *countingLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(CountingLabel::staticMetaObject.className())
        && object->isWidgetType())
        return new CountingLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

CountingLabel::CountingLabel(QWidget *parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&countingLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // A label without a name of its own tells readers of every new text, every second; with
    // one it keeps quiet, and setText below tells them only what a listener needs. The name
    // readers get is still the text (CountingLabelAccessible).
    setAccessibleName(tr("Time left"));
    setAccessibleDescription(tr("Time left"));
    MakeReadableByKeyboard(this);
}

CountingLabel::~CountingLabel() = default;

const CountingLabel::Piece &CountingLabel::piece(const QString &text)
{
    if (const auto found = m_pieces.find(text); found != m_pieces.end())
        return found->second;
    Piece made;
    made.layout = std::make_unique<QTextLayout>(text, font(), this);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    // The blanks after a word are part of its advance: the next number starts after them.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    made.layout->setTextOption(option);
    made.layout->setCacheEnabled(true);
    made.layout->beginLayout();
    QTextLine line = made.layout->createLine();
    line.setLineWidth(OneLongLine);
    line.setPosition(QPointF(0, 0));
    made.layout->endLayout();
    made.advance = line.naturalTextWidth();
    ++m_shapedPieces;
    return m_pieces.emplace(text, std::move(made)).first->second;
}

bool CountingLabel::drawsItself() const
{
    // What the plain label's painting does for a plain, frameless, top-centred text; anything
    // else is left to it.
    const Qt::Alignment expected = Qt::AlignHCenter | Qt::AlignTop;
    return isEnabled() && textFormat() == Qt::PlainText && frameWidth() == 0 && margin() == 0
        && (alignment() & ~Qt::Alignment(Qt::TextWordWrap)) == expected
        && layoutDirection() == Qt::LeftToRight && !style()->inherits("QStyleSheetStyle");
}

std::optional<CountingLabel::Line> CountingLabel::line(const QString &content)
{
    // A blank at either end would be left out of the centring; the plain label knows how.
    // A number at the end would be shaped without a word to give it its script.
    if (content.isEmpty() || content.front() == u' ' || content.back() == u' '
        || isDigit(content.back()) || !plainAscii(content) || !drawsItself())
        return std::nullopt;

    // The text as pieces: a number with the words after it, up to the next number. A number is
    // shaped with its word so that it is read in the word's script, as it is in the whole line:
    // alone, digits belong to no script, and a font's kerning between them can differ.
    Line made;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && isDigit(content.at(end)))
            ++end;
        while (end < content.size() && !isDigit(content.at(end)))
            ++end;
        if (made.count == int(std::size(made.pieces)))
            return std::nullopt;
        const Piece &shaped = piece(content.mid(start, end - start));
        made.pieces[made.count++] = &shaped;
        made.width += shaped.advance;
        start = end;
    }

    const QRect area = contentsRect();
    // A text that would break into lines, or a line taller than the label, is the plain
    // label's; a pixel to spare keeps clear of how the line breaker rounds.
    if (made.width > area.width() - 1 || made.pieces[0]->layout->lineAt(0).height() > area.height())
        return std::nullopt;
    // Centred as one line is centred.
    made.left = area.x() + (area.width() - made.width) / 2;
    return made;
}

int CountingLabel::overhang() const
{
    // Glyphs may reach past their advances by their bearings; a pixel more for the smoothing.
    const QFontMetrics metrics(font());
    return std::max({0, -metrics.minLeftBearing(), -metrics.minRightBearing()}) + 1;
}

QRect CountingLabel::inkRect(qreal left, qreal width, int overhang) const
{
    const QRect area = contentsRect();
    const int from = int(std::floor(left)) - overhang;
    const int to = int(std::ceil(left + width)) + overhang;
    return QRect(from, area.top(), to - from, area.height()).intersected(rect());
}

QRegion CountingLabel::changedInk(
    const std::optional<Line> &before, const std::optional<Line> &after) const
{
    if (!before || !after)
        return contentsRect();
    const int reach = overhang();
    // The same width keeps every piece in its place: only the pieces that differ are painted.
    // Otherwise the centred line has moved, and all of the old and the new line is.
    if (before->width != after->width || before->count != after->count)
        return inkRect(before->left, before->width, reach)
            .united(inkRect(after->left, after->width, reach));
    QRegion changed;
    qreal x = after->left;
    for (int i = 0; i < after->count; ++i) {
        const Piece *was = before->pieces[i];
        const Piece *is = after->pieces[i];
        if (was != is)
            changed += inkRect(x, std::max(was->advance, is->advance), reach);
        x += is->advance;
    }
    return changed;
}

void CountingLabel::setText(const QString &text)
{
    if (text == this->text())
        return;
    // A reader reads the count when it reaches it; while it stays there, it hears the count
    // again when the minutes change rather than at every second.
    const bool minutesChanged = beforeLastNumber(this->text()) != beforeLastNumber(text);
    showText(text);
    if (minutesChanged && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CountingLabel::showText(const QString &text)
{
    // Hidden, nothing is laid out or painted: showing paints the whole window anyway.
    if (!isVisible() || !updatesEnabled()) {
        QLabel::setText(text);
        return;
    }
    forgetPiecesIfMany();
    const std::optional<Line> before = line(this->text());
    const std::optional<Line> after = line(text);
    const QRegion changed = changedInk(before, after);
    // The plain label would have its whole area painted again, and with it whatever lies beneath
    // or above it (the bottom counter shares its row with the buttons); only what changed is.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changed);
}

void CountingLabel::forgetPiecesIfMany()
{
    if (m_pieces.size() >= MostPieces)
        m_pieces.clear();
}

void CountingLabel::paintEvent(QPaintEvent *event)
{
    paintText(event);
    // Only a screen reader's Tab brings the focus here; whoever looks on sees which count it reads.
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = palette().color(backgroundRole());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void CountingLabel::paintText(QPaintEvent *event)
{
    forgetPiecesIfMany();
    const std::optional<Line> drawn = line(text());
    m_paintedFromPieces = drawn.has_value();
    if (!drawn) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The pen the style's item text takes: the text role of the label's present colour group.
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    // Every piece starts where the one before it ended; a piece outside what is to be painted
    // again is left as it is.
    const qreal top = contentsRect().y();
    const int reach = overhang();
    qreal x = drawn->left;
    for (int i = 0; i < drawn->count; ++i) {
        const Piece *piece = drawn->pieces[i];
        if (event->region().intersects(inkRect(x, piece->advance, reach)))
            piece->layout->draw(&painter, QPointF(x, top));
        x += piece->advance;
    }
}

void CountingLabel::changeEvent(QEvent *event)
{
    // The kept pieces were shaped in the old font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_pieces.clear();
    QLabel::changeEvent(event);
}

} // namespace kestrova
