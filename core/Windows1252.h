#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace kestrova {

/// The text of Windows-1252 bytes, one character per byte. The five bytes the
/// code page leaves undefined keep their C1 code points, as Windows itself
/// decodes them.
QString DecodeWindows1252(QByteArrayView bytes);

/// The Windows-1252 byte of `ch`; '?' for a character the code page lacks,
/// the C1 code points of its five undefined bytes included.
std::uint8_t EncodeWindows1252(char16_t ch);

} // namespace kestrova
