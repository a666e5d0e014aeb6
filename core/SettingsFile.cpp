#include "core/SettingsFile.h"

#include "core/Conversions.h"
#include "core/FileAccess.h"
#include "core/FileProbe.h"
#include "core/Launcher.h"
#include "core/MessageBoxes.h"
#include "core/Profile.h"
#include "core/ProfileFields.h"
#include "core/SettingsStore.h"
#include "core/TimerSchedule.h"
#include "core/Windows1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace kestrova {

namespace {

// The boxes' texts, translated as they are shown.
const char *const QuestionTitle = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Are you sure?");
const char *const ProblemTitle = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Uhoh...");

const char *const ExportQuestion = QT_TRANSLATE_NOOP("kestrova::SettingsFile",
    "Exporting will erase any old data in the file 'countdown.kst'.  "
    "Are You sure you want to do this?");
const char *const ExportDone = QT_TRANSLATE_NOOP("kestrova::SettingsFile",
    "Done exporting to file 'countdown.kst', click the Edit Button to edit the file now.");
const char *const ExportDoneTitle = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Exported!");
const char *const ImportQuestion = QT_TRANSLATE_NOOP("kestrova::SettingsFile",
    "Importing will overwrite any settings currently in the registry.  "
    "Are You sure you want to do this?");
const char *const ImportDone
    = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Done importing from file 'countdown.kst'.");
const char *const ImportDoneTitle = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Imported!");
const char *const StartupQuestion = QT_TRANSLATE_NOOP("kestrova::SettingsFile",
    "File 'coundown.kst' was found in the current directory.  "
    "Would you like to load settings from this file?");
const char *const MissingFile = QT_TRANSLATE_NOOP(
    "kestrova::SettingsFile", "File doesn't exist, try exporting some settings first.");
const char *const WriteFailed
    = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Could not write the file 'countdown.kst'.");
const char *const ReadFailed
    = QT_TRANSLATE_NOOP("kestrova::SettingsFile", "Could not read the file 'countdown.kst'.");
const char *const StoreFailed = QT_TRANSLATE_NOOP(
    "kestrova::SettingsFile", "Could not save the settings; none of them were imported.");
const char *const EditorFailed = QT_TRANSLATE_NOOP(
    "kestrova::SettingsFile", "Could not start a text editor for 'countdown.kst'.");

QString translated(const char *text)
{
    return QCoreApplication::translate("kestrova::SettingsFile", text);
}

/// The keys a file may set: the two general options, a profile's fields and its schedule.
bool isSettingsKey(QStringView key)
{
    return key == keys::Startup || key == keys::Timer || IsProfileKey(key)
        || IsTimerScheduleKey(key);
}

/// Files written by this program are UTF-8; anything that is not valid UTF-8
/// most likely came from a Windows editor and is read as Windows-1252.
QString decodeFileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

/// "[", the name, "]" with blanks anywhere around: the name; "[]" gives "".
QString sectionName(QStringView line)
{
    QStringView name = TrimBlanks(line.mid(1));
    if (!name.isEmpty())
        name.chop(1);
    return TrimBlanks(name).toString();
}

} // namespace

