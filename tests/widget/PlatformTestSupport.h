#pragma once

// Helpers shared by the tests of the Qt implementations of the platform seams.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace kestrova::tests {

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

/// Runs the event loop until a 10 ms ticker has fired `ticks` times, so that
/// "did not fire" means the loop really had the chance to deliver timer events.
inline void runEventLoopFor(int ticks)
{
    QTimer ticker;
    int count = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&count] { ++count; });
    ticker.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(count >= ticks, 5000);
}

/// A fresh folder for one test that is both the user's config folder (its
/// "config" subfolder) and the working folder, so that what a test writes or
/// looks up by a relative name never touches another test's files.
class TemporaryHome : public QTemporaryDir
{
public:
    TemporaryHome()
        : m_previousDir(QDir::currentPath())
    {
        if (!isValid())
            return;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(filePath(QStringLiteral("config"))));
        m_entered = QDir::setCurrent(path());
    }

    ~TemporaryHome()
    {
        QDir::setCurrent(m_previousDir);
        // Give back any permission a test took away so the folder can be removed.
        QFile::setPermissions(filePath(QStringLiteral("config")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// Whether the folder became the working folder.
    bool entered() const { return m_entered; }

private:
    QString m_previousDir;
    bool m_entered = false;
};

} // namespace kestrova::tests
