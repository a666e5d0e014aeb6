#include "ui/options/frmOptions.h"

#include "core/Conversions.h"
#include "core/Duration.h"
#include "core/FileProbe.h"
#include "core/LocalDates.h"
#include "core/MessageBoxes.h"
#include "core/ProfileFields.h"
#include "core/SerialDate.h"
#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/TargetMoment.h"
#include "core/TimerControl.h"
#include "core/TimerSchedule.h"
#include "core/modGlobal.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"
#include "ui/common/FontFit.h"
#include "ui/common/Labels.h"
#include "ui/common/Resources.h"
#include "ui/common/SettingsFileFor.h"
#include "ui/common/WindowFonts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace kestrova {

namespace {

const char *const ErrorTitle = QT_TRANSLATE_NOOP("kestrova::frmOptions", "Error!");
const char *const SaveFailedTitle = QT_TRANSLATE_NOOP("kestrova::frmOptions", "Uhoh...");

constexpr int LowestInterval = 0;
constexpr int HighestInterval = 30;

/// Holds a text box to a typing limit without touching what the program puts
/// in: QLineEdit::setMaxLength would also cut texts set from code, which the
/// dialog must show whole. An edit by the user that makes the text longer than
/// the limit (or than the text already was, if that is longer) keeps only as
/// much of what was typed, pasted or committed by an input method as fits.
///
/// It works as the box's validator because the box asks its validator about
/// every change before it tells anyone of it, and applies the corrected text
/// itself. Cutting the text from a textEdited handler instead rewrites it in
/// the middle of the box's own notification, after which the box still reports
/// the uncut text as changed; anything that learns the box's contents from the
/// signals then counts the extra character as already there and lets the next
/// one through.
class TypingLimit final : public QValidator
{
public:
    TypingLimit(QLineEdit *edit, int limit)
        : QValidator(edit)
        , m_edit(edit)
        , m_limit(limit)
    {
        m_edit->setMaxLength(std::numeric_limits<int>::max());
        m_before = m_edit->text();
        m_edit->setValidator(this);
    }

    State validate(QString &text, int &cursor) const override
    {
        // setText clears the modified flag before the box asks; every edit by the user
        // (keys, paste, drop, input method, undo) has set it by then.
        if (m_edit->isModified())
            Limit(text, cursor);
        m_before = text;
        return Acceptable;
    }

private:
    void Limit(QString &text, int &cursor) const
    {
        const QString &before = m_before;
        const qsizetype allowed = std::max<qsizetype>(m_limit, before.size());
        if (text.size() <= allowed)
            return;

        // The edit replaced the part between what it left alone at both ends.
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(before.size(), text.size());
        while (prefix < shorter && before[prefix] == text[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
            && before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = text.size() - prefix - suffix;
        qsizetype kept = std::max<qsizetype>(0, inserted - (text.size() - allowed));
        // Half a character outside the basic plane would be no character at all.
        if (kept > 0 && text[prefix + kept - 1].isHighSurrogate())
            --kept;

        text = text.left(prefix) + text.mid(prefix, kept) + text.right(suffix);
        cursor = int(prefix + kept);
    }

    QLineEdit *m_edit;
    int m_limit;
    /// The box's text as last validated: what an edit by the user starts from.
    mutable QString m_before;
};

/// Shows a text in a box from its beginning, as a freshly filled box should, rather than
/// scrolled to its end where setText leaves the cursor.
void showText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

// What a box shows for each kind of profile value, and what a typed text
// (trimmed, and valid: validation has passed) puts into the active record.
QString boxText(const QString &text)
{
    return text;
}

/// A count of milliseconds shows as seconds.
QString boxText(qint32 milliseconds)
{
    return NumberText(double(milliseconds) / 1000.0);
}

QString boxText(SerialDate date)
{
    return UserDateForm().format(date);
}

void takeTyped(const QString &typed, QString &text, const ActiveSettingsRecord &)
{
    text = typed;
}

void takeTyped(const QString &typed, qint32 &milliseconds, const ActiveSettingsRecord &)
{
    milliseconds = FloorToInt32(typed).value_or(0) * 1000;
}

void takeTyped(const QString &typed, SerialDate &date, const ActiveSettingsRecord &active)
{
    date = UserDateForm().parse(typed).value_or(active.DateThen);
}

} // namespace

frmOptions::frmOptions(Services &services, QWidget *mainWindow)
    : QWidget(mainWindow,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // While a box waits, an activation of the dialog goes on to the box.
    relayBlockedActivations(this);
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    // The written 3825 twips, and a row for the repeat and the heads-up below the buttons.
    setFixedSize(TwipsRect(0, 0, 4815, 4245).size());
    setWindowIcon(ProgramIcon());
    setFont(DialogFont());
    createControls();
    // Before the opening centres the dialog, so that it is centred at the size it takes.
    FitToFont(this, [this] { fitScheduleRow(); });
    Form_Load();
}

/// The dialog's tables of controls. A friend of the dialog, so that the rows can name the
/// members they fill.
struct frmOptionsLayout
{
    /// A text box with the caption on its left that names it for accessibility tools and lends
    /// it its tip. A row's name follows "lbl" and "txt" in the controls' names. Places are in
    /// twips; every caption is 255 high, every box 285.
    struct BoxRow
    {
        QStringView name;
        QLabel *frmOptions::*caption;
        QLineEdit *frmOptions::*box;
        /// The caption and the tip, translated as the controls are made.
        const char *text;
        const char *tip;
        double captionLeft;
        double captionWidth;
        double top;
        double boxWidth;
        /// The profile field the box edits, which sets its typing limit.
        const ProfileField *field;
        /// Empty: the box's own alignment.
        Qt::Alignment boxAlignment;
    };
    static constexpr double BoxLeft = 1800;
    static constexpr double CaptionHeight = 255;
    static constexpr double BoxHeight = 285;
    /// The text boxes, top to bottom.
    static const BoxRow Boxes[5];

