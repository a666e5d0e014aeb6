#include "platform/NotifyIcon.h"

#include <array>
#include <cstdint>

namespace kestrova {

namespace {

// Windows-1252 puts these characters in 0x80..0x9F; 0 marks the five codes it leaves empty.
constexpr std::array<char16_t, 32> Cp1252High = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

std::uint8_t toWindows1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<std::uint8_t>(ch);
    for (std::size_t i = 0; i < Cp1252High.size(); ++i) {
        if (Cp1252High[i] != 0 && Cp1252High[i] == ch)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return '?';
}

void putLittleEndian(
    std::array<std::uint8_t, NotifyIconDataSize> &bytes, std::size_t at, quint32 value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::array<std::uint8_t, NotifyIconDataSize> NOTIFYICONDATA::toBytes() const
{
    std::array<std::uint8_t, NotifyIconDataSize> bytes {};
    const quint32 fields[] = {cbSize, hWnd, uID, uFlags, uCallbackMessage, hIcon};
    std::size_t at = 0;
    for (const quint32 field : fields) {
        putLittleEndian(bytes, at, field);
        at += 4;
    }
    for (const char16_t ch : szTip)
        bytes[at++] = toWindows1252(ch);
    return bytes;
}

QString NOTIFYICONDATA::tipText() const
{
    qsizetype length = 0;
    while (length < TipFieldLength && szTip[static_cast<std::size_t>(length)] != u'\0')
        ++length;
    return QString(reinterpret_cast<const QChar *>(szTip.data()), length);
}

QEvent::Type NotifyIconCallbackEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace kestrova
