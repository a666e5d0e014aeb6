#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

class QWidget;

namespace kestrova {

/// Whether the session runs a screen reader or another assistive tool. Texts that only show
/// (the count, the alarm text) join the Tab order while it does, so that a reader reaches them
/// by keyboard; without one, Tab keeps going between the buttons alone.
class AssistiveTools : public QObject
{
    Q_OBJECT
public:
    /// The one state of the process.
    static AssistiveTools &instance();
    bool isOn() const { return m_on; }
    void setOn(bool on);

signals:
    void changed(bool on);

private:
    AssistiveTools() = default;
    bool m_on = false;
};

/// A text that only shows becomes reachable by Tab while assistive tools are on.
void MakeReadableByKeyboard(QWidget *widget);

/// Widgets of the class `type` (not of its subclasses) read with `role` and their accessible
/// name, rather than as a bare widget. Called before the first such widget is made.
void SetAccessibleRole(const QMetaObject &type, QAccessible::Role role);

/// Tells a screen reader `text` once, as an alert: through an invisible notification object of
/// `window`, made on first use. Qt's Alert event carries it on desktops whose bridge forwards
/// alerts; the notification appearing carries it to AT-SPI readers, whose bridge drops alerts.
void Announce(QWidget *window, const QString &text);

/// What a reader calls a control: its accessible name, or for a button its caption without
/// the access key's marker.
QString AccessibleNameOf(QWidget *widget);

} // namespace kestrova
