/*
 * Lays NOTIFYICONDATA out as a fixed byte record: six 32-bit fields in little-endian order, then
 * each tooltip character as one Windows-1252 byte. It reads the tooltip back as text up to its
 * first NUL, and registers one custom Qt event type for icon callbacks.
 */
#include "platform/NotifyIcon.h"

#include "core/Windows1252.h"

#include <array>
#include <cstdint>

namespace kestrova {

namespace {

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
        bytes[at++] = EncodeWindows1252(ch);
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
    // The static makes registerEventType run once, so every call returns the same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace kestrova
