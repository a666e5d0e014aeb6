#pragma once

#include "core/SettingsBacking.h"

#include <QSettings>

namespace kestrova {

/// The per-user settings store: $XDG_CONFIG_HOME/Kestrova/Kestrova.conf on Linux.
class QSettingsBacking final : public SettingsBacking
{
public:
    QSettingsBacking();
    /// A store in an explicit INI file (tests, tools).
    explicit QSettingsBacking(const QString &iniPath);

    /// The user's own store file.
    static QString userStorePath();

    std::optional<QString> value(const QString &section, const QString &key) const override;
    bool setValue(const QString &section, const QString &key, const QString &value) override;
    /// All the texts in one rewrite of the file, which QSettings replaces
    /// atomically: either every text is stored or none.
    bool setValues(const QList<SettingsEntry> &entries) override;

private:
    QString m_path;
};

} // namespace kestrova
