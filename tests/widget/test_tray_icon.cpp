// The records that TrayIcon hands to Shell_NotifyIconA, byte for byte.

#include "fakes/PlatformFakes.h"
#include "platform/Handles.h"
#include "ui/main/TrayIcon.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>

using namespace kestrova;
using Bytes = std::array<std::uint8_t, NotifyIconDataSize>;

namespace {

void putWord(Bytes &bytes, size_t at, quint32 value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

/// The 88 bytes written out by hand: six little-endian words, then the 64 tip bytes.
Bytes record(quint32 flags, quint32 callback, quint32 window, quint32 icon, const QByteArray &tip)
{
    Q_ASSERT(tip.size() == TipFieldLength);
    Bytes bytes {};
    putWord(bytes, 0, 88);
    putWord(bytes, 4, window);
    putWord(bytes, 8, 1);
    putWord(bytes, 12, flags);
    putWord(bytes, 16, callback);
    putWord(bytes, 20, icon);
    for (int i = 0; i < TipFieldLength; ++i)
        bytes[24 + static_cast<size_t>(i)] = static_cast<std::uint8_t>(tip.at(i));
    return bytes;
}

/// Text, one NUL, blanks up to 64 bytes.
QByteArray tipBytes(const QByteArray &text)
{
    QByteArray tip = text + '\0';
    return tip + QByteArray(TipFieldLength - tip.size(), ' ');
}

QIcon someIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addSendsTheKeptRecord_data();
    void addSendsTheKeptRecord();
    void tipCutKeepsWholeCharacters_data();
    void tipCutKeepsWholeCharacters();
    void setTipSendsATemporaryRecord_data();
    void setTipSendsATemporaryRecord();
    void setIconSendsATemporaryRecord();
    void removeSendsTheRecordOfAdd();

private:
    std::unique_ptr<fakes::FakeNotifyIcon> m_shell;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TrayIcon> m_tray;
    quint32 m_hWnd = 0;
    quint32 m_hIcon = 0;
};

void TestTrayIcon::init()
{
    m_shell = std::make_unique<fakes::FakeNotifyIcon>();
    m_window = std::make_unique<QWidget>();
    m_window->setWindowIcon(someIcon(Qt::red));
    m_tray = std::make_unique<TrayIcon>(*m_shell, m_window.get());
    m_hWnd = Handles::ofWindow(m_window.get());
    m_hIcon = Handles::ofIcon(m_window->windowIcon());
    QVERIFY(m_hWnd != 0);
    QVERIFY(m_hIcon != 0);
}

void TestTrayIcon::cleanup()
{
    m_tray.reset();
    m_window.reset();
    m_shell.reset();
}

void TestTrayIcon::addSendsTheKeptRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tip");

    QTest::newRow("empty text") << QString() << tipBytes("");
    QTest::newRow("short text") << QStringLiteral("1 day!") << tipBytes("1 day!");
    QTest::newRow("text with blanks at its ends") << QStringLiteral("  a  ") << tipBytes("  a  ");
}

void TestTrayIcon::addSendsTheKeptRecord()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, tip);

    m_tray->Add(text);

    QCOMPARE(m_shell->calls.size(), 1);
    QCOMPARE(m_shell->calls[0].message, NIM_ADD);
    QCOMPARE(m_shell->calls[0].record.toBytes(), record(7, 512, m_hWnd, m_hIcon, tip));
}

void TestTrayIcon::setTipSendsATemporaryRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("tip");

    const QByteArray zeros(TipFieldLength, '\0');
    const QByteArray sixtyThree(63, 'x');
    QTest::newRow("empty: a NUL, then 63 blanks") << QString() << tipBytes("");
    QTest::newRow("63 characters fit whole")
        << QString::fromLatin1(sixtyThree) << sixtyThree + '\0';
    QTest::newRow("64 characters are cut to 63")
        << QString::fromLatin1(sixtyThree + 'y') << sixtyThree + '\0';
    QTest::newRow("200 characters are cut to 63")
        << QString(200, u'z') << QByteArray(63, 'z') + '\0';
    QTest::newRow("a timer text") << QStringLiteral("2 days,  3 hours,  4 minutes,  5 seconds!")
                                  << tipBytes("2 days,  3 hours,  4 minutes,  5 seconds!");
}

void TestTrayIcon::setTipSendsATemporaryRecord()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, tip);

    m_tray->SetTip(text);

    QCOMPARE(m_shell->calls.size(), 1);
    QCOMPARE(m_shell->calls[0].message, NIM_MODIFY);
    QCOMPARE(m_shell->calls[0].record.toBytes(), record(4, 0, m_hWnd, 0, tip));
}

void TestTrayIcon::tipCutKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    const QString emoji = QStringLiteral(u"\U0001F389"); // two UTF-16 units
    QTest::newRow("a pair across the 63rd place is left out")
        << QString(62, u'x') + emoji + u'!' << QString(62, u'x');
    QTest::newRow("a pair ending at the 63rd place stays")
        << QString(61, u'y') + emoji + u'!' << QString(61, u'y') + emoji;
    QTest::newRow("pairs all along") << emoji.repeated(40) << emoji.repeated(31);
    QTest::newRow("a short text with a pair stays whole")
        << QStringLiteral(u"Party \U0001F389 time") << QStringLiteral(u"Party \U0001F389 time");
    QTest::newRow("Cyrillic is cut at 63")
        << QString(70, QChar(0x0436)) << QString(63, QChar(0x0436));
}

void TestTrayIcon::tipCutKeepsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);

    m_tray->SetTip(text);

    const NOTIFYICONDATA &sent = m_shell->calls[0].record;
    QCOMPARE(sent.tipText(), tip);
    QVERIFY(sent.tipText().isValidUtf16());
    // Still one NUL and blanks after the text.
    QCOMPARE(sent.szTip[static_cast<size_t>(tip.size())], u'\0');
    for (int i = int(tip.size()) + 1; i < TipFieldLength; ++i)
        QCOMPARE(sent.szTip[static_cast<size_t>(i)], u' ');
}

void TestTrayIcon::setIconSendsATemporaryRecord()
{
    const quint32 other = Handles::ofIcon(someIcon(Qt::blue));
    m_tray->SetIcon(other);

    QCOMPARE(m_shell->calls.size(), 1);
    QCOMPARE(m_shell->calls[0].message, NIM_MODIFY);
    // The tip of a temporary record stays all NULs.
    QCOMPARE(m_shell->calls[0].record.toBytes(),
        record(2, 0, m_hWnd, other, QByteArray(TipFieldLength, '\0')));
}

void TestTrayIcon::removeSendsTheRecordOfAdd()
{
    m_tray->Add(QStringLiteral("at load"));
    const Bytes added = m_shell->calls[0].record.toBytes();

    m_tray->SetTip(QStringLiteral("later"));
    m_tray->SetIcon(Handles::ofIcon(someIcon(Qt::green)));
    m_tray->SetTip(QString(70, u'q'));
    m_tray->SetIcon(0);
    m_tray->Remove();

    QCOMPARE(m_shell->calls.size(), 6);
    QCOMPARE(m_shell->calls.last().message, NIM_DELETE);
    QCOMPARE(m_shell->calls.last().record.toBytes(), added);
    QCOMPARE(m_shell->calls.last().record.toBytes(),
        record(7, 512, m_hWnd, m_hIcon, tipBytes("at load")));
}

QTEST_MAIN(TestTrayIcon)
#include "test_tray_icon.moc"
