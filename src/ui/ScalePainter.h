#pragma once
/// A control's scale beside it: ticks and labels at the pixels the control's own value-to-pixel
/// mapping gives, so the fader's and the meter's scales sit exactly where their values do.

#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

namespace orvx {

/// A labelled tick, in the control's own units (a fader's position, a meter's value).
struct ScaleMark {
  double value = 0;
  QString label;
};

/// Which side of the control's track the scale stands on.
enum class ScaleSide { Left, Right };

/// Pixels a scale takes beside its control.
inline constexpr int kScaleWidth = 26;

/// Paints `marks` in `area`: each tick at the y `yOf(value)` gives, on the edge of `area` next to
/// the track, its label beyond the tick. A label that would touch one already drawn is left out
/// (its tick stays), so the marks come in the order they matter.
void PaintScale(QPainter& painter, const std::vector<ScaleMark>& marks, const std::function<int(double)>& yOf,
                const QRect& area, ScaleSide side);

}  // namespace orvx
