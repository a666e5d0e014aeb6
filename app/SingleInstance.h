#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace kestrova {

/// One running copy per session: the first start owns a well-known name on the session bus,
/// a later start asks that copy to bring its window up and ends.
class ControlInterface;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        /// This copy owns the name: it runs, and later starts come to it.
        First,
        /// A running copy took the request: this one ends.
        Handed,
        /// No session bus, or the name's owner never took a request: this copy runs as if alone.
        Alone,
    };

    explicit SingleInstance(QDBusConnection bus);
    ~SingleInstance() override;

    /// Owns the name or hands the start to the copy that does. A copy that is ending gives its
    /// name up; the start waits up to `patienceMs` for the name rather than go to that copy.
    Outcome claim(int patienceMs = DefaultPatienceMs);
    /// Gives the name up, so that the next start runs instead of asking this copy.
    void release();

    /// Brings the window up; false when the window is gone and the copy is ending.
    std::function<bool()> bringUp;

    static constexpr int DefaultPatienceMs = 5000;

    /// Asked by a later start over the bus; false when this copy is ending.
    bool answerBringUp();

    /// The interface this copy answers on the bus, BringUp included.
    ControlInterface &control() const { return *m_control; }

private:
    QDBusConnection m_bus;
    bool m_registeredObject = false;
    bool m_ownsName = false;
    ControlInterface *m_control = nullptr;
};

} // namespace kestrova
