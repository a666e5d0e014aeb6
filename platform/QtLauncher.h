#pragma once

#include "core/PlatformInterfaces.h"

namespace kestrova {

/// QProcess::startDetached for programs, QDesktopServices for documents and links.
class QtLauncher final : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openDocument(const QString &pathOrUrl) override;
};

} // namespace kestrova