    /// A button; a row's name follows "cmd". Every button is 735 x 255 twips.
    struct ButtonRow
    {
        QStringView name;
        QPushButton *frmOptions::*button;
        const char *caption;
        double left;
        double top;
        bool enabled;
        void (frmOptions::*click)();
    };
    static constexpr double ButtonWidth = 735;
    static constexpr double ButtonHeight = 255;
    /// The buttons in two rows, left to right. Edit and Import wait for a settings file.
    static const ButtonRow Buttons[7];
};

const frmOptionsLayout::BoxRow frmOptionsLayout::Boxes[5] = {
    {u"Titlebar", &frmOptions::lblTitlebar, &frmOptions::txtTitlebar,
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Titlebar Text:"),
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Form titlebar text.  Max 255 characters."), 480,
        1215, 1080, 2655, &ProfileFieldOf(&Profile::TitlebarText), {}},
    {u"Title", &frmOptions::lblTitle, &frmOptions::txtTitle,
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Form Title:"),
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Form title text.  Max 255 characters."), 480,
        1215, 1440, 2655, &ProfileFieldOf(&Profile::TitleText), {}},
    {u"Date", &frmOptions::lblDate, &frmOptions::txtDate,
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Custom Date:"),
        QT_TRANSLATE_NOOP("kestrova::frmOptions",
            "A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, "
            "1h30m, 2 hours, in 10 minutes, +1:30"),
        480, 1215, 1800, 2655, &ProfileFieldOf(&Profile::DateThen), {}},
    {u"Alarm", &frmOptions::lblAlarm, &frmOptions::txtAlarm,
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Alarm Message:"),
        QT_TRANSLATE_NOOP(
            "kestrova::frmOptions", "Celebration text for when it hits zero.  Max 255 characters."),
        480, 1215, 2160, 2655, &ProfileFieldOf(&Profile::AlarmText), {}},
    {u"Update", &frmOptions::lblUpdate, &frmOptions::txtUpdate,
        QT_TRANSLATE_NOOP("kestrova::frmOptions", "Update Interval (s):"),
        QT_TRANSLATE_NOOP("kestrova::frmOptions",
            "A number of seconds between countdown updates.  0 to 30 seconds."),
        240, 1455, 2520, 495, &ProfileFieldOf(&Profile::UpdateTime), Qt::AlignCenter},
};

const frmOptionsLayout::ButtonRow frmOptionsLayout::Buttons[7] = {
    {u"Default", &frmOptions::cmdDefault, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&Default"),
        780, 3000, true, &frmOptions::cmdDefault_Click},
    {u"Cancel", &frmOptions::cmdCancel, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&Cancel"), 1620,
        3000, true, &frmOptions::cmdCancel_Click},
    {u"OK", &frmOptions::cmdOK, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&OK"), 2460, 3000, true,
        &frmOptions::cmdOK_Click},
    {u"Apply", &frmOptions::cmdApply, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&Apply"), 3300,
        3000, true, &frmOptions::cmdApply_Click},
    {u"Export", &frmOptions::cmdExport, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&Export"), 1200,
        3360, true, &frmOptions::cmdExport_Click},
    {u"Edit", &frmOptions::cmdEdit, QT_TRANSLATE_NOOP("kestrova::frmOptions", "E&dit"), 2040, 3360,
        false, &frmOptions::cmdEdit_Click},
    {u"Import", &frmOptions::cmdImport, QT_TRANSLATE_NOOP("kestrova::frmOptions", "&Import"), 2880,
        3360, false, &frmOptions::cmdImport_Click},
};

void frmOptions::createControls()
{
    // Created in tab order, so the focus chain starts out right as well.
    QList<QWidget *> tabOrder;
    createSlider(tabOrder);
    createTextBoxes(tabOrder);
    showDateUnderstood();
    connect(txtDate, &QLineEdit::textChanged, this, &frmOptions::showDateUnderstood);
    createStartBox(tabOrder);
    createButtons(tabOrder);
    // After the written controls, whose tab order stays as it was.
    createScheduleRow(tabOrder);

    lblOptions = MakeLabel(this, QStringLiteral("lblOptions"), TwipsRect(1860, 120, 1215, 375),
        tr("Options:"), Qt::AlignCenter, LabelWrap::OneLine);
    lblOptions->setFont(DisplayFont(14.25));

    // Shown only while the date box holds the user's own text over a target set outside.
    lblChanged = MakeLabel(this, QStringLiteral("lblChanged"), TwipsRect(60, 60, 1770, 495),
        QString(), Qt::AlignLeft | Qt::AlignVCenter, LabelWrap::Words);
    QFont small = lblChanged->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    lblChanged->setFont(small);
    lblChanged->hide();

    fitCaptions();
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void frmOptions::createSlider(QList<QWidget *> &tabOrder)
{
    sldTimer = new QSlider(Qt::Horizontal, this);
    sldTimer->setObjectName(QStringLiteral("sldTimer"));
    sldTimer->setRange(0, ProfileCount - 1);
    sldTimer->setSingleStep(1);
    sldTimer->setPageStep(5);
    sldTimer->setTickPosition(QSlider::TicksBelow);
    sldTimer->setTickInterval(1);
    sldTimer->setToolTip(tr("Pick a timer, any timer."));
    // The slider stands for the "Timer" option; no label sits beside it.
    sldTimer->setAccessibleName(tr("Timer"));
    sldTimer->setGeometry(TwipsRect(360, 600, 4095, 315));
    connect(sldTimer, &QSlider::valueChanged, this, [this] {
        if (!m_settingSlider)
            sldTimer_Scroll();
    });
    tabOrder.append(sldTimer);
}

void frmOptions::createTextBoxes(QList<QWidget *> &tabOrder)
{
    using Layout = frmOptionsLayout;
    for (const Layout::BoxRow &row : Layout::Boxes) {
        QLabel *caption = MakeLabel(this, QStringLiteral("lbl").append(row.name),
            TwipsRect(row.captionLeft, row.top, row.captionWidth, Layout::CaptionHeight),
            tr(row.text), Qt::AlignRight | Qt::AlignVCenter, LabelWrap::OneLine);
        caption->setToolTip(tr(row.tip));

        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt").append(row.name));
        box->setToolTip(caption->toolTip());
        box->setAccessibleName(caption->text());
        caption->setBuddy(box);
        new TypingLimit(box, row.field->typingLimit);
        box->setGeometry(TwipsRect(Layout::BoxLeft, row.top, row.boxWidth, Layout::BoxHeight));
        if (row.boxAlignment != Qt::Alignment())
            box->setAlignment(row.boxAlignment);

        this->*row.caption = caption;
        this->*row.box = box;
        tabOrder.append(box);
    }
}

void frmOptions::showDateUnderstood()
{
    // In a locale whose dates read otherwise than the written form, 5/6 can mean two days: the
    // tooltip spells out the one the box is read as, with the month's name.
    const DateForm form = UserDateForm();
    if (form.isWritten())
        return;
    // The box's own tip is its caption's; the date understood goes under it.
    const QString tip = lblDate->toolTip();
    const auto date = form.parse(TrimBlanks(txtDate->text()).toString());
    txtDate->setToolTip(date ? tip + u'\n' + form.spelt(*date) : tip);
}

void frmOptions::createStartBox(QList<QWidget *> &tabOrder)
{
    chkStart = new QCheckBox(tr("Start in tray? "), this);
    chkStart->setObjectName(QStringLiteral("chkStart"));
    chkStart->setAccessibleName(chkStart->text().trimmed());
    // The box sits to the right of its caption.
    chkStart->setLayoutDirection(Qt::RightToLeft);
    chkStart->setGeometry(TwipsRect(3240, 2520, 1215, 255));
    tabOrder.append(chkStart);
}

void frmOptions::createButtons(QList<QWidget *> &tabOrder)
{
    using Layout = frmOptionsLayout;
    for (const Layout::ButtonRow &row : Layout::Buttons) {
        auto *button = new QPushButton(tr(row.caption), this);
        button->setObjectName(QStringLiteral("cmd").append(row.name));
        // Outside a QDialog an auto-default button answers Enter only while it has
        // the focus, and no button answers Enter otherwise.
        button->setAutoDefault(true);
        button->setGeometry(
            TwipsRect(row.left, row.top, Layout::ButtonWidth, Layout::ButtonHeight));
        button->setEnabled(row.enabled);
        connect(button, &QPushButton::clicked, this, row.click);
        this->*row.button = button;
        tabOrder.append(button);
    }
}

void frmOptions::createScheduleRow(QList<QWidget *> &tabOrder)
{
    const QString ruleTip
        = tr("When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, "
             "monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or "
             "every:2w. Choose one or type one.");
    lblRepeat = MakeLabel(this, QStringLiteral("lblRepeat"), TwipsRect(120, 3765, 780, 255),
        tr("Repeat:"), Qt::AlignRight | Qt::AlignVCenter, LabelWrap::OneLine);
    lblRepeat->setToolTip(ruleTip);
    cboRepeat = new QComboBox(this);
    cboRepeat->setObjectName(QStringLiteral("cboRepeat"));
    cboRepeat->setEditable(true);
    // Enter in the box does nothing, as in the written boxes; a typed rule is not a new item.
    cboRepeat->setInsertPolicy(QComboBox::NoInsert);
    cboRepeat->addItems({QStringLiteral("never"), QStringLiteral("daily"), QStringLiteral("weekly"),
        QStringLiteral("weekly:mon,tue,wed,thu,fri"), QStringLiteral("monthly"),
        QStringLiteral("monthly-last"), QStringLiteral("yearly"), QStringLiteral("yearly:mar1"),
        QStringLiteral("every:2w")});
    cboRepeat->lineEdit()->setMaxLength(64);
    cboRepeat->setToolTip(ruleTip);
    cboRepeat->setAccessibleName(lblRepeat->text());
    // The box typed into is a control of its own to a screen reader.
    cboRepeat->lineEdit()->setAccessibleName(cboRepeat->accessibleName());
    cboRepeat->setGeometry(TwipsRect(960, 3735, 1560, 315));
    lblRepeat->setBuddy(cboRepeat);

    const QString headsUpTip = tr(
        "A notification this many minutes before the target, 1 to 1440; none for no heads-up.");
    lblHeadsUp = MakeLabel(this, QStringLiteral("lblHeadsUp"), TwipsRect(2580, 3765, 840, 255),
        tr("Heads-up:"), Qt::AlignRight | Qt::AlignVCenter, LabelWrap::OneLine);
    lblHeadsUp->setToolTip(headsUpTip);
    spnHeadsUp = new QSpinBox(this);
    spnHeadsUp->setObjectName(QStringLiteral("spnHeadsUp"));
    spnHeadsUp->setRange(0, MaxHeadsUpMinutes);
    spnHeadsUp->setSpecialValueText(QStringLiteral("none"));
    spnHeadsUp->setSuffix(QStringLiteral(" min"));
    spnHeadsUp->setToolTip(headsUpTip);
    spnHeadsUp->setAccessibleName(tr("Heads-up (minutes):"));
    if (auto *typed = spnHeadsUp->findChild<QLineEdit *>())
        typed->setAccessibleName(spnHeadsUp->accessibleName());
    spnHeadsUp->setGeometry(TwipsRect(3480, 3735, 975, 315));
    lblHeadsUp->setBuddy(spnHeadsUp);
    // The row's captions are fitted once the dialog has its size (fitScheduleRow).
    KeepOutOfFontFit(lblRepeat);
    KeepOutOfFontFit(lblHeadsUp);

    tabOrder.append(cboRepeat);
    tabOrder.append(spnHeadsUp);
}

void frmOptions::showSchedule(const TimerSchedule &schedule)
{
    cboRepeat->setEditText(FormatRepeatRule(schedule.repeat));
    cboRepeat->lineEdit()->setCursorPosition(0);
    spnHeadsUp->setValue(schedule.headsUpMinutes);
}

void frmOptions::fitCaptions()
{
    // Fonts differ from desktop to desktop, and a right-aligned caption that is wider than its
    // place would lose its first letters.
    const int margin = TwipsToPixelsX(60);
    for (const frmOptionsLayout::BoxRow &row : frmOptionsLayout::Boxes)
        GrowToTheLeft(this->*row.caption, margin);
    GrowToTheLeft(chkStart, txtUpdate->geometry().right() + 1 + margin);
}

void frmOptions::fitScheduleRow()
{
    // The row was laid out for its English captions. A longer one (a translation, a large
    // desktop font) first takes room from the repeat box, which holds short rules, and shrinks
    // below the other captions' size only when the box has given half of its width.
    const int margin = int(std::lround(TwipsToPixelsX(60) * FontFitScale(this)));
    const int least = cboRepeat->width() / 2;
    for (QLabel *caption : {lblRepeat, lblHeadsUp})
        caption->setFont(QFont());

    const int gap = cboRepeat->x() - (lblRepeat->geometry().right() + 1);
    const auto repeatPlace = [&] {
        return QRect(QPoint(margin, lblRepeat->y()),
            QPoint(cboRepeat->x() - gap - 1, lblRepeat->geometry().bottom()));
    };
    while (cboRepeat->width() > least && !TextFitsAt(lblRepeat, repeatPlace()))
        cboRepeat->setGeometry(cboRepeat->geometry().adjusted(1, 0, 0, 0));
    lblRepeat->setGeometry(QRect(lblRepeat->geometry().topLeft(), repeatPlace().bottomRight()));
    GrowToTheLeft(lblRepeat, margin);

    const auto headsUpPlace = [&] {
        return QRect(QPoint(cboRepeat->geometry().right() + 1 + margin, lblHeadsUp->y()),
            lblHeadsUp->geometry().bottomRight());
    };
    while (cboRepeat->width() > least && !TextFitsAt(lblHeadsUp, headsUpPlace()))
        cboRepeat->setGeometry(cboRepeat->geometry().adjusted(0, 0, -1, 0));
    GrowToTheLeft(lblHeadsUp, cboRepeat->geometry().right() + 1 + margin);
}

void frmOptions::Form_Load()
{
    auto &active = modGlobal::ActiveSettings;
    const SettingsStore &store = m_services.store;

    active.Startup = ReadStartup(store);
    chkStart->setChecked(active.Startup == 1);

    active.TimerSection = ReadProfileSection(store);
    setSliderPosition(ProfilePosition(active.TimerSection));

    // The stored target goes in as it is: the 68-year rule is checked only on Apply and OK.
    const Profile profile = ReadProfile(store, active.TimerSection, ReadSite::DialogOpening);
    SetActiveProfile(active, profile);
    m_shownMoment = ReadTargetMoment(store, active.TimerSection);
    active.TargetMoment = m_shownMoment;
    showProfile(profile);
    showSchedule(ReadTimerSchedule(store, active.TimerSection));

    if (m_services.files.fileExists(SettingsFileName)) {
        cmdEdit->setEnabled(true);
        cmdImport->setEnabled(true);
    }

    centreOnScreen(this);
}

void frmOptions::sldTimer_Scroll()
{
    auto &active = modGlobal::ActiveSettings;
    const SettingsStore &store = m_services.store;

    active.TimerSection = ProfileSection(sldTimer->value());
    m_shownMoment = ReadTargetMoment(store, active.TimerSection);
    showProfile(ReadProfile(store, active.TimerSection, ReadSite::SliderMove));
    showSchedule(ReadTimerSchedule(store, active.TimerSection));
}

bool frmOptions::Validate()
{
    auto &active = modGlobal::ActiveSettings;

    std::optional<Refusal> refusal;

    // An interval that is no number at all is as wrong as one out of range.
    const auto interval = FloorToInt32(TrimBlanks(txtUpdate->text()).toString());
    if (!interval || *interval < LowestInterval || *interval > HighestInterval)
        refusal = Refusal::BadInterval;

    // The date is checked also after a bad interval, and its refusal replaces that one.
    const DateForm form = UserDateForm();
    const bool typedDate = form.parse(txtDate->text()).has_value();
    const Instant now = CurrentDateTime(m_services.clock);
    // The date text a time from now turns into cannot name the second pass of a repeated
    // hour; the moment it ends is kept beside it.
    m_typedMoment = MomentOfText(txtDate->text(), now);
    const TargetReading date = ReadTargetText(txtDate->text(), now);
    if (date.named)
        active.DateThen = *date.named;
    if (date.refusal == Refusal::OutOfRange) {
        active.TargetDate = date.limited;
        showText(txtDate, form.format(active.TargetDate));
    }
    if (date.refusal)
        refusal = date.refusal;

    // The repeat is checked last: a bad interval or date is said first, as before it existed.
    QString message;
    if (!refusal) {
        const auto schedule = CheckScheduleTexts(typedRule(), spnHeadsUp->value());
        if (!schedule) {
            refusal = schedule.error().refusal;
            message = schedule.error().message;
        }
    }

    ValidationResult = refusal ? RowOf(*refusal).dialogCode : 0;
    if (refusal) {
        m_services.messages.show(message.isEmpty() ? Refused(*refusal).message : message,
            tr(ErrorTitle), MessageButtons::OK);
        return false;
    }
    // A duration counts from this moment: the date it names is what is saved and shown. In a
    // locale of its own the box also shows back which date the digits were read as.
    if (!typedDate || !form.isWritten())
        showText(txtDate, form.format(active.DateThen));
    return true;
}

bool frmOptions::SaveSettings()
{
    auto &active = modGlobal::ActiveSettings;
    SettingsStore &store = m_services.store;

    active.Startup = chkStart->isChecked() ? 1 : 0;
    active.TimerSection = ProfileSection(sldTimer->value());
    for (const ProfileField &field : ProfileFields()) {
        const QString typed = TrimBlanks(BoxOf(field)->text()).toString();
        std::visit(
            [&](const auto &m) { takeTyped(typed, active.*m.active, active); }, field.members);
    }

    // A date left as it was shown keeps the moment stored with it; one typed anew has none
    // that matches it.
    active.TargetMoment = m_typedMoment ? m_typedMoment : m_shownMoment;
    QList<SettingsEntry> moment;
    if (m_typedMoment)
        moment.append(TargetMomentEntry(active.TimerSection, *m_typedMoment));
    // The repeat and the heads-up go into the same write, and only where they changed, so that
    // a timer without them keeps a store without them.
    const TimerSchedule stored = ReadTimerSchedule(store, active.TimerSection);
    ScheduleChange schedule;
    if (const auto rule = ParseRepeatRule(typedRule()); rule && !(*rule == stored.repeat))
        schedule.repeat = *rule;
    if (spnHeadsUp->value() != stored.headsUpMinutes)
        schedule.headsUpMinutes = spnHeadsUp->value();
    moment.append(ScheduleChangeEntries(active.TimerSection, schedule));
    m_shownMoment = active.TargetMoment;
    m_typedMoment.reset();

    // The countdown goes on with what the user asked for, saved or not; the store
    // takes all of it in one write or, failing, none.
    const bool saved
        = SaveProfile(store, active.Startup, active.TimerSection, ActiveProfile(active), moment);
    // A snooze runs on while its target stays; a new target or another timer has none.
    active.SnoozeUntil = ReadSnooze(store, active.TimerSection, active.DateThen);
    if (saved) {
        m_unsaved.reset();
        // The boxes hold what is saved now: a later change from outside may show in them.
        for (const ProfileField &field : ProfileFields())
            BoxOf(field)->setModified(false);
        showChangedOutside(std::nullopt);
        // The rule as the grammar writes it.
        showSchedule(ReadTimerSchedule(store, active.TimerSection));
    } else {
        m_unsaved = active;
    }
    if (!saved)
        m_services.messages.show(
            Refused(Refusal::SaveFailed).message, tr(SaveFailedTitle), MessageButtons::OK);
    else
        emit settingsSaved();
    return saved;
}

void frmOptions::showTarget(int position, SerialDate date)
{
    if (sldTimer->value() != position)
        return;
    // What the user is typing is theirs: OK or Apply saves it over the outside change.
    if (txtDate->isModified()) {
        showChangedOutside(date);
        return;
    }
    m_shownMoment = ReadTargetMoment(m_services.store, ProfileSection(position));
    showText(txtDate, UserDateForm().format(date));
    showChangedOutside(std::nullopt);
}

void frmOptions::showChangedOutside(std::optional<SerialDate> date)
{
    if (!date) {
        lblChanged->hide();
        lblChanged->clear();
        lblChanged->setToolTip(QString());
        return;
    }
    const QString set = UserDateForm().format(*date);
    lblChanged->setText(tr("Changed outside: %1").arg(set));
    lblChanged->setToolTip(
        tr("The target was set to %1 outside this dialog. Apply or OK saves the date typed here "
           "instead.")
            .arg(set));
    lblChanged->show();
}

void frmOptions::cmdApply_Click()
{
    if (Validate())
        SaveSettings();
}

void frmOptions::cmdOK_Click()
{
    // A save that failed must not look like success: the dialog stays open.
    if (!Validate() || !SaveSettings())
        return;
    m_closedByOK = true;
    close();
}

void frmOptions::cmdCancel_Click()
{
    close();
}

void frmOptions::cmdDefault_Click()
{
    const Profile defaults = DefaultProfile();
    SetActiveProfile(modGlobal::ActiveSettings, defaults);
    showProfile(defaults);
    showSchedule(TimerSchedule());
}

void frmOptions::cmdExport_Click()
{
    const QPointer<frmOptions> self(this);
    SettingsFile file = SettingsFileFor(m_services);
    // The message boxes run their own event loop, in which the dialog could go away.
    if (file.ExportSettingsFile() && self) {
        cmdEdit->setEnabled(true);
        cmdImport->setEnabled(true);
    }
}

void frmOptions::cmdEdit_Click()
{
    SettingsFile file = SettingsFileFor(m_services);
    file.EditSettingsFile();
}

void frmOptions::cmdImport_Click()
{
    const QPointer<frmOptions> self(this);
    SettingsFile file = SettingsFileFor(m_services);
    file.ImportSettingsFile([self](bool stored) {
        if (!self)
            return;
        self->Form_Load();
        if (stored)
            emit self->settingsSaved();
    });
}

void frmOptions::Form_Unload()
{
    if (!m_closedByOK)
        restoreRunningTimer();
}

void frmOptions::restoreRunningTimer()
{
    // Default and the slider fill the running timer in along with the boxes; only Apply and OK
    // make that outlive the dialog. Escape presses Default, so a user leaving the dialog with
    // Escape and Cancel would otherwise lose the timer that was counting. This comes before
    // the dialog stops blocking the main window, so the activation that follows shows it at once.
    if (m_unsaved)
        modGlobal::ActiveSettings = *m_unsaved;
    else
        LoadActiveSettings(m_services.store, m_services.clock);
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmOptions::keyPressEvent(QKeyEvent *event)
{
    // Default is the dialog's cancel button: Escape presses it wherever the focus is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdDefault->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmOptions::showProfile(const Profile &profile)
{
    showChangedOutside(std::nullopt);
    for (const ProfileField &field : ProfileFields()) {
        std::visit([&](const auto &m) { showText(BoxOf(field), boxText(profile.*m.profile)); },
            field.members);
    }
}

QLineEdit *frmOptions::BoxOf(const ProfileField &field) const
{
    for (const frmOptionsLayout::BoxRow &row : frmOptionsLayout::Boxes) {
        if (row.field == &field)
            return this->*row.box;
    }
    // Every field has its box (the dialog's tests open each one).
    Q_UNREACHABLE();
    return nullptr;
}

QString frmOptions::typedRule() const
{
    // An empty box means no repeat.
    const QString typed = cboRepeat->currentText().trimmed();
    return typed.isEmpty() ? QStringLiteral("never") : typed;
}

void frmOptions::setSliderPosition(int position)
{
    m_settingSlider = true;
    sldTimer->setValue(position);
    m_settingSlider = false;
}

} // namespace kestrova
