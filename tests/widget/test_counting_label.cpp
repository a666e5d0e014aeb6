// The counting label draws its text from kept pieces: pixel for pixel as a plain label draws the
// same text, with only the pieces it has not seen before shaped, and read as the plain label is.

#include "core/RemainingTime.h"
#include "ui/common/Labels.h"
#include "ui/common/WindowFonts.h"
#include "ui/main/CountingLabel.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

// This enum names the fonts the rows can set. Font::Dialog falls through the switch below to the
// dialog font.
enum class Font { Counter, Title, Dialog };

QFont fontFor(Font font)
{
    switch (font) {
    case Font::Counter:
        return DisplayFont(9.75);
    case Font::Title:
        return DisplayFont(12);
    case Font::Dialog:
        break;
    }
    return DialogFont(8.25);
}

/// A label as the main window sets up its counters, `label` being a plain one or a counting one.
template<typename Label> std::unique_ptr<QLabel> setUp(QSize size, Font font, const QString &text)
{
    auto label = std::make_unique<Label>();
    SetUpLabel(label.get(), u"lbl"_s, QRect(QPoint(0, 0), size), text,
        Qt::AlignHCenter | Qt::AlignTop, LabelWrap::Words);
    // The font is set after SetUpLabel, so that the test's font is the one in effect when the
    // label is drawn.
    label->setFont(fontFor(font));
    return label;
}

/// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // The filter always returns false: it only counts paints and lets each one reach the widget.
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void paintPending()
{
    // Posted events, such as update requests, are sent first, and then the event loop runs. This
    // lets the paints they cause happen before the caller looks at the screen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QImage drawn(QLabel *label)
{
    // Both images are converted to ARGB32 so that they compare pixel by pixel whatever format grab
    // returns.
    return label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// This declaration lets Font be used as a QTest column type in drawsAsThePlainLabel_data.
Q_DECLARE_METATYPE(Font)

class TestCountingLabel : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsThePlainLabel_data();
    void drawsAsThePlainLabel();
    void shapesOnlyNewPieces();
    void paintsOnlyWhatChanged_data();
    void paintsOnlyWhatChanged();
    void readAsThePlainLabel_data();
    void readAsThePlainLabel();
};

void TestCountingLabel::drawsAsThePlainLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Font>("font");
    QTest::addColumn<bool>("enabled");
    // Whether the kept pieces draw it; otherwise the plain label's painting does.
    QTest::addColumn<bool>("fromPieces");

    // The counter width matches lblTimer3 in paintsOnlyWhatChanged. An odd width of 336 makes a
    // centred text start on half a pixel. The narrow 150 by 60 size forces word wrap onto more
    // lines.
    const QSize counter(337, 25);
    const QSize oddWidth(336, 25);
    const QSize narrow(150, 60);
    const QString full = u"0 days,  0 hours,  0 minutes,  0 seconds!"_s;
    QTest::newRow("all at zero") << full << counter << Font::Counter << true << true;
    QTest::newRow("one of each, singular words")
        << u"1 day,  1 hour,  1 minute,  1 second!"_s << counter << Font::Counter << true << true;
    QTest::newRow("every digit") << u"1234 days,  5 hours,  6 minutes,  7 seconds!"_s << counter
                                 << Font::Counter << true << true;
    QTest::newRow("hours in total")
        << u"89 hours,  50 minutes,  9 seconds!"_s << counter << Font::Counter << true << true;
    QTest::newRow("minutes in total")
        << u"5038 minutes,  48 seconds!"_s << counter << Font::Counter << true << true;
    QTest::newRow("largest total of seconds")
        << u"2147483647 seconds!"_s << counter << Font::Counter << true << true;
    QTest::newRow("centred on half a pixel")
        << u"1 day,  1 hour,  1 minute,  1 second!"_s << oddWidth << Font::Counter << true << true;
    QTest::newRow("centred on half a pixel, another text")
        << u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s << oddWidth << Font::Counter << true
        << true;
    QTest::newRow("larger font") << u"12 days,  0 hours,  59 minutes,  58 seconds!"_s << counter
                                 << Font::Title << true << true;
    QTest::newRow("another family")
        << u"3 hours,  7 minutes,  0 seconds!"_s << counter << Font::Dialog << true << true;
    // From here on, rows with fromPieces false are the cases the pieces do not draw: a disabled
    // label, a wrapped line, blanks at either end, letters outside plain ASCII, text ending in a
    // number, and an empty text. Text before the first number is still drawn from pieces.
    QTest::newRow("disabled") << full << counter << Font::Counter << false << false;
    QTest::newRow("too long for one line") << u"24855 days,  3 hours,  14 minutes,  7 seconds!"_s
                                           << narrow << Font::Counter << true << false;
    QTest::newRow("a word too long for the line")
        << u"123456789012345678901234567890 seconds!"_s << narrow << Font::Counter << true << false;
    QTest::newRow("leading blank") << u" 5 seconds!"_s << counter << Font::Counter << true << false;
    QTest::newRow("trailing blank")
        << u"5 seconds! "_s << counter << Font::Counter << true << false;
    QTest::newRow("accented letters")
        << u"5 sécondes, 3 déjà!"_s << counter << Font::Counter << true << false;
    QTest::newRow("Cyrillic") << u"5 секунд!"_s << counter << Font::Counter << true << false;
    QTest::newRow("a number at the end")
        << u"seconds left: 5"_s << counter << Font::Counter << true << false;
    QTest::newRow("words before the first number")
        << u"left: 5 seconds, 12 minutes!"_s << counter << Font::Counter << true << true;
    QTest::newRow("empty") << QString() << counter << Font::Counter << true << false;

    // The window's own texts over a spread of times, every digit in every place.
    for (const qint32 seconds : {1, 59, 61, 3599, 3601, 86399, 86401, 97531, 1234567, 8642093,
             31536000, 864000000, 2147483647}) {
        // The fields are derived from the total in the way the window splits it. For example,
        // 97531 s gives TotalMinutes 1625, TotalHours 27, Days 1, Hours 27 % 24 = 3, Minutes 1625
        // % 60 = 5 and Seconds 31.
        RemainingTime remaining;
        remaining.TotalSeconds = seconds;
        remaining.TotalMinutes = seconds / 60;
        remaining.TotalHours = seconds / 3600;
        remaining.Days = seconds / 86400;
        remaining.Hours = remaining.TotalHours % 24;
        remaining.Minutes = remaining.TotalMinutes % 60;
        remaining.Seconds = seconds % 60;
        const TimerTexts texts = FormatTimerTexts(remaining);
        // Each text FormatTimerTexts returns becomes its own row at both widths. Every counter
        // text is therefore checked with whole and half-pixel centring.
        for (size_t i = 0; i < texts.size(); ++i) {
            for (const QSize size : {counter, oddWidth}) {
                QTest::addRow("%d s, counter %zu, %d px wide", seconds, i, size.width())
                    << texts[i] << size << Font::Counter << true << true;
            }
        }
    }
}

