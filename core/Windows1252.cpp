/*
 * Converts between Windows-1252 bytes and UTF-16. Decoding looks each byte up in a 256-entry table
 * built at compile time. Encoding passes the ranges shared with Latin-1 straight through and
 * searches the 32 special characters for the rest.
 */
#include "core/Windows1252.h"

#include <array>

namespace kestrova {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F: these are the characters
// it puts there, 0 marking the five bytes it leaves undefined.
constexpr std::array<char16_t, 32> High = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

constexpr bool inHigh(unsigned byte)
{
    return byte >= 0x80 && byte <= 0x9F;
}

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // A 0 in High leaves the byte as its own code point, which is how the undefined bytes
        // decode to C1 code points.
        const char16_t high = inHigh(byte) ? High[byte - 0x80] : 0;
        table[byte] = high != 0 ? high : static_cast<char16_t>(byte);
    }
    return table;
}

constexpr std::array<char16_t, 256> Decode = makeDecodeTable();

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // The cast to unsigned char keeps bytes 0x80 and above from indexing with negative values.
    for (const char byte : bytes)
        *out++ = QChar(Decode[static_cast<unsigned char>(byte)]);
    return text;
}

std::uint8_t EncodeWindows1252(char16_t ch)
{
    // 0x80-0x9F is left out because those code points are C1 controls, not the characters
    // Windows-1252 puts at those bytes.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<std::uint8_t>(ch);
    for (std::size_t i = 0; i < High.size(); ++i) {
        // An entry's position gives its byte: position i encodes as 0x80 + i.
        if (High[i] != 0 && High[i] == ch)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return '?';
}

} // namespace kestrova
