// The least a QtCore program that reads the timers costs: it opens the same QSettings store
// as kestrova-cli and prints one line. The yardstick of bench/cli.sh.

#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

int main()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Kestrova/Kestrova.conf");
    QSettings settings(path, QSettings::IniFormat);
    const QString section = settings.value(QStringLiteral("Options/Timer")).toString();
    QTextStream(stdout) << section << ' '
                        << settings.value(section + QStringLiteral("/DateThen")).toString() << '\n';
    return 0;
}
