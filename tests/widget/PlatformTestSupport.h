#pragma once

// Helpers shared by the tests of the Qt implementations of the platform seams.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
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

} // namespace kestrova::tests
