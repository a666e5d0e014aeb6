/*
 * Checks the conversion between Windows-1252 bytes and Qt text both ways. Decoding turns each byte
 * into exactly one character. Encoding turns one UTF-16 unit into one byte, or '?' for a unit the
 * code page cannot hold. A sweep over all 256 byte values decodes and then encodes each one, and
 * it gets the byte back for every value except the five the code page leaves undefined.
 */
#include "core/Windows1252.h"

#include <QtTest>

using namespace kestrova;
using namespace Qt::Literals::StringLiterals;

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void everyDefinedByteComesBack();
};

void TestWindows1252::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << QByteArray("Timer 1") << u"Timer 1"_s;
    QTest::newRow("Latin-1 upper half") << QByteArray("Caf\xE9 \xA0\xFF") << u"Café \u00A0ÿ"_s;
    QTest::newRow("euro sign and quotes") << QByteArray("\x80 \x93ok\x94") << u"€ “ok”"_s;
    QTest::newRow("first and last of 0x80-0x9F") << QByteArray("\x80\x9F") << u"€Ÿ"_s;
    // The undefined bytes still decode to a character each, so decoding never drops a byte, though
    // the encode rows show these characters turning into '?'.
    QTest::newRow("undefined bytes keep their C1 code points")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << u"\u0081\u008D\u008F\u0090\u009D"_s;
    // The explicit length keeps the NUL and the b after it, which a plain C string would cut off
    // at the NUL.
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestWindows1252::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const QString decoded = DecodeWindows1252(bytes);
    // One character for each byte, checked apart from the text so that a dropped or doubled byte
    // shows plainly.
    QCOMPARE(decoded.size(), bytes.size());
    QCOMPARE(decoded, text);
}

void TestWindows1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << u"1 day, 2:03"_s << QByteArray("1 day, 2:03");
    QTest::newRow("Latin-1 upper half") << u"Hé\u00A0ÿ"_s << QByteArray("H\xE9\xA0\xFF");
    QTest::newRow("0x80-0x9F characters") << u"€‚ƒ™Ÿ"_s << QByteArray("\x80\x82\x83\x99\x9F");
    QTest::newRow("C1 code points the code page leaves undefined")
        << u"\u0081\u008D\u008F\u0090\u009D"_s << QByteArray("?????");
    // The code page gives bytes 0x80 and 0x99 to other characters, as the row above shows, so
    // these two C1 code points have no byte of their own.
    QTest::newRow("C1 code points it replaces") << u"\u0080\u0099"_s << QByteArray("??");
    // Encoding goes one UTF-16 unit at a time, so the lone surrogate becomes a single '?' like
    // each of the other two characters.
    QTest::newRow("Cyrillic, CJK and a lone surrogate")
        << (u"Ж中"_s + QChar(0xD83D)) << QByteArray("???");
    QTest::newRow("first character past Latin-1") << u"\u0100"_s << QByteArray("?");
}

void TestWindows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QByteArray encoded;
    for (const QChar ch : text)
        encoded.append(char(EncodeWindows1252(ch.unicode())));
    QCOMPARE(encoded, bytes);
}

void TestWindows1252::everyDefinedByteComesBack()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        const QString decoded = DecodeWindows1252(QByteArrayView(&one, 1));
        QCOMPARE(decoded.size(), 1);
        const bool undefined
            = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // An undefined byte decodes to a C1 code point that encoding refuses, so '?' comes back
        // for it instead of the byte.
        QCOMPARE(int(EncodeWindows1252(decoded.at(0).unicode())), undefined ? int('?') : byte);
    }
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
