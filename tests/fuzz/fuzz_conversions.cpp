// The conversions of stored texts: numbers read back from their own decimal
// form, the 16-bit and floored 32-bit readings agree, and the start-up load
// over a store filled from the input takes each value or its default.

#include "core/Conversions.h"
#include "core/SettingsStore.h"
#include "core/modGlobal.h"
#include "tests/fakes/CoreFakes.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstring>
#include <limits>

using namespace kestrova;
using namespace kestrova::fakes;

namespace {

void checkNumberText(const QString &text)
{
    const auto floored = FloorToInt32(text);
    const auto small = ToInt16(text);
    if (floored) {
        FUZZ_CHECK(FloorToInt32(QString::number(*floored)) == floored);
        // Rounding to nearest lands on the floor or one above it.
        if (*floored >= std::numeric_limits<qint16>::min()
            && *floored < std::numeric_limits<qint16>::max()) {
            FUZZ_CHECK(small.has_value());
            FUZZ_CHECK(*small == *floored || *small == *floored + 1);
        }
    }
    if (small) {
        FUZZ_CHECK(ToInt16(QString::number(*small)) == small);
        FUZZ_CHECK(floored.has_value());
    }
    // Blanks around the number do not matter.
    if (text.size() <= 200) {
        const QString padded = QStringLiteral("  ") + text + QStringLiteral("\t");
        FUZZ_CHECK(FloorToInt32(padded) == floored);
        FUZZ_CHECK(ToInt16(padded) == small);
    }
}

void checkDouble(double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = NumberText(value);
    FUZZ_CHECK(!text.isEmpty());
    FUZZ_CHECK(!text.startsWith(u' ') && !text.contains(u'e') && !text.contains(u'E'));
    bool ok = false;
    FUZZ_CHECK(QLocale::c().toDouble(text, &ok) == value || value == 0);
    FUZZ_CHECK(ok);
    const double floored = std::floor(value);
    // Texts beyond 256 characters are no number to the readers, by design.
    if (text.size() <= 256 && floored >= std::numeric_limits<qint32>::min()
        && floored <= std::numeric_limits<qint32>::max()) {
        const auto read = FloorToInt32(text);
        FUZZ_CHECK(read.has_value());
        FUZZ_CHECK(*read == qint32(floored));
    }
}

// The input split at NUL bytes gives the stored texts, in the order of the
// start-up load; a missing piece leaves that key absent.
void checkLoad(const QByteArray &bytes)
{
    const QList<QByteArray> pieces = bytes.split('\0');
    const auto piece = [&pieces](int i) -> std::optional<QString> {
        if (i >= pieces.size())
            return std::nullopt;
        return QString::fromUtf8(pieces[i]);
    };

    FakeClock clock;
    MemoryBacking backing;
    SettingsStore store(backing);
    const QString section = QStringLiteral("Timer_3");
    backing.values.insert({keys::Options, keys::Timer}, section);
    const QString profileKeys[] = {QStringLiteral("TitlebarText"), QStringLiteral("TitleText"),
        QStringLiteral("AlarmText"), QStringLiteral("UpdateTime"), QStringLiteral("DateThen")};
    if (const auto startup = piece(0))
        backing.values.insert({keys::Options, keys::Startup}, *startup);
    for (int i = 0; i < 5; ++i) {
        if (const auto value = piece(i + 1))
            backing.values.insert({section, profileKeys[i]}, *value);
    }

    LoadActiveSettings(store, clock);
    const auto &active = modGlobal::ActiveSettings;
    FUZZ_CHECK(backing.writes == 0);
    FUZZ_CHECK(active.TimerSection == section);
    FUZZ_CHECK(active.Startup == (piece(0) ? ToInt16(*piece(0)).value_or(0) : 0));
    const Profile defaults = DefaultProfile();
    FUZZ_CHECK(active.TitlebarText == piece(1).value_or(defaults.TitlebarText));
    FUZZ_CHECK(active.TitleText == piece(2).value_or(defaults.TitleText));
    FUZZ_CHECK(active.AlarmText == piece(3).value_or(defaults.AlarmText));
    FUZZ_CHECK(active.UpdateTime == (piece(4) ? FloorToInt32(*piece(4)).value_or(1000) : 1000));
    const SerialDate fallback = defaults.DateThen;
    FUZZ_CHECK(
        active.DateThen == (piece(5) ? ParseDateText(*piece(5)).value_or(fallback) : fallback));
    const int yearsAway
        = std::abs(YearOf(active.DateThen) - YearOf(SerialFromInstant(CurrentDateTime(clock))));
    if (yearsAway > 68) {
        FUZZ_CHECK(active.TargetDate == AddSeconds(CurrentDateTime(clock), MaxSpanSeconds));
    } else {
        FUZZ_CHECK(active.TargetDate == active.DateThen);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::pinTimeZone();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    checkNumberText(QString::fromUtf8(bytes));
    checkNumberText(QString::fromLatin1(bytes));
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        checkDouble(value);
    }
    checkLoad(bytes);
    return 0;
}
