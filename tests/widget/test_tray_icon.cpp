// What TrayIcon hands to the notification area: the window's icon, the tooltip cut to
// 63 characters, the pictures of the flashing alarm, and the removal.

#include "fakes/PlatformFakes.h"
#include "ui/main/TrayIcon.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>

using namespace kestrova;
using Op = fakes::FakeNotifyIcon::Op;

namespace {

// Each call makes a new 16×16 solid-colour QIcon, so its cacheKey differs from every other icon's;
// the tests compare cache keys to tell which icon reached the fake area.
QIcon someIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

// Every test function gets a fresh fake notification area, window and TrayIcon from init, so the
// recorded calls hold only what that function did.
class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addGivesTheWindowIconAndTip_data();
    void addGivesTheWindowIconAndTip();
    void tipCutKeepsWholeCharacters_data();
    void tipCutKeepsWholeCharacters();
    void setTipCutsTo63Characters_data();
    void setTipCutsTo63Characters();
    void tipText_data();
    void tipText();
    void setIconGivesOnlyThePicture();
    void removeAfterChangesRemovesTheIcon();

private:
    // The fake records each call TrayIcon makes, in order, with its operation, tip and icon.
    std::unique_ptr<fakes::FakeNotifyIcon> m_area;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TrayIcon> m_tray;
};

void TestTrayIcon::init()
{
    m_area = std::make_unique<fakes::FakeNotifyIcon>();
    m_window = std::make_unique<QWidget>();
    // The window's icon is set before the TrayIcon is built, so Add has that icon to hand over.
    m_window->setWindowIcon(someIcon(Qt::red));
    m_tray = std::make_unique<TrayIcon>(*m_area, m_window.get());
}

// Teardown runs in the reverse of init's order, so the TrayIcon, built from the area and the
// window, is destroyed before either of them.
void TestTrayIcon::cleanup()
{
    m_tray.reset();
    m_window.reset();
    m_area.reset();
}

void TestTrayIcon::addGivesTheWindowIconAndTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    QTest::newRow("empty text") << QString() << QString();
    QTest::newRow("short text") << QStringLiteral("1 day!") << QStringLiteral("1 day!");
    // Blanks at the ends are kept: Add does not trim the text.
    QTest::newRow("text with blanks at its ends")
        << QStringLiteral("  a  ") << QStringLiteral("  a  ");
    QTest::newRow("64 characters are cut to 63") << QString(64, u'a') << QString(63, u'a');
}

void TestTrayIcon::addGivesTheWindowIconAndTip()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);

    m_tray->Add(text);

    QCOMPARE(m_area->calls.size(), 1);
    QCOMPARE(m_area->calls[0].op, Op::Add);
    QCOMPARE(m_area->calls[0].tip, tip);
    // QIcon has no equality operator, so the cache key stands in: an equal key means the window's
    // own icon was passed on.
    QCOMPARE(m_area->calls[0].icon.cacheKey(), m_window->windowIcon().cacheKey());
}

void TestTrayIcon::setTipCutsTo63Characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    // 63 is the longest text that passes unchanged; one more character is the first that gets cut.
    const QString sixtyThree(63, u'x');
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("63 characters fit whole") << sixtyThree << sixtyThree;
    QTest::newRow("64 characters are cut to 63") << sixtyThree + u'y' << sixtyThree;
    QTest::newRow("200 characters are cut to 63") << QString(200, u'z') << QString(63, u'z');
    // Only 41 characters, so the doubled blanks and the whole text pass untouched.
    QTest::newRow("a timer text") << QStringLiteral("2 days,  3 hours,  4 minutes,  5 seconds!")
                                  << QStringLiteral("2 days,  3 hours,  4 minutes,  5 seconds!");
}

void TestTrayIcon::setTipCutsTo63Characters()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);

    m_tray->SetTip(text);

    QCOMPARE(m_area->calls.size(), 1);
    QCOMPARE(m_area->calls[0].op, Op::SetTip);
    QCOMPARE(m_area->calls[0].tip, tip);
    // Only the tip changes: no picture goes with it.
    QVERIFY(m_area->calls[0].icon.isNull());
}