void TestCountingLabel::drawsAsThePlainLabel()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(Font, font);
    QFETCH(bool, enabled);
    QFETCH(bool, fromPieces);

    // Both labels are built the same way and get the same enabled state. Any difference in the
    // images can then come only from how the text is painted.
    const auto plain = setUp<QLabel>(size, font, text);
    const auto counting = setUp<CountingLabel>(size, font, text);
    plain->setEnabled(enabled);
    counting->setEnabled(enabled);

    const QImage expected = drawn(plain.get());
    const QImage actual = drawn(counting.get());
    QCOMPARE(actual.size(), expected.size());
    // On a mismatch, both images are saved before failing, so the pixels can be compared by eye.
    if (actual != expected) {
        expected.save(QDir::temp().filePath(u"counting-label-plain.png"_s));
        actual.save(QDir::temp().filePath(u"counting-label-pieces.png"_s));
        QFAIL("the counting label draws its text otherwise than the plain label (both images "
              "are in the temporary folder)");
    }
    // Where text is drawn at all, something must be on the image, or the comparison shows little.
    if (!text.isEmpty())
        QVERIFY(expected != drawn(setUp<QLabel>(size, font, QString()).get()));
    // setUp<CountingLabel> built this label, so the cast is to its real type. The assertion checks
    // which painting path actually drew it.
    QCOMPARE(static_cast<CountingLabel *>(counting.get())->paintedFromPieces(), fromPieces);
}

void TestCountingLabel::shapesOnlyNewPieces()
{
    const auto label = setUp<CountingLabel>(
        QSize(337, 25), Font::Counter, u"1 day,  2 hours,  3 minutes,  4 seconds!"_s);
    auto *counting = static_cast<CountingLabel *>(label.get());
    drawn(counting);
    // Four numbers, each with its word.
    QVERIFY(counting->paintedFromPieces());
    // shapedPieces counts every piece shaped since the label was built. The four number-and-word
    // pieces of the first text set it to 4.
    QCOMPARE(counting->shapedPieces(), 4);

    // The next second: only the seconds are shaped.
    counting->setText(u"1 day,  2 hours,  3 minutes,  5 seconds!"_s);
    drawn(counting);
    // Only "5 seconds" is new, so the count goes from 4 to 5. Going back to "4 seconds" reuses the
    // kept piece, and the count stays at 5.
    QCOMPARE(counting->shapedPieces(), 5);
    // A number seen before costs nothing.
    counting->setText(u"1 day,  2 hours,  3 minutes,  4 seconds!"_s);
    drawn(counting);
    QCOMPARE(counting->shapedPieces(), 5);

    // Another font shapes everything again, and still draws as the plain label does.
    counting->setFont(fontFor(Font::Title));
    const QImage actual = drawn(counting);
    // After the font change, the four pieces of the current text are shaped again, so 5 + 4 = 9.
    QCOMPARE(counting->shapedPieces(), 9);
    const auto plain = setUp<QLabel>(QSize(337, 25), Font::Title, counting->text());
    QVERIFY(actual == drawn(plain.get()));
}

