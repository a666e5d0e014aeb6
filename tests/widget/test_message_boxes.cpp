// QtMessageBoxes: the box's title, text, buttons and default, and the answer it gives back.

#include "ModalBoxAnswerer.h"
#include "platform/QtMessageBoxes.h"
#include "platform/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void openerIsActiveAgainAfterTheBox_data();
    void openerIsActiveAgainAfterTheBox();
    void buttonIconsFollowTheDesktop_data();
    void buttonIconsFollowTheDesktop();
};

namespace {

/// Fusion with the desktop's say on dialog buttons: icons or none, and their order.
class DesktopStyle final : public QProxyStyle
{
public:
    DesktopStyle(bool buttonsHaveIcons, QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
        , m_buttonsHaveIcons(buttonsHaveIcons)
        , m_layout(layout)
    { }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return m_buttonsHaveIcons;
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    bool m_buttonsHaveIcons;
    QDialogButtonBox::ButtonLayout m_layout;
};

} // namespace

void TestMessageBoxes::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("expectedAnswer");

    const QString question = QStringLiteral("Are you sure?");
    QTest::newRow("Enter takes the default Yes")
        << question << true << QStringLiteral("enter") << question << int(MessageAnswer::Yes);
    QTest::newRow("No clicked") << question << true << QStringLiteral("no") << question
                                << int(MessageAnswer::No);
    QTest::newRow("Escape answers No")
        << question << true << QStringLiteral("escape") << question << int(MessageAnswer::No);
    QTest::newRow("OK report") << QStringLiteral("Uhoh...") << false << QStringLiteral("enter")
                               << QStringLiteral("Uhoh...") << int(MessageAnswer::OK);
    QTest::newRow("no title gives the program's title")
        << QString() << false << QStringLiteral("escape") << QStringLiteral("Kestrova")
        << int(MessageAnswer::OK);
}

void TestMessageBoxes::messageBox()
{
    QFETCH(QString, title);
    QFETCH(bool, yesNo);
    QFETCH(QString, action);
    QFETCH(QString, expectedTitle);
    QFETCH(int, expectedAnswer);

    const QString text = QStringLiteral("File countdown.kst not found!");
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString seenTitle, seenText;
    QList<QMessageBox::StandardButton> seenButtons;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    // Answer the box from inside its own event loop; never leave it open on a failed check.
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::First, [&](QMessageBox *box) {
        icon = box->icon();
        seenTitle = box->windowTitle();
        seenText = box->text();
        for (QAbstractButton *button : box->buttons())
            seenButtons.append(box->standardButton(button));
        if (box->defaultButton())
            seenDefault = box->standardButton(box->defaultButton());
        tests::answerBox(box, action);
    });

    QtMessageBoxes boxes;
    const MessageAnswer answer
        = boxes.show(text, title, yesNo ? MessageButtons::YesNo : MessageButtons::OK);
    driver.stop();

    QCOMPARE(driver.answered(), 1);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(seenTitle, expectedTitle);
    QCOMPARE(seenText, text);
    if (yesNo) {
        QCOMPARE(seenButtons.size(), 2);
        QVERIFY(seenButtons.contains(QMessageBox::Yes) && seenButtons.contains(QMessageBox::No));
        QCOMPARE(seenDefault, QMessageBox::Yes);
    } else {
        QCOMPARE(seenButtons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
    }
    QCOMPARE(int(answer), expectedAnswer);
}

void TestMessageBoxes::openerIsActiveAgainAfterTheBox_data()
{
    QTest::addColumn<bool>("toolWindow");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("boxes");

    QTest::newRow("tool window, OK report closed by Enter") << true << false << u"enter"_s << 1;
    QTest::newRow("tool window, question answered No") << true << true << u"no"_s << 1;
    QTest::newRow("tool window, question answered by Escape") << true << true << u"escape"_s << 1;
    QTest::newRow("dialog, OK report closed by Escape") << false << false << u"escape"_s << 1;
    QTest::newRow("dialog, question answered Yes by Enter") << false << true << u"enter"_s << 1;
    // A question answered Yes and at once its report, as Export asks and then reports.
    QTest::newRow("tool window, question then its report") << true << true << u"enter"_s << 2;
    QTest::newRow("dialog, three boxes in a row") << false << false << u"escape"_s << 3;
}

