#pragma once

#include "platform/SysInfoFinder.h"

#include <QStringList>

namespace kestrova {

/// The first of the desktops' information viewers found on PATH.
class PathSysInfoFinder final : public SysInfoFinder
{
public:
    QString findViewer() const override;

    /// The information viewers looked for on PATH, in order of preference.
    static const QStringList Viewers;
};

} // namespace kestrova
