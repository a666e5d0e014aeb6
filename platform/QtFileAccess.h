#pragma once

#include "core/FileAccess.h"

namespace kestrova {

/// QFile for reading, QSaveFile for an atomic replace, and a write in place
/// where the folder takes no new file.
class QtFileAccess final : public FileAccess
{
public:
    std::optional<QByteArray> readWhole(const QString &path, qint64 maxBytes) const override;
    bool writeWhole(const QString &path, const QByteArray &content) override;
};

} // namespace kestrova
