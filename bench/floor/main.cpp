// One window, one label refreshed each second, one tray icon: nothing more.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // Fixed geometry, no layout: a layout would recompute size hints at every change.
    window.setFixedSize(353, 145);
    auto *label = new QLabel(&window);
    label->setGeometry(8, 60, 337, 25);
    label->setAlignment(Qt::AlignCenter);

    const QIcon icon = app.style()->standardIcon(QStyle::SP_ComputerIcon);
    window.setWindowIcon(icon);
    QSystemTrayIcon tray(icon);
    QMenu menu;
    menu.addAction(QStringLiteral("Exit"), &app, &QApplication::quit);
    tray.setContextMenu(&menu);
    tray.show();

    const auto refresh = [&] {
        const QString text
            = QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(" seconds!");
        label->setText(text);
        tray.setToolTip(text);
    };
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, refresh);
    refresh();
    timer.start(1000);
    window.show();
    return app.exec();
}
