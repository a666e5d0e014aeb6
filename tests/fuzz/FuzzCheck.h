#pragma once

// What the fuzz targets share: a check that stops the run with a message the
// fuzzer keeps beside the crashing input, and a fixed time zone.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// A broken property is a crash to libFuzzer: it saves the input and stops.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace kestrova::fuzz {

/// A zone with daylight-saving changes, so the skipped and repeated hours are
/// reached, and the same on every machine.
inline void pinTimeZone()
{
    setenv("TZ", "America/New_York", 1);
    tzset();
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace kestrova::fuzz
