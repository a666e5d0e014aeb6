#pragma once

#include "core/SettingsBacking.h"

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

/// Texts by section and key under the application name "Kestrova".
class SettingsStore
{
public:
    explicit SettingsStore(SettingsBacking &backing)
        : m_backing(backing)
    { }

    /// The stored text when the key exists (also when empty), else `fallback`.
    QString read(const QString &section, const QString &key, const QString &fallback) const;
    /// The stored text, or nullopt when absent.
    std::optional<QString> find(const QString &section, const QString &key) const;
    /// Stores the text; false when the store could not be written.
    bool save(const QString &section, const QString &key, const QString &value);
    /// Stores many texts in one write; false when the store could not be written.
    bool saveAll(const QList<SettingsEntry> &entries);

private:
    SettingsBacking &m_backing;
};

} // namespace kestrova
