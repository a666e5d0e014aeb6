#pragma once

#include <Qt>

class QLabel;
class QRect;
class QString;
class QWidget;

namespace kestrova {

/// Whether a label's text breaks into lines at word ends or stays on one line.
enum class LabelWrap { Words, OneLine };

/// A caption as the windows draw them: plain text (a caption that happens to look like markup
/// is shown as typed), no background of its own, at a fixed place, found by `name`.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QRect &place, const QString &text,
    Qt::Alignment alignment, LabelWrap wrap);

/// Sets up a label made elsewhere (one of a kind of its own) as MakeLabel sets up its labels;
/// returns it.
QLabel *SetUpLabel(QLabel *label, const QString &name, const QRect &place, const QString &text,
    Qt::Alignment alignment, LabelWrap wrap);

} // namespace kestrova
