// Keyboard and screen-reader use of the main window and of the About box and
// options dialog opened from it.

#include "WindowTestFixture.h"
#include "core/SerialDate.h"
#include "core/modGlobal.h"
#include "fakes/PlatformFakes.h"
#include "ui/about/frmAbout.h"
#include "ui/main/CountingLabel.h"
#include "ui/main/frmCountdown.h"
#include "ui/options/frmOptions.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace kestrova;

class TestWindowAccess : public QObject, private tests::WindowTestFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBoxLinksOpenByKeyboard_data();
    void aboutBoxLinksOpenByKeyboard();
    void screenReadersReadLabelsAndButtonsByTheirTexts();

private:
    /// Form_Load with Startup 1: hidden in the tray, so no activation interferes.
    void loadHidden();

    std::unique_ptr<frmCountdown> m_window;
};

void TestWindowAccess::init()
{
    setUpHome();
    m_platform->clock.set(QDateTime(QDate(2024, 6, 10), QTime(12, 0, 0)));
}

void TestWindowAccess::cleanup()
{
    m_window.reset();
    tearDownHome();
}

void TestWindowAccess::loadHidden()
{
    m_platform->backing.values.insert({keys::Options, keys::Startup}, QStringLiteral("1"));
    m_window = std::make_unique<frmCountdown>(m_platform->services);
    // No menu pops up in these tests; a real one would wait for a click.
    m_window->popupMenu = [](QMenu *, const QPoint &) {};
    m_window->Form_Load();
    QVERIFY(!m_window->isVisible());
}

void TestWindowAccess::aboutBoxLinksOpenByKeyboard_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");

    const QString web = frmAbout::WebsiteAddress;
    const QString mail = u"mailto:"_qs + frmAbout::EmailAddress;
    // From OK the focus goes to System Info, then to the two links in their order.
    QTest::newRow("web link, Enter") << 2 << int(Qt::Key_Return) << web;
    QTest::newRow("web link, Space") << 2 << int(Qt::Key_Space) << web;
    QTest::newRow("e-mail link, Enter") << 3 << int(Qt::Key_Return) << mail;
    QTest::newRow("e-mail link, keypad Enter") << 3 << int(Qt::Key_Enter) << mail;
    QTest::newRow("back round to OK: Enter closes") << 4 << int(Qt::Key_Return) << QString();
}

void TestWindowAccess::aboutBoxLinksOpenByKeyboard()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, opened);

    loadHidden();
    m_window->mnuAbout_Click();
    QPointer<frmAbout> about = m_window->aboutBox();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about.data()));
    QCOMPARE(about->focusWidget()->objectName(), QStringLiteral("cmdOK"));

    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(about->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(about->focusWidget(), Qt::Key(key));

    if (opened.isEmpty()) {
        QVERIFY(m_platform->launcher.opened.isEmpty());
        QTRY_VERIFY(about.isNull());
    } else {
        QCOMPARE(m_platform->launcher.opened, QStringList {opened});
        // A link opened by keyboard leaves the box open, as a click does.
        QVERIFY(about && about->isVisible());
    }
}

void TestWindowAccess::screenReadersReadLabelsAndButtonsByTheirTexts()
{
    loadHidden();
    m_window->tmrUpdate_Timer();
    m_window->mnuConfig_Click();
    m_window->mnuAbout_Click();
    const auto nameOf = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };

    for (QWidget *window :
        {static_cast<QWidget *>(m_window.get()), static_cast<QWidget *>(m_window->optionsDialog()),
            static_cast<QWidget *>(m_window->aboutBox())}) {
        QVERIFY(window);
        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (QLabel *label : labels) {
            // A name of its own would replace the text a screen reader reads out. The counts
            // carry one only to keep Qt from telling readers of every second; they are still
            // read by their texts, as the check below shows.
            if (!qobject_cast<CountingLabel *>(label))
                QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            if (label->pixmap().isNull())
                QCOMPARE(nameOf(label), label->text());
        }
        for (QPushButton *button : window->findChildren<QPushButton *>())
            QCOMPARE(nameOf(button), QString(button->text()).remove(u'&'));
    }

    // In the options dialog each text box is named by the label beside it.
    frmOptions *options = m_window->optionsDialog();
    int boxes = 0;
    for (QLabel *label : options->findChildren<QLabel *>()) {
        if (auto *box = qobject_cast<QLineEdit *>(label->buddy())) {
            QCOMPARE(nameOf(box), label->text());
            ++boxes;
        }
    }
    // The boxes inside the repeat and heads-up controls are named as their controls are.
    QCOMPARE(boxes, int(options->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size()));
    QCOMPARE(boxes, 5);
    for (const char *name : {"cboRepeat", "spnHeadsUp"}) {
        auto *control = options->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(control, name);
        QVERIFY2(!nameOf(control).isEmpty(), name);
        for (QLineEdit *inner : control->findChildren<QLineEdit *>())
            QCOMPARE(nameOf(inner), control->accessibleName());
    }
    QCOMPARE(nameOf(options->findChild<QSlider *>(u"sldTimer"_qs)), u"Timer"_qs);
    QCOMPARE(nameOf(options->findChild<QCheckBox *>(u"chkStart"_qs)), u"Start in tray?"_qs);
}

QTEST_MAIN(TestWindowAccess)
#include "test_window_access.moc"