bool SettingsFile::ExportSettingsFile()
{
    if (m_files.fileExists(SettingsFileName)
        && m_messages.show(
               translated(ExportQuestion), translated(QuestionTitle), MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return false;

    QByteArray content;
    const auto writeLine = [&content](const QString &line) {
        content += line.toUtf8();
        content += "\r\n";
    };
    const auto writeValue = [&writeLine](const QString &key, const QString &value) {
        writeLine(key + QStringLiteral("=\"") + TrimBlanks(value).toString() + u'"');
    };

    writeLine(u'[' + keys::Options + u']');
    writeValue(keys::Timer, ReadProfileSection(m_store));
    writeValue(keys::Startup, m_store.read(keys::Options, keys::Startup, DefaultStartupText()));
    writeLine(QString());
    for (int position = 0; position < ProfileCount; ++position) {
        const QString section = ProfileSection(position);
        writeLine(u'[' + section + u']');
        for (const SettingsEntry &text : ReadProfileTexts(m_store, section, ReadSite::Export))
            writeValue(text.key, text.value);
        for (const SettingsEntry &text : TimerScheduleExportEntries(m_store, section))
            writeValue(text.key, text.value);
        writeLine(QString());
    }

    if (!m_fileAccess.writeWhole(SettingsFileName, content)) {
        m_messages.show(translated(WriteFailed), translated(ProblemTitle), MessageButtons::OK);
        return false;
    }
    m_messages.show(translated(ExportDone), translated(ExportDoneTitle), MessageButtons::OK);
    return true;
}

void SettingsFile::EditSettingsFile()
{
    if (!m_files.fileExists(SettingsFileName)) {
        m_messages.show(translated(MissingFile), translated(ProblemTitle), MessageButtons::OK);
        return;
    }

    const bool started = m_launcher.editTextFile(SettingsFileName);
    if (!started)
        m_messages.show(translated(EditorFailed), translated(ProblemTitle), MessageButtons::OK);
}

void SettingsFile::ImportSettingsFile(const std::function<void(bool stored)> &refresh)
{
    if (!m_files.fileExists(SettingsFileName)) {
        m_messages.show(translated(MissingFile), translated(ProblemTitle), MessageButtons::OK);
        return;
    }
    if (m_messages.show(
            translated(ImportQuestion), translated(QuestionTitle), MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;

    const ApplyResult result = ApplySettingsFile();
    if (result == ApplyResult::Unreadable) {
        m_messages.show(translated(ReadFailed), translated(ProblemTitle), MessageButtons::OK);
        return;
    }
    // The caller shows the store again either way, so the dialog shows what is really stored.
    if (refresh)
        refresh(result == ApplyResult::Applied);
    if (result == ApplyResult::StoreNotWritten)
        m_messages.show(translated(StoreFailed), translated(ProblemTitle), MessageButtons::OK);
    else
        m_messages.show(translated(ImportDone), translated(ImportDoneTitle), MessageButtons::OK);
}

void SettingsFile::OfferStartupImport()
{
    if (!m_files.fileExists(SettingsFileName))
        return;
    if (m_messages.show(
            translated(StartupQuestion), translated(QuestionTitle), MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;

    switch (ApplySettingsFile()) {
    case ApplyResult::Applied:
        break;
    case ApplyResult::Unreadable:
        m_messages.show(translated(ReadFailed), translated(ProblemTitle), MessageButtons::OK);
        break;
    case ApplyResult::StoreNotWritten:
        m_messages.show(translated(StoreFailed), translated(ProblemTitle), MessageButtons::OK);
        break;
    }
}

SettingsFile::ApplyResult SettingsFile::ApplySettingsFile()
{
    std::optional<QByteArray> bytes
        = m_fileAccess.readWhole(SettingsFileName, SettingsFileMaxBytes);
    if (!bytes)
        return ApplyResult::Unreadable;
    return ApplySettingsText(std::move(*bytes));
}

SettingsFile::ApplyResult SettingsFile::ApplySettingsText(QByteArray bytes)
{
    const QString text = decodeFileText(bytes);
    bytes = QByteArray();

    // Everything the file sets goes to the store in one write at the end: a
    // write per line rewrote the whole store each time, and a failed write
    // now leaves the store as it was rather than holding part of the file.
    QList<SettingsEntry> entries;
    // Where each section and key already is in `entries`, so that a later line
    // replaces an earlier one and a file that repeats one line does not grow the list.
    QHash<QPair<QString, QString>, qsizetype> places;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);

        if (line.startsWith(u'[')) {
            section = sectionName(line);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Blank lines, comments and keys outside any named section have no place in the store.
        if (equals < 0 || section.isEmpty())
            continue;
        const QStringView key = line.left(equals);
        if (!isSettingsKey(key))
            continue;
        // The quotes are whatever the first and last characters are; with fewer
        // than two characters there is nothing between them.
        const QStringView rest = line.mid(equals + 1);
        const QString value
            = rest.size() < 2 ? QStringLiteral("") : rest.mid(1, rest.size() - 2).toString();
        QPair<QString, QString> place(section, key.toString());
        const auto found = places.constFind(place);
        if (found != places.constEnd()) {
            entries[*found].value = value;
        } else {
            places.insert(place, entries.size());
            entries.append({std::move(place.first), std::move(place.second), value});
        }
    }
    return m_store.saveAll(entries) ? ApplyResult::Applied : ApplyResult::StoreNotWritten;
}

} // namespace kestrova
