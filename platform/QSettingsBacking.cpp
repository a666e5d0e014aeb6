#include "platform/QSettingsBacking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include <cstdio>

namespace kestrova {

namespace {

QString settingsKey(const QString &section, const QString &key)
{
    return section % u'/' % key;
}

/// Whether the file QSettings wrote at `path` holds what `intended` holds:
/// every key, the new entries' values, and its last line whole. (Values the
/// earlier store held are not compared one by one: a hand-damaged value need
/// not read back the same after QSettings rewrote it.) A file cut short ends
/// inside a line, or lacks the keys after the cut.
bool writtenWhole(
    const QString &path, const QSettings &intended, const QList<SettingsEntry> &entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)
        || file.read(1) != "\n")
        return false;
    file.close();
    const QSettings written(path, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys() != intended.allKeys())
        return false;
    for (const SettingsEntry &entry : entries) {
        const QString key = settingsKey(entry.section, entry.key);
        if (written.value(key) != intended.value(key))
            return false;
    }
    return true;
}

/// The file the store's path names (a symbolic link's target, so that the link stays a link),
/// with its folder made; empty when no file can be written there.
QString writableStoreFile(const QString &path)
{
    const QFileInfo target(path);
    const QString storePath = target.isSymLink() ? target.symLinkTarget() : path;
    const QFileInfo store(storePath);
    if (store.exists() && !store.isFile())
        return {};
    if (!QDir().mkpath(store.absolutePath()))
        return {};
    return storePath;
}

/// Puts the earlier store into the empty `settings` as QSettings reads it, not as bytes:
/// QSettings keeps the first error it met, so the FormatError of a hand-damaged file would hide
/// a failed write, and it rewrites a file from what it parsed anyway. Then the new entries.
void fillStore(QSettings &settings, const QString &storePath, const QList<SettingsEntry> &entries)
{
    if (QFileInfo::exists(storePath)) {
        const QSettings earlier(storePath, QSettings::IniFormat);
        const QStringList keys = earlier.allKeys();
        for (const QString &key : keys)
            settings.setValue(key, earlier.value(key));
    }
    for (const SettingsEntry &entry : entries)
        settings.setValue(settingsKey(entry.section, entry.key), entry.value);
}

/// Reads the written copy back under a name QSettings has not cached and, when it holds
/// everything, renames it over the store.
bool commitChecked(const QString &copyPath, const QString &storePath, const QSettings &written,
    const QList<SettingsEntry> &entries)
{
    const QString checkedPath = copyPath + QStringLiteral(".checked");
    const auto fail = [&] {
        QFile::remove(checkedPath);
        return false;
    };
    if (!QFile::rename(copyPath, checkedPath))
        return fail();
    if (!writtenWhole(checkedPath, written, entries))
        return fail();
    // rename(2) replaces the store in one step; QFile::rename would not overwrite it.
    if (std::rename(
            QFile::encodeName(checkedPath).constData(), QFile::encodeName(storePath).constData())
        != 0)
        return fail();
    return true;
}

} // namespace

// The path is worked out here rather than left to QSettings, which fixes its search path
// once per process and names IniFormat files ".ini".
QString QSettingsBacking::userStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) % u'/'
        % QStringView(ApplicationName) % u'/' % QStringView(ApplicationName) % u".conf";
}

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

    // QSettings could not be trusted with the store file itself:
    //  - a flush that stops short when the file is closed (full disk, size
    //    limit) goes unnoticed, and the short file is committed over the whole
    //    one with status NoError, losing the settings at its end;
    //  - after a failed write QSettings keeps the unsaved values in its
    //    process-wide cache, so later reads show what never reached the disk.
    // So the new store is written under a fresh name beside the store file,
    // read back under another fresh name (a name QSettings has not cached,
    // so it parses what is really on disk), and only when it holds everything
    // is it renamed over the store: either every text lands or none does.
    const QString storePath = writableStoreFile(m_path);
    if (storePath.isEmpty())
        return false;

    QTemporaryFile copy(storePath + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    const QFileInfo store(storePath);
    copy.setPermissions(store.exists()
            ? store.permissions()
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    copy.close();

    QSettings settings(copy.fileName(), QSettings::IniFormat);
    fillStore(settings, storePath, entries);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    return commitChecked(copy.fileName(), storePath, settings, entries);
}

} // namespace kestrova
