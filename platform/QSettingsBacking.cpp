#include "platform/QSettingsBacking.h"

#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace kestrova {

namespace {

// The user's own store. The path is worked out here rather than left to QSettings,
// which fixes its search path once per process and names IniFormat files ".ini".
QString userStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) % u'/'
        % QStringView(ApplicationName) % u'/' % QStringView(ApplicationName) % u".conf";
}

QString settingsKey(const QString &section, const QString &key)
{
    return section % u'/' % key;
}

} // namespace

QSettingsBacking::QSettingsBacking()
    : QSettingsBacking(userStorePath())
{ }

QSettingsBacking::QSettingsBacking(const QString &iniPath)
    : m_path(iniPath)
{ }

std::optional<QString> QSettingsBacking::value(const QString &section, const QString &key) const
{
    // A fresh QSettings per call: QSettings keeps the first error it met, and a
    // hand-damaged file must not make every later write look failed. Only
    // reading never writes the file back.
    const QSettings settings(m_path, QSettings::IniFormat);
    const QString name = settingsKey(section, key);
    if (!settings.contains(name))
        return std::nullopt;
    const QVariant stored = settings.value(name);
    // An unquoted line such as "a, b" reads back as a list; the program wants its text.
    if (stored.metaType().id() == QMetaType::QStringList)
        return stored.toStringList().join(u", ");
    return stored.toString();
}

bool QSettingsBacking::setValue(const QString &section, const QString &key, const QString &value)
{
    return setValues({{section, key, value}});
}

bool QSettingsBacking::setValues(const QList<SettingsEntry> &entries)
{
    if (entries.isEmpty())
        return true;
    // One QSettings and one sync for all: every sync rewrites and flushes the
    // whole file, so syncing per text made large imports quadratic.
    QSettings settings(m_path, QSettings::IniFormat);
    for (const SettingsEntry &entry : entries)
        settings.setValue(settingsKey(entry.section, entry.key), entry.value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kestrova