void TestMessageBoxes::openerIsActiveAgainAfterTheBox()
{
    QFETCH(bool, toolWindow);
    QFETCH(bool, yesNo);
    QFETCH(QString, action);
    QFETCH(int, boxes);

    // A main window that the open dialog blocks, as the options dialog and the About box do;
    // an activation of a blocked window goes on to the window that blocks it, as in the program.
    QWidget mainWindow;
    relayBlockedActivations(&mainWindow);
    mainWindow.setWindowTitle(u"Main"_s);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    std::unique_ptr<QWidget> opener;
    if (toolWindow)
        opener = std::make_unique<QWidget>(&mainWindow, Qt::Tool);
    else
        opener = std::make_unique<QDialog>(&mainWindow);
    opener->setWindowModality(Qt::WindowModal);
    opener->setWindowTitle(u"Opener"_s);
    opener->show();
    opener->activateWindow();
    // The opener itself: a window that belongs to the active one counts as active for Qt.
    QTRY_COMPARE(QApplication::activeWindow(), opener.get());

    QList<QWidget *> boxParents;
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::Each, [&](QMessageBox *box) {
        boxParents.append(box->parentWidget());
        // What a window manager does when the box goes away: it picks the main window, since
        // the opener is a tool window or a dialog.
        connect(
            box, &QDialog::finished, &mainWindow, [&mainWindow] { mainWindow.activateWindow(); });
        tests::answerBox(box, action);
    });

    // One layer for the whole program, as the windows share it.
    QtMessageBoxes messages;
    for (int i = 0; i < boxes; ++i) {
        messages.show(u"Error with update time, enter a value between 0 and 30."_s, u"Error!"_s,
            yesNo && i == 0 ? MessageButtons::YesNo : MessageButtons::OK);
    }
    driver.stop();

    QCOMPARE(boxParents, QList<QWidget *>(boxes, opener.get()));
    // Let the activation the window manager was asked for arrive before looking.
    QTRY_COMPARE(QApplication::activeWindow(), opener.get());
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), opener.get());
}

void TestMessageBoxes::buttonIconsFollowTheDesktop_data()
{
    QTest::addColumn<bool>("styleAsksForIcons");
    QTest::addColumn<QDialogButtonBox::ButtonLayout>("layout");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<bool>("iconsShown");

    // KDE's and qt6ct's choice reaches the style's hint; Qt's own default is icons.
    QTest::newRow("style asks for none, report")
        << false << QDialogButtonBox::KdeLayout << false << false;
    QTest::newRow("style asks for none, question")
        << false << QDialogButtonBox::WinLayout << true << false;
    QTest::newRow("style asks for icons, report")
        << true << QDialogButtonBox::KdeLayout << false << true;
    QTest::newRow("style asks for icons, question")
        << true << QDialogButtonBox::WinLayout << true << true;
    // The GTK platform themes leave Qt's hint at yes, but GTK draws no icons on buttons.
    QTest::newRow("GNOME desktop, report")
        << true << QDialogButtonBox::GnomeLayout << false << false;
    QTest::newRow("GNOME desktop, question")
        << true << QDialogButtonBox::GnomeLayout << true << false;
}

void TestMessageBoxes::buttonIconsFollowTheDesktop()
{
    QFETCH(bool, styleAsksForIcons);
    QFETCH(QDialogButtonBox::ButtonLayout, layout);
    QFETCH(bool, yesNo);
    QFETCH(bool, iconsShown);

    const QString formerStyle = QApplication::style()->name();
    QApplication::setStyle(new DesktopStyle(styleAsksForIcons, layout));
    const auto restoreStyle = qScopeGuard(
        [&formerStyle] { QApplication::setStyle(QStyleFactory::create(formerStyle)); });

    QMap<QString, bool> withIcon;
    tests::ModalBoxAnswerer driver(tests::ModalBoxAnswerer::Boxes::First, [&](QMessageBox *box) {
        for (QAbstractButton *button : box->buttons())
            withIcon.insert(button->text(), !button->icon().isNull());
        box->done(QMessageBox::Cancel);
    });
    QtMessageBoxes boxes;
    boxes.show(u"Are you sure?"_s, QString(), yesNo ? MessageButtons::YesNo : MessageButtons::OK);
    driver.stop();

    QCOMPARE(withIcon.size(), yesNo ? 2 : 1);
    for (auto it = withIcon.cbegin(); it != withIcon.cend(); ++it)
        QVERIFY2(it.value() == iconsShown, qPrintable(it.key()));
}

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