void TestCountingLabel::paintsOnlyWhatChanged_data()
{
    QTest::addColumn<QStringList>("texts");
    // Whether the button beside the text may be painted again on the last change.
    QTest::addColumn<bool>("buttonPainted");
    const QString late = u"1 day,  2 hours,  3 minutes,  59 seconds!"_s;
    QTest::newRow("one second") << QStringList {u"97531 seconds!"_s, u"97530 seconds!"_s} << false;
    QTest::newRow("a digit of the same width")
        << QStringList {u"20 seconds!"_s, u"21 seconds!"_s, u"26 seconds!"_s} << false;
    QTest::newRow("each digit after each, in every place") << QStringList {u"1975308642 seconds!"_s,
        u"1975308641 seconds!"_s, u"1975308607 seconds!"_s, u"1975308177 seconds!"_s,
        u"1975301111 seconds!"_s, u"1975371119 seconds!"_s, u"1977771110 seconds!"_s}
                                                           << false;
    QTest::newRow("the seconds of three counters") << QStringList {
        u"4 hours,  17 minutes,  11 seconds!"_s, u"4 hours,  17 minutes,  10 seconds!"_s,
        u"4 hours,  17 minutes,  47 seconds!"_s,
        u"4 hours,  16 minutes,  41 seconds!"_s} << false;
    QTest::newRow("narrower, the line moves")
        << QStringList {u"3 minutes,  40 seconds!"_s, u"3 minutes,  1 second!"_s} << false;
    QTest::newRow("wider") << QStringList {u"9 seconds!"_s, u"10000 seconds!"_s} << false;
    // The accented text goes to the plain label's painting, which repaints the whole label, button
    // area included. The return to the counting text may then repaint the button as well.
    QTest::newRow("to the plain label's painting and back")
        << QStringList {late, u"5 sécondes!"_s, late} << true;
    QTest::newRow("a long line over the button")
        << QStringList {u"7 seconds!"_s, u"100 days,  20 hours,  30 minutes,  40 seconds!"_s}
        << true;
}

void TestCountingLabel::paintsOnlyWhatChanged()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, buttonPainted);

    // The bottom counter of the main window shares its row with a button at each end.
    QWidget window;
    window.setFixedSize(353, 145);
    auto *label = new CountingLabel(&window);
    SetUpLabel(label, u"lblTimer3"_s, QRect(8, 112, 337, 25), texts.first(),
        Qt::AlignHCenter | Qt::AlignTop, LabelWrap::Words);
    label->setFont(fontFor(Font::Counter));
    auto *button = new QPushButton(u"E&xit"_s, &window);
    button->setGeometry(280, 112, 65, 25);
    window.show();
    // grabWindow reads what is really on the screen, so the window must be exposed and its pending
    // paints done first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    paintPending();

    // The counter is installed after the first full paint, so it sees only the paints that the
    // text changes cause.
    PaintCounter buttonPaints(button);
    int lastButtonPaints = 0;
    // The first text is already set, so only the changes that follow it are applied.
    for (const QString &text : texts.sliced(1)) {
        // The count is reset for each text, so lastButtonPaints holds only the paints caused by
        // the final change.
        buttonPaints.paints = 0;
        label->setText(text);
        paintPending();
        lastButtonPaints = buttonPaints.paints;
        QCOMPARE(label->text(), text);
        // What is on the screen is what a full painting of the window gives: nothing of the
        // old text is left, nothing of the new one is missing.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        // window.grab repaints the whole window into a pixmap. It is compared with the screen in
        // RGB32 so that alpha does not count.
        const QImage full = window.grab().toImage();
        QCOMPARE(shown.size(), full.size());
        QVERIFY2(shown.convertToFormat(QImage::Format_RGB32)
                == full.convertToFormat(QImage::Format_RGB32),
            qPrintable(
                u"after \"%1\" the window shows other pixels than a full painting"_s.arg(text)));
    }
    // A paint of the button on a row whose expected value is false means the label updated more
    // than the area that changed.
    QCOMPARE(lastButtonPaints > 0, buttonPainted);
}

void TestCountingLabel::readAsThePlainLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("counter") << u"0 days,  0 hours,  0 minutes,  0 seconds!"_s;
    QTest::newRow("total") << u"2147483647 seconds!"_s;
    QTest::newRow("accented") << u"5 sécondes!"_s;
}

void TestCountingLabel::readAsThePlainLabel()
{
    QFETCH(QString, text);
    const auto plain = setUp<QLabel>(QSize(337, 25), Font::Counter, text);
    // The counting label starts with other text, so setText must replace both what is drawn and
    // what accessibility reads.
    const auto counting = setUp<CountingLabel>(QSize(337, 25), Font::Counter, u"old text"_s);
    counting->setText(text);
    QCOMPARE(counting->text(), text);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(counting.get());
    QAccessibleInterface *readPlain = QAccessible::queryAccessibleInterface(plain.get());
    QVERIFY(read && readPlain);
    QCOMPARE(read->text(QAccessible::Name), text);
    // Matching the plain label's role means the counting label reads as a label to assistive
    // tools.
    QCOMPARE(read->role(), readPlain->role());
}

QTEST_MAIN(TestCountingLabel)
#include "test_counting_label.moc"
