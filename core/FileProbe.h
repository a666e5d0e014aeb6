#pragma once

#include <QString>

namespace kestrova {

/// Questions about files.
class FileProbe
{
public:
    virtual ~FileProbe() = default;
    /// True when `path` names a regular file; folders do not count.
    virtual bool fileExists(const QString &path) const = 0;
};

} // namespace kestrova
