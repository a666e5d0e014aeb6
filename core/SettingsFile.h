#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace kestrova {

class SettingsStore;
class MessageBoxes;
class FileProbe;
class FileAccess;
class Launcher;

/// The settings file's bare name: it lives in the current directory.
inline const QString SettingsFileName = QStringLiteral("countdown.kst");

/// Files larger than this are refused as unreadable rather than read into memory.
inline constexpr qint64 SettingsFileMaxBytes = qint64(64) * 1024 * 1024;

/// Copies the settings store to and from "countdown.kst", asking and
/// reporting through message boxes.
class SettingsFile
{
public:
    SettingsFile(SettingsStore &store, MessageBoxes &messages, FileProbe &files,
        FileAccess &fileAccess, Launcher &launcher)
        : m_store(store)
        , m_messages(messages)
        , m_files(files)
        , m_fileAccess(fileAccess)
        , m_launcher(launcher)
    { }

    /// Writes the file from the store; true when it was written and reported.
    bool ExportSettingsFile();
    /// Opens the file in a text editor.
    void EditSettingsFile();
    /// Asks, reads the file into the store, runs `refresh` with whether the store took the
    /// file's settings, reports.
    void ImportSettingsFile(const std::function<void(bool stored)> &refresh);
    /// At start-up: offers to read the file when it exists.
    void OfferStartupImport();

    enum class ApplyResult { Applied, Unreadable, StoreNotWritten };
    /// Reads the file into the store.
    ApplyResult ApplySettingsFile();
    /// Reads the file's content, already in memory, into the store; never
    /// Unreadable. Taken by value so that a caller moving a large file in
    /// frees the bytes once they are decoded.
    ApplyResult ApplySettingsText(QByteArray bytes);

private:
    SettingsStore &m_store;
    MessageBoxes &m_messages;
    FileProbe &m_files;
    FileAccess &m_fileAccess;
    Launcher &m_launcher;
};

} // namespace kestrova
