#include "platform/QtClipboard.h"

#include "platform/WaylandDataControl.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kestrova {

QtClipboard::QtClipboard()
    : QtClipboard(WlCopyDataControl::fromEnvironment())
{ }

QtClipboard::QtClipboard(std::unique_ptr<DataControl> dataControl)
    : m_dataControl(std::move(dataControl))
    , m_latest(std::make_shared<std::atomic<quint64>>(0))
{
    m_worker.setMaxThreadCount(1);
}

QtClipboard::~QtClipboard()
{
    m_worker.waitForDone();
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    handToDataControl(QString());
}

void QtClipboard::setText(const QString &text)
{
    // Qt's clipboard always: X11 programs read it from here, and where data control is missing
    // or fails (GNOME, whose XWayland bridge hands it on) it is the only way.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    handToDataControl(text);
}

void QtClipboard::handToDataControl(const QString &text)
{
    if (!m_dataControl)
        return;
    // Asking the compositor and running wl-copy take time that the UI thread does not wait
    // for; a text copied meanwhile makes an older one that has not started yet pointless.
    const quint64 number = ++*m_latest;
    m_worker.start([dataControl = m_dataControl, latest = m_latest, number, utf8 = text.toUtf8()] {
        if (*latest != number || !dataControl->available())
            return;
        dataControl->setText(utf8);
    });
}

bool QtClipboard::waitForDataControl(int timeoutMs)
{
    return m_worker.waitForDone(timeoutMs);
}

} // namespace kestrova
