#include "ui/common/Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <QWidget>

namespace kestrova {

namespace {

QHash<QString, QAccessible::Role> &rolesByClass()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface *widgetWithRole(const QString &className, QObject *object)
{
    const auto found = rolesByClass().constFind(className);
    if (found == rolesByClass().cend() || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), *found);
}

/// The invisible object a window speaks through: one transparent pixel in the corner that takes
/// no input. A reader hears it when it appears, and reads it as a notification.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window)
        : QWidget(window)
    {
        SetAccessibleRole(staticMetaObject, QAccessible::Notification);
        setObjectName(QStringLiteral("announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        hide();
        // Shown, it would be told again whenever the window is shown again; it goes once a
        // reader has had time to read it, and at once when the window hides.
        m_linger.setSingleShot(true);
        m_linger.setInterval(LingerMs);
        connect(&m_linger, &QTimer::timeout, this, &QWidget::hide);
        window->installEventFilter(this);
    }

    /// How long a reader may take to ask for the text after it appeared.
    static constexpr int LingerMs = 5000;

    void announce(const QString &text)
    {
        setAccessibleName(text);
        // Hidden and shown again, so that the same text said twice is heard twice. In a hidden
        // window it stays hidden: it would appear, and be told late, when the window shows.
        hide();
        if (parentWidget()->isVisible())
            show();
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        m_linger.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Hide) {
            m_linger.stop();
            hide();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QTimer m_linger;
};

} // namespace

void SetAccessibleRole(const QMetaObject &type, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(&widgetWithRole);
        return true;
    }();
    Q_UNUSED(installed);
    rolesByClass().insert(QString::fromLatin1(type.className()), role);
}

AssistiveTools &AssistiveTools::instance()
{
    static AssistiveTools tools;
    return tools;
}

void AssistiveTools::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    emit changed(on);
}

void MakeReadableByKeyboard(QWidget *widget)
{
    const auto follow
        = [widget](bool on) { widget->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); };
    follow(AssistiveTools::instance().isOn());
    QObject::connect(&AssistiveTools::instance(), &AssistiveTools::changed, widget, follow);
}

void Announce(QWidget *window, const QString &text)
{
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->announce(text);
}

QString AccessibleNameOf(QWidget *widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QString caption = button->text();
        // "&&" is a literal ampersand; a single one marks the access key.
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        caption.remove(QLatin1Char('&'));
        caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return caption;
    }
    return QString();
}

} // namespace kestrova

#include "Accessibility.moc"
