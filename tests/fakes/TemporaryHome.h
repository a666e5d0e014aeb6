#pragma once

// A clean home for one test: the user's config folder and the working folder
// in a fresh temporary folder, given back when the test ends.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kestrova::tests {

/// A fresh folder for one test that is both the user's config folder (its
/// "config" subfolder) and the working folder, so that what a test writes or
/// looks up by a relative name never touches another test's files, nor the
/// real home. The previous working folder and XDG_CONFIG_HOME come back at the end.
class TemporaryHome : public QTemporaryDir
{
public:
    TemporaryHome()
        : m_previousDir(QDir::currentPath())
        , m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , m_previousConfigHome(qgetenv("XDG_CONFIG_HOME"))
    {
        if (!isValid())
            return;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configPath()));
        m_entered = QDir::setCurrent(path());
    }

    ~TemporaryHome()
    {
        QDir::setCurrent(m_previousDir);
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        // Give back any permission a test took away so the folders can be removed.
        for (const QString &folder : {path(), configPath()})
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    /// Whether the folder became the working folder.
    bool entered() const { return m_entered; }
    /// What XDG_CONFIG_HOME names while this home lives (created on first use).
    QString configPath() const { return filePath(QStringLiteral("config")); }

private:
    QString m_previousDir;
    bool m_hadConfigHome;
    QByteArray m_previousConfigHome;
    bool m_entered = false;
};

} // namespace kestrova::tests
