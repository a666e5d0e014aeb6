#include "ui/about/frmAbout.h"

#include "Version.h"
#include "core/Launcher.h"
#include "core/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/SysInfoFinder.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "ui/common/Accessibility.h"
#include "ui/common/FontFit.h"
#include "ui/common/Labels.h"
#include "ui/common/ReadableColours.h"
#include "ui/common/Resources.h"
#include "ui/common/WindowFonts.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <functional>

namespace kestrova {

const QString frmAbout::EmailAddress = QStringLiteral("kestrova@example.org");
const QString frmAbout::WebsiteAddress = QStringLiteral("https://www.example.org/kestrova");
QString frmAbout::SysInfoUnavailable()
{
    return tr("System Information Is Unavailable At This Time");
}

namespace {

// The link pointer, a pointing hand: X black, o white, . clear. The fingertip is the hot spot.
constexpr std::array<const char *, 32> HandRows = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".............XX.................",
    "............XooX................",
    "............XooX................",
    "............XooX................",
    "............XooX................",
    "............XooXXX..............",
    "............XooXooXXX...........",
    "............XooXooXooXX.........",
    ".........XX.XooXooXooXoX........",
    ".........XoXXooXooXooXoX........",
    ".........XooXooooooooooX........",
    "..........XoXooooooooooX........",
    "..........XooooooooooooX........",
    "...........XoooooooooooX........",
    "...........XooooooooooX.........",
    "............XoooooooooX.........",
    "............XoooooooooX.........",
    "............XXXXXXXXXXX.........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
constexpr QPoint HandHotSpot(13, 9);

QCursor linkCursor()
{
    QImage shape(32, 32, QImage::Format_Mono);
    QImage mask(32, 32, QImage::Format_Mono);
    shape.fill(0);
    mask.fill(0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = HandRows[std::size_t(y)][x];
            shape.setPixel(x, y, c == 'X' ? 1 : 0);
            mask.setPixel(x, y, c == '.' ? 0 : 1);
        }
    }
    return QCursor(
        QBitmap::fromImage(shape), QBitmap::fromImage(mask), HandHotSpot.x(), HandHotSpot.y());
}

// The box's written text colours: black texts, pure blue links.
const QColor WrittenText(0, 0, 0);
const QColor WrittenLink(0, 0, 255);

/// Gives a label on the box's background the written colour where it reads there, otherwise the
/// theme's colour for its kind of text (`role` of the box's palette).
void setTextColour(QWidget *widget, const QColor &written, QPalette::ColorRole role)
{
    const QPalette &theme = widget->window()->palette();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText,
        ReadableTextColour(written, theme.color(role), theme.color(QPalette::Window)));
    widget->setPalette(palette);
}

// The box's texts read from the top left and wrap at word ends.
QLabel *aboutLabel(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    return MakeLabel(parent, name, rect, text, Qt::AlignLeft | Qt::AlignTop, LabelWrap::Words);
}

// A picture box without a border that takes the size of its picture.
QLabel *makePicture(QWidget *parent, const QString &name, double leftTwips, double topTwips,
    const QString &resource)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    // The photographs come on a light backdrop of their own, which would sit as a light square
    // on a dark theme's window.
    const QPixmap pixmap = WithoutBackdrop(QImage(resource));
    picture->setPixmap(pixmap);
    // Where the box grows for the desktop's font, the pictures grow with it.
    picture->setScaledContents(true);
    picture->setGeometry(
        QRect(QPoint(TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips)), pixmap.size()));
    return picture;
}

QPushButton *makeButton(
    QWidget *parent, const QString &name, const QRect &rect, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

/// Two lines at one place, white 2 px under grey 1 px, which reads as an etched groove.
class EtchedLine final : public QWidget
{
    Q_OBJECT
public:
    explicit EtchedLine(QWidget *parent)
        : QWidget(parent)
    {
        SetAccessibleRole(staticMetaObject, QAccessible::Separator);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 2, Qt::white);
        painter.fillRect(0, 0, width(), 1, QColor(0x80, 0x80, 0x80));
    }
};

} // namespace

/// A label that looks and acts like a link: a press and release on it is a click.
class LinkLabel final : public QLabel
{
public:
    LinkLabel(const QString &text, QWidget *parent, std::function<void()> onClick)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        setTextFormat(Qt::PlainText);
        // The row is one classic dialog line high; today's faces draw taller lines, and a link
        // set on the row's floor keeps its descenders ("p") inside the row.
        setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        QFont font = DialogFont(8.25);
        font.setUnderline(true);
        setFont(font);
        setAutoFillBackground(false);
        setCursor(linkCursor());
        // Without a mouse the links are reached by Tab, like the buttons, and opened
        // by Enter or Space; a click does not move the focus away from the buttons.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                event->accept();
                m_onClick();
                return;
            }
            break;
        default:
            break;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        // Drawn as a label that takes no focus draws its text. One that does lays its text out
        // as a document, which it sets at the top of a row lower than the face's line, whatever
        // the alignment: the descenders and the underline would fall below the row.
        QStylePainter painter(this);
        painter.drawItemText(
            contentsRect(), int(alignment()), palette(), isEnabled(), text(), foregroundRole());
        if (!hasFocus())
            return;
        // A label draws no focus of its own; the style's focus frame shows where Enter goes.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(QPoint(0, 0),
            QSize(std::min(width(), fontMetrics().horizontalAdvance(text()) + 2), height()));
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (click)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

