/*
 * Draws each mark's tick at the y the caller's mapping gives, then its label in the rest of the
 * area. Labels are drawn in list order and skipped when they would overlap one already drawn.
 * Painter state is saved and restored, so the caller's pen, font and hints are unchanged.
 */
#include "ui/ScalePainter.h"

#include <algorithm>

#include "ui/SkinTheme.h"
#include "ui/UiFont.h"

namespace orvx {

void PaintScale(QPainter& painter, const std::vector<ScaleMark>& marks, const std::function<int(double)>& yOf,
                const QRect& area, ScaleSide side) {
  const SkinTheme& theme = SkinTheme::Current();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(UiFontPx(10));
  const QFontMetrics fm(painter.font());
  constexpr int kTick = 4;
  // A left-side scale puts its ticks on its right edge, next to the track, and a right-side scale
  // on its left edge.
  const int tickFrom = side == ScaleSide::Left ? area.right() - kTick : area.left();
  const QRect labels = side == ScaleSide::Left ? area.adjusted(0, 0, -kTick - 2, 0) : area.adjusted(kTick + 2, 0, 0, 0);
  std::vector<QRect> drawn;
  for (const ScaleMark& mark : marks) {
    const int y = yOf(mark.value);
    painter.setPen(theme.Color("slider.tick"));
    painter.drawLine(tickFrom, y, tickFrom + kTick, y);
    QRect box(labels.left(), y - fm.height() / 2, labels.width(), fm.height());
    // A box above the area is moved down into it, and one below is moved up, so edge labels stay
    // whole.
    box = box.translated(0, std::clamp(area.top() - box.top(), 0, area.height()))  // inside the area
              .translated(0, std::min(0, area.bottom() - box.bottom()));
    // Each box is grown by one pixel above and below before the overlap test, so labels that
    // nearly touch also count as overlapping.
    const QRect ink = box.adjusted(0, -1, 0, 1);
    if (std::any_of(drawn.begin(), drawn.end(), [&](const QRect& r) { return r.intersects(ink); })) continue;
    drawn.push_back(ink);
    painter.setPen(theme.Color("text.dim"));
    painter.drawText(box, (side == ScaleSide::Left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, mark.label);
  }
  painter.restore();
}

}  // namespace orvx
