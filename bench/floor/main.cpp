// One window, one label refreshed each second, one tray icon: nothing more.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window.resize(353, 145);

    const QIcon icon = app.style()->standardIcon(QStyle::SP_ComputerIcon);
    window.setWindowIcon(icon);
    QSystemTrayIcon tray(icon);
    QMenu menu;
    menu.addAction(QStringLiteral("Exit"), &app, &QApplication::quit);
    tray.setContextMenu(&menu);
    tray.show();

    const auto refresh = [&] {
        const QString text = QString::number(QDateTime::currentSecsSinceEpoch())
                             + QStringLiteral(" seconds!");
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
