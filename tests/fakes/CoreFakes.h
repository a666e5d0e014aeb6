#pragma once

// Fakes for the core's seams: clock, settings backing, message boxes, file
// existence, whole files, program start.

#include "core/Clock.h"
#include "core/FileAccess.h"
#include "core/FileProbe.h"
#include "core/Launcher.h"
#include "core/MessageBoxes.h"
#include "core/SettingsStore.h"
#include "core/SystemClock.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QQueue>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kestrova::fakes {

/// A clock that stands still until told to move, handed to what needs "now".
/// It holds an instant: give it a date-time with an offset (or in UTC) to say
/// which pass of a repeated hour it stands in.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(const QDateTime &now = QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0)))
        : m_now(now.toUTC())
    { }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now.toUTC(); }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void advanceMSecs(qint64 ms) { m_now = m_now.addMSecs(ms); }

    quint64 zoneGeneration() const override
    {
        ++m_zoneAsks;
        return m_zoneGeneration;
    }
    /// Says that the system's time zone has changed (the test sets the new TZ itself).
    void changeZone() { ++m_zoneGeneration; }
    /// How often the zone generation was asked for.
    int zoneAsks() const { return m_zoneAsks; }

private:
    QDateTime m_now;
    quint64 m_zoneGeneration = 0;
    mutable int m_zoneAsks = 0;
};

/// Time that stands still until told to move, with the system's own word on zone changes (the
/// TZ variable, the zone file): a real change of zone at a fake time.
class SystemZoneClock final : public Clock
{
public:
    explicit SystemZoneClock(const QDateTime &now)
        : time(now)
    { }

    QDateTime now() const override { return time.now(); }
    quint64 zoneGeneration() const override { return system.zoneGeneration(); }

    FakeClock time;
    SystemClock system;
};

/// Settings in memory; writes can be made to fail.
class MemoryBacking final : public SettingsBacking
{
public:
    using Key = QPair<QString, QString>;

    std::optional<QString> value(const QString &section, const QString &key) const override
    {
        const auto it = values.constFind({section, key});
        if (it == values.constEnd())
            return std::nullopt;
        return *it;
    }
    bool setValue(const QString &section, const QString &key, const QString &value) override
    {
        ++syncs;
        if (failWrites || !hasRoomFor(1))
            return false;
        values.insert({section, key}, value);
        ++writes;
        return true;
    }
    /// One sync for all, and all or nothing, as the QSettings backing writes.
    bool setValues(const QList<SettingsEntry> &entries) override
    {
        ++syncs;
        if (failWrites || !hasRoomFor(entries.size()))
            return false;
        for (const SettingsEntry &entry : entries)
            values.insert({entry.section, entry.key}, entry.value);
        writes += int(entries.size());
        return true;
    }

    QMap<Key, QString> values;
    bool failWrites = false;
    /// Like a disk filling up: writes fail once this many texts were stored (-1: never).
    int roomForWrites = -1;
    /// Texts stored.
    int writes = 0;
    /// Durable writes tried, each of which rewrites and flushes the real store.
    int syncs = 0;

private:
    bool hasRoomFor(qsizetype texts) const
    {
        return roomForWrites < 0 || writes + texts <= roomForWrites;
    }
};

/// Message boxes that record what they showed and answer from a queue
/// (Yes when the queue is empty). A test may look around as each box opens
/// through `onShow`. With `modal` set, a box waits as a real one does: its own
/// event loop runs until the test answers it (`answerWaiting`) or the program
/// ends the boxes (`endAll`), so that anything the loop delivers meanwhile
/// arrives while the box is open.
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Shown
    {
        QString text;
        QString title;
        MessageButtons buttons;
    };

    MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons) override
    {
        if (ended) {
            unshown.append(text);
            return buttons == MessageButtons::OK ? MessageAnswer::OK : MessageAnswer::No;
        }
        if (onShow)
            onShow(text);
        shown.append({text, title.isEmpty() ? QString::fromUtf16(ProgramTitle) : title, buttons});
        if (!modal) {
            if (buttons == MessageButtons::OK)
                return MessageAnswer::OK;
            return answers.isEmpty() ? MessageAnswer::Yes : answers.dequeue();
        }
        QEventLoop loop;
        m_loops.append(&loop);
        const auto answer = static_cast<MessageAnswer>(loop.exec());
        m_loops.removeOne(&loop);
        if (onClose)
            onClose(text);
        if (buttons == MessageButtons::OK)
            return MessageAnswer::OK;
        return answer == MessageAnswer::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    bool isWaiting() const override { return !m_loops.isEmpty(); }
    bool raiseWaiting() override
    {
        if (m_loops.isEmpty())
            return false;
        ++raises;
        return true;
    }
    void endAll() override
    {
        ended = true;
        for (QEventLoop *loop : m_loops)
            loop->exit(int(MessageAnswer::No));
    }
    /// Answers the innermost box that waits (modal boxes only).
    void answerWaiting(MessageAnswer answer)
    {
        if (!m_loops.isEmpty())
            m_loops.last()->exit(int(answer));
    }

    QVector<Shown> shown;
    QQueue<MessageAnswer> answers;
    /// Runs with each box's text as it opens, before it is answered.
    std::function<void(const QString &)> onShow;
    /// Runs with a modal box's text once it has closed, before show() returns.
    std::function<void(const QString &)> onClose;
    bool modal = false;
    /// Set by endAll: later boxes are answered No at once and only listed here.
    bool ended = false;
    QStringList unshown;
    /// How often a waiting box was brought to the front.
    int raises = 0;

private:
    QList<QEventLoop *> m_loops;
};

/// File existence as the real file system says, unless overridden.
class FakeFileProbe final : public FileProbe
{
public:
    bool fileExists(const QString &path) const override
    {
        ++calls;
        if (overrides.contains(path))
            return overrides.value(path);
        const QFileInfo info(path);
        return info.exists() && info.isFile();
    }
    QMap<QString, bool> overrides;
    mutable int calls = 0;
};

/// Whole files read and written plainly in the real file system (the working
/// folder of the test), so that tests see what the settings file holds. The
/// Qt implementation's atomic replace and its faults are tested on their own.
class FakeFileAccess final : public FileAccess
{
public:
    std::optional<QByteArray> readWhole(const QString &path, qint64 maxBytes) const override
    {
        ++reads;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
            return std::nullopt;
        return file.readAll();
    }
    bool writeWhole(const QString &path, const QByteArray &content) override
    {
        ++writes;
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(content) == content.size();
    }
    mutable int reads = 0;
    int writes = 0;
};

/// Records what would have been started; answers with `succeed`.
/// A launcher whose two ways of starting are recorded instead of run; `Base` keeps its own
/// choices (the real launcher's choice of editor, say).
template<class Base> class RecordingStarts : public Base
{
public:
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started.append(QStringList {program} + arguments);
        return succeed;
    }
    bool openDocument(const QString &pathOrUrl) override
    {
        opened.append(pathOrUrl);
        return succeed;
    }
    QList<QStringList> started;
    QStringList opened;
    bool succeed = true;
};

class FakeLauncher final : public RecordingStarts<Launcher>
{
public:
    bool editTextFile(const QString &path) override
    {
        edited.append(path);
        return succeed;
    }
    QStringList edited;
};

} // namespace kestrova::fakes
