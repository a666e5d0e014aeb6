#pragma once

// What the settings-file tests share: the texts of its message boxes, the
// messages shown as comparable lines, and the settings file in the working folder.

#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "tests/fakes/CoreFakes.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace kestrova::tests {

using namespace Qt::Literals::StringLiterals;

inline const QString ExportQuestion
    = u"Exporting will erase any old data in the file 'countdown.kst'.  "
      u"Are You sure you want to do this?"_s;
inline const QString ExportDone
    = u"Done exporting to file 'countdown.kst', click the Edit Button to edit the file now."_s;
inline const QString ImportQuestion
    = u"Importing will overwrite any settings currently in the registry.  "
      u"Are You sure you want to do this?"_s;
inline const QString ImportDone = u"Done importing from file 'countdown.kst'."_s;
inline const QString StartupQuestion = u"File 'coundown.kst' was found in the current directory.  "
                                       u"Would you like to load settings from this file?"_s;
inline const QString MissingFile = u"File doesn't exist, try exporting some settings first."_s;
inline const QString WriteFailed = u"Could not write the file 'countdown.kst'."_s;
inline const QString ReadFailed = u"Could not read the file 'countdown.kst'."_s;
inline const QString StoreFailed = u"Could not save the settings; none of them were imported."_s;
inline const QString EditorFailed = u"Could not start a text editor for 'countdown.kst'."_s;

/// One message as "title | text | buttons", so a failed comparison shows all three.
inline QString question(const QString &text)
{
    return u"Are you sure? | "_s + text + u" | YesNo"_s;
}
inline QString report(const QString &title, const QString &text)
{
    return title + u" | "_s + text + u" | OK"_s;
}

inline QStringList describe(const QVector<fakes::FakeMessageBoxes::Shown> &shown)
{
    QStringList lines;
    for (const auto &message : shown) {
        const QString buttons = message.buttons == MessageButtons::OK ? u"OK"_s : u"YesNo"_s;
        lines << message.title + u" | "_s + message.text + u" | "_s + buttons;
    }
    return lines;
}

/// The bytes of a string literal, NULs inside it included.
template<qsizetype N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

/// A settings file over a store in memory, with boxes, probe and launcher that tests answer.
/// `Access` is the file layer: the fake one, or the real one where the disk's faults matter.
template<class Access = fakes::FakeFileAccess> struct SettingsFileFixture
{
    fakes::MemoryBacking backing;
    SettingsStore store {backing};
    fakes::FakeMessageBoxes boxes;
    fakes::FakeFileProbe probe;
    Access fileAccess;
    fakes::FakeLauncher launcher;
    SettingsFile file {store, boxes, probe, fileAccess, launcher};

    /// The whole store as sorted "section|key|value" lines.
    QStringList entries() const
    {
        QStringList lines;
        for (auto it = backing.values.cbegin(); it != backing.values.cend(); ++it)
            lines << it.key().first + u'|' + it.key().second + u'|' + it.value();
        return lines;
    }
};

inline bool writeSettingsFile(const QByteArray &content)
{
    QFile file(SettingsFileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

inline QByteArray readSettingsFile()
{
    QFile file(SettingsFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray exportFixture()
{
    QFile fixture(QStringLiteral(KESTROVA_TEST_DATA "/export-empty-store.kst"));
    return fixture.open(QIODevice::ReadOnly) ? fixture.readAll() : QByteArray();
}

} // namespace kestrova::tests
