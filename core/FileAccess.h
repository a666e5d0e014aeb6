#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kestrova {

/// Whole files, read and written at once.
class FileAccess
{
public:
    virtual ~FileAccess() = default;
    /// The whole content of `path`; nullopt when it cannot be opened or read,
    /// or holds more than `maxBytes`.
    virtual std::optional<QByteArray> readWhole(const QString &path, qint64 maxBytes) const = 0;
    /// Replaces the content of `path` with `content`, whole or not at all: a
    /// failed or interrupted write leaves the earlier file as it was. False
    /// when it was not written.
    virtual bool writeWhole(const QString &path, const QByteArray &content) = 0;
};

} // namespace kestrova
