#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kestrova {

/// The application name every store access goes under.
inline constexpr char16_t ApplicationName[] = u"Kestrova";

/// One text of the store with its place.
struct SettingsEntry
{
    QString section;
    QString key;
    QString value;
};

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
    /// section and key winning: either every text is stored or none, so that a
    /// failure part way leaves the store as it was. False when they were not written.
    virtual bool setValues(const QList<SettingsEntry> &entries) = 0;
};

} // namespace kestrova
