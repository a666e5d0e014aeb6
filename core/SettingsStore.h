#pragma once

#include <QString>

#include <QList>

#include <optional>

namespace kestrova {

/// One text of the store with its place.
struct SettingsEntry
{
    QString section;
    QString key;
    QString value;
};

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
    /// Stores all the texts with one durable write, a later entry for the same
    /// section and key winning; false when they could not be written. The
    /// default writes them one by one; a backing that rewrites a whole file on
    /// every write replaces it, so that many texts do not cost many rewrites.
    virtual bool setValues(const QList<SettingsEntry> &entries);
};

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
