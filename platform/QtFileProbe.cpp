#include "platform/QtFileProbe.h"

#include <QFileInfo>

namespace kestrova {

bool QtFileProbe::fileExists(const QString &path) const
{
    if (path.isEmpty())
        return false;
    // isFile() follows symbolic links, so a link to a file counts and a dangling one does not.
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace kestrova
