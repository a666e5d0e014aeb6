#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusServiceWatcher;

namespace kestrova {

/// Whether the desktop has assistive tools on: the accessibility bus's org.a11y.Status
/// (IsEnabled, GNOME's switch, or ScreenReaderEnabled), followed while the program runs, or
/// QT_LINUX_ACCESSIBILITY_ALWAYS_ON set by the user.
class AccessibilityStatus : public QObject
{
    Q_OBJECT
public:
    /// `alwaysOn`: the user asked for accessibility whatever the desktop says.
    AccessibilityStatus(QDBusConnection bus, bool alwaysOn, QObject *parent = nullptr);

    bool isOn() const { return m_alwaysOn || m_enabled || m_screenReader; }

    /// Before the program's start: the program's own process turns Qt's bridge to the
    /// accessibility bus on, so that a screen reader started later finds its windows (Qt reads
    /// the desktop's switch only once, when it starts), and keeps GTK's bridge, which a GTK
    /// platform theme loads, off, so that the process is one application to readers. Returns
    /// the user's own QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
    static bool prepareBridges();
    /// Once Qt's application object exists: the environment is the user's again, for the
    /// programs started from here.
    static void restoreEnvironment();

signals:
    void changed(bool on);

private slots:
    /// org.freedesktop.DBus.Properties.PropertiesChanged of the status.
    void propertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void readStatus();
    void statusRead(const QDBusMessage &reply);
    void setStatus(bool enabled, bool screenReader);

    QDBusConnection m_bus;
    bool m_alwaysOn;
    bool m_enabled = false;
    bool m_screenReader = false;
    QDBusServiceWatcher *m_watcher = nullptr;
};

} // namespace kestrova
