/*
 * Declares the FileProbe whose fileExists asks QFileInfo for a regular file.
 */
#pragma once

#include "core/FileProbe.h"

namespace kestrova {

class QtFileProbe final : public FileProbe
{
public:
    bool fileExists(const QString &path) const override;
};

} // namespace kestrova
