/*
 * Hands out 32-bit handles for windows and icons from one shared counter, so a window's handle
 * never equals an icon's, and maps them back. A window keeps its handle in a dynamic property and
 * leaves the table when it is destroyed. Icons are matched by Qt's cache key, and their entries
 * are never removed.
 */
#include "platform/Handles.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace kestrova::Handles {

namespace {

constexpr char HandleProperty[] = "kestrovaWindowHandle";

// Handles count up and are never reused within a run; 0 stays "no handle".
quint32 nextHandle()
{
    static quint32 last = 0;
    return ++last;
}

QHash<quint32, QPointer<QWidget>> &windows()
{
    static QHash<quint32, QPointer<QWidget>> table;
    return table;
}

QHash<qint64, quint32> &iconHandles()
{
    static QHash<qint64, quint32> table;
    return table;
}

QHash<quint32, QIcon> &icons()
{
    static QHash<quint32, QIcon> table;
    return table;
}

} // namespace

quint32 ofWindow(QWidget *window)
{
    if (!window)
        return 0;
    // A stored property means a handle was given earlier, so asking twice for one window returns
    // the same number.
    const QVariant stored = window->property(HandleProperty);
    if (stored.isValid())
        return stored.value<quint32>();
    const quint32 handle = nextHandle();
    window->setProperty(HandleProperty, QVariant::fromValue(handle));
    windows().insert(handle, window);
    QObject::connect(window, &QObject::destroyed, [handle] { windows().remove(handle); });
    return handle;
}

QWidget *window(quint32 handle)
{
    return windows().value(handle).data();
}

quint32 ofIcon(const QIcon &icon)
{
    if (icon.isNull())
        return 0;
    const qint64 key = icon.cacheKey();
    // Copies of an icon share its cache key, so they get the handle first given rather than a new
    // one.
    if (const auto found = iconHandles().constFind(key); found != iconHandles().constEnd())
        return found.value();
    const quint32 handle = nextHandle();
    iconHandles().insert(key, handle);
    icons().insert(handle, icon);
    return handle;
}

QIcon icon(quint32 handle)
{
    return icons().value(handle);
}

} // namespace kestrova::Handles
