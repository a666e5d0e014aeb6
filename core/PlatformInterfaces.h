#pragma once

// What the timer core needs of the platform. The Qt implementations live in
// platform/; tests put fakes in their place.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

/// The program's title, the caption of message boxes that name none.
inline constexpr char16_t ProgramTitle[] = u"Kestrova";

enum class MessageButtons { OK, YesNo };
enum class MessageAnswer { OK, Yes, No };

/// Modal message boxes without an icon.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    /// Shows `text` titled `title` (the program's title when empty) and waits
    /// for the answer; a Yes/No box has Yes as its default button.
    virtual MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons)
        = 0;
    /// Whether a box is open, waiting for its answer (its caller is inside show()).
    virtual bool isWaiting() const = 0;
    /// Brings the box that waits for its answer to the front; false when none waits.
    virtual bool raiseWaiting() = 0;
    /// The program is ending: every box that waits closes as answered No (a report as read),
    /// and every box asked for from now on is answered so at once, without being shown.
    virtual void endAll() = 0;
};

/// Questions about files.
class FileProbe
{
public:
    virtual ~FileProbe() = default;
    /// True when `path` names a regular file; folders do not count.
    virtual bool fileExists(const QString &path) const = 0;
};

/// Whole files, read and written at once.
class FileAccess
{
public:
    virtual ~FileAccess() = default;
    /// The whole content of `path`; nullopt when it cannot be opened or read,
    /// or holds more than `maxBytes`.
    virtual std::optional<QByteArray> readWhole(const QString &path, qint64 maxBytes) const = 0;
    /// Replaces the content of `path` with `content`, whole or not at all: a
    /// failed or interrupted write leaves the earlier file as it was. False
    /// when it was not written.
    virtual bool writeWhole(const QString &path, const QByteArray &content) = 0;
};

/// Starting programs and opening documents, never through a shell.
class Launcher
{
public:
    virtual ~Launcher() = default;
    /// Starts `program` with `arguments`, detached; false when it could not start.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /// Opens a local file or a URL with the desktop's own opener, detached;
    /// false when nothing could be started.
    virtual bool openDocument(const QString &pathOrUrl) = 0;
    /// Opens the local text file `path` in a text editor, detached; false when
    /// no editor could be started.
    virtual bool editTextFile(const QString &path) = 0;
};

} // namespace kestrova
