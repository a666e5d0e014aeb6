#pragma once

#include "core/MessageBoxes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace kestrova {

/// Message boxes as QMessageBox without an icon.
class QtMessageBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageButtons buttons) override;
    bool isWaiting() const override;
    bool raiseWaiting() override;
    void endAll() override;

private:
    /// The boxes that wait for their answers, the innermost last.
    QList<QPointer<QMessageBox>> m_waiting;
    bool m_ended = false;
};

} // namespace kestrova
