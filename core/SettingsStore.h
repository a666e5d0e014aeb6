#pragma once

#include <QString>

#include <optional>

namespace kestrova {

/// The application name every store access goes under.
inline constexpr char16_t ApplicationName[] = u"Kestrova";

/// Where the per-user settings actually live (QSettings in the program, memory in tests).
class SettingsBacking
{
public:
    virtual ~SettingsBacking() = default;
    /// The stored text of section/key, or nullopt when absent. Never writes.
    virtual std::optional<QString> value(const QString &section, const QString &key) const = 0;
    /// Stores the text durably; false when it could not be written.
    virtual bool setValue(const QString &section, const QString &key, const QString &value) = 0;
};

/// Texts by section and key under the application name "Kestrova".
class SettingsStore
{
public:
    explicit SettingsStore(SettingsBacking &backing) : m_backing(backing) {}

    /// The stored text when the key exists (also when empty), else `fallback`.
    QString read(const QString &section, const QString &key, const QString &fallback) const;
    /// The stored text, or nullopt when absent.
    std::optional<QString> find(const QString &section, const QString &key) const;
    /// Stores the text; false when the store could not be written.
    bool save(const QString &section, const QString &key, const QString &value);

private:
    SettingsBacking &m_backing;
};

} // namespace kestrova
