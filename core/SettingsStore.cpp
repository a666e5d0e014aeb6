/*
 * Passes reads and writes straight to the SettingsBacking, adding only a fallback for absent keys.
 */
#include "core/SettingsStore.h"

namespace kestrova {

QString SettingsStore::read(
    const QString &section, const QString &key, const QString &fallback) const
{
    return m_backing.value(section, key).value_or(fallback);
}

std::optional<QString> SettingsStore::find(const QString &section, const QString &key) const
{
    return m_backing.value(section, key);
}

bool SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    return m_backing.setValue(section, key, value);
}

bool SettingsStore::saveAll(const QList<SettingsEntry> &entries)
{
    // An empty batch reports success without any write to the backing.
    return entries.isEmpty() || m_backing.setValues(entries);
}

} // namespace kestrova
