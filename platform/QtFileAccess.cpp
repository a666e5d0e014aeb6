#include "platform/QtFileAccess.h"

#include "core/SettingsFile.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kestrova {

namespace {

/// Writes over the existing file itself, for a folder that takes no new file.
/// On a failed write the earlier content is put back as far as the file
/// allows; the result still says the write failed.
bool writeInPlace(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // ExistingOnly: a folder that refused the temporary file has no business
    // getting a new file either.
    const QIODevice::OpenMode mode = QIODevice::ExistingOnly | QIODevice::Unbuffered;
    std::optional<QByteArray> earlier;
    if (file.open(QIODevice::ReadWrite | mode)) {
        // An earlier file larger than any settings file is not held in memory to be put back.
        if (file.size() <= SettingsFileMaxBytes)
            earlier = file.readAll();
    } else if (!file.open(QIODevice::WriteOnly | mode)) {
        return false;
    }
    const auto replaceWith = [&file](const QByteArray &bytes) {
        // Overwritten first and cut to length after, so the file is never
        // shorter than what is being written while the write runs.
        return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size())
#ifdef Q_OS_UNIX
            && ::fsync(file.handle()) == 0
#endif
            ;
    };
    if (replaceWith(content)) {
        file.close();
        return file.error() == QFileDevice::NoError;
    }
    if (earlier)
        replaceWith(*earlier);
    return false;
}

} // namespace

std::optional<QByteArray> QtFileAccess::readWhole(const QString &path, qint64 maxBytes) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > maxBytes)
        return std::nullopt;

    // Read in chunks rather than trusting size(), which can change under our feet.
    constexpr qint64 Chunk = qint64(1) << 20;
    QByteArray bytes;
    bytes.reserve(file.size() + 1);
    for (;;) {
        const qsizetype before = bytes.size();
        if (before > maxBytes)
            return std::nullopt;
        bytes.resize(before + Chunk);
        const qint64 got = file.read(bytes.data() + before, Chunk);
        if (got < 0)
            return std::nullopt;
        bytes.resize(before + got);
        if (got == 0)
            break;
    }
    return bytes;
}

// Where the folder takes a new file the content goes to a temporary file
// renamed over the old one, so a failed or interrupted write leaves the earlier
// file whole; only where the folder refuses that temporary file, but the file
// itself may be written, is it written in place.
bool QtFileAccess::writeWhole(const QString &path, const QByteArray &content)
{
    {
        QSaveFile file(path);
        // One unbuffered write, because a buffered flush that stops short (full
        // disk) is not reported as an error and the short file would be committed.
        // Uncommitted, the temporary file is removed when `file` goes.
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return file.write(content) == content.size() && file.commit();
        // An existing file that may not be written, or a folder in its place,
        // is refused before any temporary file is tried (a WriteError): only
        // an OpenError says that the folder refused the temporary file.
        if (file.error() != QFileDevice::OpenError)
            return false;
    }
    return writeInPlace(path, content);
}

} // namespace kestrova
