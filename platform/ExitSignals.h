#pragma once

#include <QObject>

class QSocketNotifier;

namespace kestrova {

/// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C, the terminal closing) as an ordinary
/// event: the handler only writes the signal's number into a pipe, and a socket notifier reads
/// it in the event loop, so that the program ends its own way, as Exit does, rather than being
/// killed in the middle of whatever it was doing. One at a time; it puts the default handling
/// back when it goes.
class ExitSignals : public QObject
{
    Q_OBJECT
public:
    /// Where the pipe cannot be made, nothing is installed and the signals end the program as
    /// they would without this.
    explicit ExitSignals(QObject *parent = nullptr);
    ~ExitSignals() override;

signals:
    /// One of the signals arrived; `signalNumber` says which.
    void received(int signalNumber);

private:
    void readPipe();

    /// Set once the handlers are installed.
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kestrova
