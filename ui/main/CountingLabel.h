#pragma once

#include <QLabel>
#include <QRegion>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <unordered_map>

namespace kestrova {

/// A label for a text that changes every second while most of it stays: "12 days,  3 hours, ...".
/// A plain label lays out and shapes its whole text at every paint. This one cuts the text into
/// pieces, each number with the words after it, shapes each piece once and keeps it, and at a
/// paint only places the kept pieces side by side, drawn exactly where the plain label draws the
/// same text. A text that would not fit on one line, and any set-up the shortcut does not know (a
/// frame, a margin, another alignment, rich text), is painted by the plain label itself.
/// text() and the accessible name stay the label's text. Readers are told of a new text only
/// while the label has the keyboard focus and only when more than its seconds changed; while a
/// screen reader runs, Tab reaches the label.
class CountingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CountingLabel(QWidget *parent = nullptr);
    ~CountingLabel() override;

    /// As QLabel::setText, but only the place of the old and the new text is painted again.
    /// (Called through a QLabel pointer, the plain label's setText paints the whole label; the
    /// result looks the same.)
    void setText(const QString &text);

    /// How many pieces have been shaped since the label was made: what a paint cost in text work.
    int shapedPieces() const { return m_shapedPieces; }
    /// Whether the last paint placed kept pieces, rather than leaving the text to the plain label.
    bool paintedFromPieces() const { return m_paintedFromPieces; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// Lays out and paints the new text.
    void showText(const QString &text);
    /// Paints the text, from the kept pieces or as the plain label.
    void paintText(QPaintEvent *event);

    struct Piece
    {
        std::unique_ptr<QTextLayout> layout;
        qreal advance = 0;
    };

    /// A text laid out as kept pieces side by side, at the left edge where the first starts.
    struct Line
    {
        const Piece *pieces[32] = {};
        int count = 0;
        qreal width = 0;
        qreal left = 0;
    };

    /// The shaped piece for `text`, shaped now if it is not kept yet.
    const Piece &piece(const QString &text);
    /// Starts the kept pieces over once there are many; never while lines made of them are in use.
    void forgetPiecesIfMany();
    /// `content` as kept pieces; none where the plain label has to paint it.
    std::optional<Line> line(const QString &content);
    /// How far a glyph's ink may reach past its advance.
    int overhang() const;
    /// Where glyphs set from `left` over `width` may leave ink.
    QRect inkRect(qreal left, qreal width, int overhang) const;
    /// What has to be painted again when the text changes from one line to the other; the whole
    /// label when either is the plain label's.
    QRegion changedInk(const std::optional<Line> &before, const std::optional<Line> &after) const;
    /// Whether the kept pieces can paint the text as the plain label would.
    bool drawsItself() const;

    std::unordered_map<QString, Piece> m_pieces;
    int m_shapedPieces = 0;
    bool m_paintedFromPieces = false;
};

} // namespace kestrova
