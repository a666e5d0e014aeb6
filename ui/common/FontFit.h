#pragma once

#include <QRect>
#include <QStringList>

#include <functional>

class QWidget;

namespace kestrova {

/// Leaves a control out of the fitting: one that sizes its text itself (the alarm text), or shows
/// a text the user typed, which no window size could promise to hold whole.
void KeepOutOfFontFit(QWidget *control);

/// A button whose caption changes while its window is open (Configure turns into Reset while the
/// alarm shows) is fitted with room for each of `captions` as well as for the one it has.
void FitOtherCaptions(QWidget *button, const QStringList &captions);

/// Whether the text of a label, button or check box shows whole at `place` in the control's own
/// font: the ink of every line, laid out as the control lays it out, lies inside the control.
/// Controls without a text fit anywhere.
bool TextFitsAt(const QWidget *control, const QRect &place);

/// Makes the text of `control` fit at `place` by a smaller font: from its own size down, in
/// steps of `step` points, no smaller than `smallest`. Whether the text fits at the size taken.
bool ShrinkTextToFit(QWidget *control, const QRect &place, double smallest, double step);

/// A right-aligned caption whose text does not fit where the layout puts it grows to the left,
/// keeping its right edge, as far as it needs and no further than `leftmost`; only where even
/// that is too little does it take a smaller font.
void GrowToTheLeft(QWidget *control, int leftmost);

/// The windows' places and sizes are written for one font. On a desktop whose fonts need more
/// room, `window` and every control in it grow by one factor, the smallest with which every text
/// fits, so the layout keeps its proportions; where the written layout holds every text it stays
/// exactly as written. The places found at the first call count as written. The fitting runs again
/// whenever the window's font or style changes; `afterFit` then runs for what the window places
/// itself.
void FitToFont(QWidget *window, std::function<void()> afterFit = {});

/// The factor the fitting gave `window`: 1 where the written layout holds its texts.
double FontFitScale(const QWidget *window);

/// A written rectangle at a factor. Edges are scaled rather than sizes, so that controls that
/// touch in the written layout still touch and never overlap.
QRect ScaledRect(const QRect &rect, double scale);

} // namespace kestrova