void TestTrayIcon::tipCutKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    // The cut counts UTF-16 units, so this one character takes two places.
    const QString emoji = QStringLiteral(u"\U0001F389"); // two UTF-16 units
    // 62 x's put the pair at places 63 and 64; cutting at 63 would split it, so the whole pair is
    // dropped, leaving 62 units.
    QTest::newRow("a pair across the 63rd place is left out")
        << QString(62, u'x') + emoji + u'!' << QString(62, u'x');
    // 61 y's put the pair at places 62 and 63, so it ends exactly at the limit and is kept.
    QTest::newRow("a pair ending at the 63rd place stays")
        << QString(61, u'y') + emoji + u'!' << QString(61, u'y') + emoji;
    // 40 pairs are 80 units; 31 pairs make 62, and a 32nd would reach 64, so the cut stops at 31.
    QTest::newRow("pairs all along") << emoji.repeated(40) << emoji.repeated(31);
    QTest::newRow("a short text with a pair stays whole")
        << QStringLiteral(u"Party \U0001F389 time") << QStringLiteral(u"Party \U0001F389 time");
    // Cyrillic letters are single UTF-16 units, so 70 are cut plainly to 63.
    QTest::newRow("Cyrillic is cut at 63")
        << QString(70, QChar(0x0436)) << QString(63, QChar(0x0436));
}

void TestTrayIcon::tipCutKeepsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);

    m_tray->SetTip(text);

    const QString sent = m_area->calls[0].tip;
    QCOMPARE(sent, tip);
    // A split pair would leave a lone surrogate, which would make the text invalid UTF-16.
    QVERIFY(sent.isValidUtf16());
    QVERIFY(sent.size() <= TrayIcon::tipLength);
}

void TestTrayIcon::tipText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    QTest::newRow("empty") << QString() << QString();
    // QStringLiteral keeps the embedded NUL; the tip ends at it, so the blanks after it never
    // reach the tooltip.
    QTest::newRow("text, NUL, blanks") << QStringLiteral("1 day\0   ") << QStringLiteral("1 day");
    QTest::newRow("NUL first") << QStringLiteral("\0abc") << QString();
    QTest::newRow("63 characters") << QString(63, u'a') << QString(63, u'a');
    QTest::newRow("64 characters: never more than 63") << QString(64, u'b') << QString(63, u'b');
    QTest::newRow("wide characters kept")
        << QStringLiteral(u"Жёлтый 🎉") << QStringLiteral(u"Жёлтый 🎉");
    // Characters that no single-byte code page holds together reach the tooltip as they are.
    QTest::newRow("accents, euro and Cyrillic together")
        << QStringLiteral(u"Hé€Ж") << QStringLiteral(u"Hé€Ж");
}

void TestTrayIcon::tipText()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);

    // The static tipText and the text SetTip sends must agree for every row.
    QCOMPARE(TrayIcon::tipText(text), tip);
    m_tray->SetTip(text);
    QCOMPARE(m_area->calls.last().tip, tip);
}

void TestTrayIcon::setIconGivesOnlyThePicture()
{
    const QIcon other = someIcon(Qt::blue);
    m_tray->SetIcon(other);

    QCOMPARE(m_area->calls.size(), 1);
    QCOMPARE(m_area->calls[0].op, Op::SetIcon);
    QCOMPARE(m_area->calls[0].icon.cacheKey(), other.cacheKey());
    // The tooltip is left as it is: none goes with the picture.
    QVERIFY(m_area->calls[0].tip.isNull());
}

void TestTrayIcon::removeAfterChangesRemovesTheIcon()
{
    m_tray->Add(QStringLiteral("at load"));

    m_tray->SetTip(QStringLiteral("later"));
    m_tray->SetIcon(someIcon(Qt::green));
    m_tray->SetTip(QString(70, u'q'));
    // A null icon is still passed on as a SetIcon call, and it counts among the six calls.
    m_tray->SetIcon(QIcon());
    m_tray->Remove();

    QCOMPARE(m_area->calls.size(), 6);
    QCOMPARE(m_area->calls.last().op, Op::Remove);
    // The changes between Add and Remove never add the icon again: exactly one Add and one Remove.
    QCOMPARE(m_area->callsOf(Op::Add).size(), 1);
    QCOMPARE(m_area->callsOf(Op::Remove).size(), 1);
}

QTEST_MAIN(TestTrayIcon)
#include "test_tray_icon.moc"