frmAbout::frmAbout(Services &services, QWidget *mainWindow)
    : QDialog(mainWindow)
    , m_services(services)
{
    RegisterUiResources();

    setAttribute(Qt::WA_DeleteOnClose);
    // A small-captioned tool window: close box only, and no task-bar entry.
    setWindowFlags(
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    // While a box waits, an activation of the About box goes on to the box.
    relayBlockedActivations(this);
    setWindowTitle(tr("About..."));
    // The client area takes the whole 6015 x 3255 twips: the lowest controls reach down to
    // 3120 twips, so taking the frame out of that size would cut the e-mail link off.
    setFixedSize(TwipsRect(0, 0, 6015, 3255).size());
    setWindowIcon(ProgramIcon());
    createControls();
    Form_Load();
    applyTextColours();
    // After the version text is in, so that it counts as well.
    FitToFont(this);
    centreOnScreen(this);
}

void frmAbout::createControls()
{
    lblTitle = aboutLabel(this, QStringLiteral("lblTitle"), TwipsRect(330, 120, 3885, 360),
        QStringView(ProgramTitle).toString());
    QFont titleFont = DialogFont(12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = aboutLabel(
        this, QStringLiteral("lblVersion"), TwipsRect(330, 480, 3885, 195), tr("Version"));

    lblDescription
        = aboutLabel(this, QStringLiteral("lblDescription"), TwipsRect(330, 840, 3885, 810),
            tr("Written to answer one question at a glance: how long until the day "
               "that matters? Kestrova counts down, and does little else."));

    picIcon = makePicture(
        this, QStringLiteral("picIcon"), 4680, 240, QStringLiteral(":/about/emblem.jpg"));

    auto *line = new EtchedLine(this);
    line->setObjectName(QStringLiteral("Line1"));
    const QRect lineStart = TwipsRect(120, 1800, 0, 0);
    line->setGeometry(lineStart.x(), lineStart.y(), TwipsToPixelsX(6000) - lineStart.x() + 1, 2);

    picPortrait = makePicture(
        this, QStringLiteral("picPortrait"), 120, 1920, QStringLiteral(":/about/portrait.jpg"));

    lblDisclaimer
        = aboutLabel(this, QStringLiteral("lblDisclaimer"), TwipsRect(1440, 1920, 2895, 585),
            tr("Tick, the alarm clock who keeps Kestrova's time, "
               "says hello."));

    cmdOK = makeButton(this, QStringLiteral("cmdOK"), TwipsRect(4605, 2160, 1260, 345), tr("OK"));
    // OK is the default button; Escape ends in reject(), which closes the box as OK does.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    cmdSysInfo = makeButton(this, QStringLiteral("cmdSysInfo"), TwipsRect(4620, 2640, 1245, 345),
        tr("&System Info..."));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    lblWebsite = new LinkLabel(WebsiteAddress, this, [this] { lblWebsite_Click(); });
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    lblWebsite->setGeometry(TwipsRect(1440, 2640, 3075, 195));

    lblEmail = new LinkLabel(EmailAddress, this, [this] { lblEmail_Click(); });
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblEmail->setGeometry(TwipsRect(1440, 2880, 3075, 195));

    cmdOK->setFocus();
}

void frmAbout::applyTextColours()
{
    if (!lblTitle)
        return;
    for (QLabel *label : {lblTitle, lblDescription, lblDisclaimer})
        setTextColour(label, WrittenText, QPalette::WindowText);
    for (QLabel *link : {static_cast<QLabel *>(lblWebsite), static_cast<QLabel *>(lblEmail)})
        setTextColour(link, WrittenLink, QPalette::Link);
}

void frmAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A theme changed while the box is open: the colours are chosen again for the new background.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyTextColours();
}

void frmAbout::Form_Load()
{
    //: %1 is the version number, as in "Version 1.5.7".
    lblVersion->setText(
        tr("Version %1")
            .arg(QString::number(version::Major) + u'.' + QString::number(version::Minor) + u'.'
                + QString::number(version::Revision)));
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own handling, which would go round through reject() again.
    event->accept();
}

void frmAbout::reject()
{
    close();
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::lblEmail_Click()
{
    // Whether the mail program came up is not examined; the user sees it or not.
    m_services.launcher.openDocument(QStringLiteral("mailto:") + EmailAddress);
}

void frmAbout::lblWebsite_Click()
{
    m_services.launcher.openDocument(WebsiteAddress);
}

void frmAbout::StartSysInfo()
{
    // No viewer installed, or one that will not start: either way the user is told.
    const QString viewer = m_services.sysInfo.findViewer();
    if (viewer.isEmpty() || !m_services.launcher.startProgram(viewer, {}))
        showUnavailable();
}

void frmAbout::showUnavailable()
{
    // An empty title puts the program's title in the caption.
    m_services.messages.show(SysInfoUnavailable(), QString(), MessageButtons::OK);
}

} // namespace kestrova

#include "frmAbout.moc"
