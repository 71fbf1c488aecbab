/*
 * Keeps each column's level and falling peak in its MeterBallistics and turns them into pixels
 * only when a frame arrives. The setters store values and ask for a frame through WantFrame, which
 * does so only while the meter is visible. AdvanceFrame moves the ballistics and compares each
 * column's Shown result with m_shown, which records what the last repaint request drew. It
 * repaints the plot only when these differ or m_dirty is set. paintEvent then draws LED, hanging
 * or dB-scale columns, their captions and the optional scale strip. The clock subscription follows
 * visibility: showEvent subscribes, while hideEvent and the destructor unsubscribe.
 */
#include "ui/LevelGraph.h"

#include "ui/MeterScale.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvx {

// The clock is stored here, but the meter subscribes only when it is shown. Opaque painting means
// Qt erases nothing first, so paintEvent must fill the plot itself.
CLevelGraph::CLevelGraph(QWidget* parent) : QWidget(parent), m_clock(&CFrameClock::Shared()) {
  m_background = SkinTheme::Current().Color("meter.bg");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CLevelGraph::~CLevelGraph() {
  // m_clock is a QPointer and is null once the clock is gone. Otherwise the subscription is
  // dropped so the clock keeps no callback into this widget.
  if (m_clock != nullptr) {
    m_clock->Unsubscribe(this);
  }
}

void CLevelGraph::SetFrameClock(CFrameClock* clock) {
  // Leaves the old clock before switching. A hidden meter subscribes to the new one later, in
  // showEvent.
  if (m_clock != nullptr) {
    m_clock->Unsubscribe(this);
  }
  m_clock = clock;
  if (isVisible()) {
    FollowClock();
  }
}

void CLevelGraph::FollowClock() {
  if (m_clock == nullptr) {
    return;
  }
  // The callback hands AdvanceFrame's result back to the clock. That result is true while a peak
  // still falls.
  m_clock->Subscribe(this, [this](int elapsedMs) { return AdvanceFrame(elapsedMs); });
  // A peak that was falling when the meter was hidden goes on falling.
  if (Moving()) {
    m_clock->RequestFrame(this);
  }
}

void CLevelGraph::WantFrame() {
  if (m_clock != nullptr && isVisible()) {
    m_clock->RequestFrame(this);
  }
}

void CLevelGraph::showEvent(QShowEvent* event) {
  FollowClock();
  QWidget::showEvent(event);
}

void CLevelGraph::hideEvent(QHideEvent* event) {
  // A hidden meter keeps storing values but takes no frames; it is painted afresh when shown.
  if (m_clock != nullptr) {
    m_clock->Unsubscribe(this);
  }
  QWidget::hideEvent(event);
}

void CLevelGraph::SetColumnCount(int count) {
  // The count is kept within 1..kMaxColumns, so 0 becomes 1 and 12 becomes 8. Columns beyond the
  // count keep their settings for when they are shown again.
  m_count = std::clamp(count, 1, kMaxColumns);
  MarkDirty();
}

void CLevelGraph::SetValue(int column, double value) {
  // Valid checks against kMaxColumns, not m_count, so a column that is not drawn can still be
  // written.
  if (!Valid(column)) {
    return;
  }
  Column& c = m_columns[column];
  const double clamped = MeterScale::ClampValue(value, c.minimum, c.maximum);
  // The clamped value is stored even when no frame follows, so Value() and the next frame see it.
  if (clamped != c.ballistics.Level()) {
    c.ballistics.SetLevel(clamped);
    // Only what the frame would draw differently asks for one (a change within a row does not).
    if (Shown(column) != m_shown[column]) WantFrame();
  }
}

// Out-of-range columns read as 0.0 rather than failing.
double CLevelGraph::Value(int column) const { return Valid(column) ? m_columns[column].ballistics.Level() : 0.0; }

double CLevelGraph::Peak(int column) const { return Valid(column) ? m_columns[column].ballistics.Peak() : 0.0; }

void CLevelGraph::SetRange(int column, double minimum, double maximum) {
  if (!Valid(column)) {
    return;
  }
  Column& c = m_columns[column];
  c.minimum = minimum;
  c.maximum = maximum;
  // The ballistics restart from the current level clamped into the new range, so the stored level
  // never lies outside it.
  c.ballistics.Reset(MeterScale::ClampValue(c.ballistics.Level(), minimum, maximum));
  MarkDirty();
}

void CLevelGraph::SetStyle(int column, Style style) {
  if (Valid(column)) {
    m_columns[column].style = style;
    MarkDirty();
  }
}

void CLevelGraph::SetHanging(int column, bool hanging) {
  if (Valid(column)) {
    m_columns[column].hanging = hanging;
    MarkDirty();
  }
}

void CLevelGraph::SetCaption(int column, const QString& caption) {
  if (Valid(column)) {
    m_columns[column].caption = caption;
    MarkDirty();
  }
}

void CLevelGraph::SetThresholds(double zone2, double zone3) {
  m_zone2 = zone2;
  m_zone3 = zone3;
  MarkDirty();
}

void CLevelGraph::SetBackgroundColor(const QColor& color) {
  m_background = color;
  MarkDirty();
}

void CLevelGraph::SetPlotMargins(int top, int bottom) {
  m_topMargin = top;
  m_bottomMargin = bottom;
  MarkDirty();
}

void CLevelGraph::SetPeakHold(bool on) {
  m_peakHold = on;
  MarkDirty();
}

void CLevelGraph::MarkDirty() {
  m_dirty = true;
  WantFrame();
}

CLevelGraph::ShownColumn CLevelGraph::Shown(int column) const {
  const Column& c = m_columns[column];
  // Only LED bars, hanging ones included, have lit rows or a marker. A dB-scale column always
  // compares equal to its empty m_shown entry.
  if (c.style != LedBar) {
    return {};
  }
  const int height = PlotRect().height() - m_topMargin - m_bottomMargin;  // as paintEvent lays it out
  const int lit = MeterScale::LitHeight(height, c.ballistics.Level(), c.minimum, c.maximum);
  // With peak hold off, the peak is 0, so no marker is ever drawn.
  const int peak = m_peakHold ? MeterScale::LitHeight(height, c.ballistics.Peak(), c.minimum, c.maximum) : 0;
  // The peak marker is drawn only above the bar, a row apart; below that it is part of the bar.
  return {lit, peak > lit + MeterScale::kRowHeight ? peak : 0};
}

bool CLevelGraph::IsDirty() const {
  // Besides the flag, a level or peak that would draw differently from m_shown also counts as
  // waiting.
  if (m_dirty) {
    return true;
  }
  for (int i = 0; i < m_count; ++i) {
    if (Shown(i) != m_shown[i]) {
      return true;
    }
  }
  return false;
}

bool CLevelGraph::Moving() const {
  if (!m_peakHold) {
    return false;
  }
  // Only the first m_count columns are checked, and only LED bars, since dB-scale columns have no
  // peak to fall.
  return std::any_of(m_columns.begin(), m_columns.begin() + m_count,
                     [](const Column& c) { return c.style == LedBar && !c.ballistics.Resting(); });
}

bool CLevelGraph::AdvanceFrame(int elapsedMs) {
  // Every column in the count advances, even one whose value did not change, so held peaks keep
  // falling.
  ++m_frames;
  bool changed = m_dirty;
  for (int i = 0; i < m_count; ++i) {
    m_columns[i].ballistics.Advance(elapsedMs);
    const ShownColumn shown = Shown(i);
    if (shown != m_shown[i]) {
      m_shown[i] = shown;
      changed = true;
    }
  }
  if (changed) {
    // The flag and m_shown are cleared together, so the next frame repaints only on a fresh
    // change.
    m_dirty = false;
    ++m_repaintRequests;
    update(PlotRect());  // the scale beside the columns never moves
  }
  return Moving();
}

// With a scale, the rightmost kScaleWidth pixels belong to it and the columns share what is left.
QRect CLevelGraph::PlotRect() const { return m_scale.empty() ? rect() : rect().adjusted(0, 0, -kScaleWidth, 0); }

void CLevelGraph::SetScale(std::vector<ScaleMark> marks) {
  m_scale = std::move(marks);
  MarkDirty();
  // MarkDirty repaints only the plot rectangle at the next frame, so the scale strip needs its own
  // update here.
  update();
}

int CLevelGraph::ScaleY(double value) const {
  const QRect plot = PlotRect();
  const int bottom = plot.top() + plot.height() - m_bottomMargin;
  // Uses the same geometry as paintEvent. For example, with a 200-px plot and margins 10/0, bottom
  // is 200, the height is 190, and the result is 200 minus the lit height for value.
  const int height = bottom - plot.top() - m_topMargin;  // as paintEvent lays it out
  // Marks are placed in the first column's range, whatever the other columns use.
  const Column& c = m_columns[0];
  return bottom - MeterScale::LitHeight(height, value, c.minimum, c.maximum);
}

void CLevelGraph::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the plot is filled. The scale strip is filled below, and only when it is being painted.
  painter.fillRect(PlotRect(), m_background);
  const QRect plot = PlotRect();
  const int top = plot.top() + m_topMargin;
  const int bottom = plot.top() + plot.height() - m_bottomMargin;
  for (int g = 0; g < m_count; ++g) {
    const ColumnSpan span = MeterScale::Column(plot.left(), plot.left() + plot.width(), g, m_count);
    const Column& column = m_columns[g];
    if (column.style == DbScale) {
      PaintScale(painter, column, span.left, span.right, top, bottom);
    } else if (column.hanging) {
      // Shown is computed afresh here rather than read from m_shown, so a repaint from Qt also
      // shows the latest level.
      PaintHanging(painter, Shown(g), span.left, span.right, top, bottom);
    } else {
      PaintLed(painter, Shown(g), span.left, span.right, top, bottom);
    }
    if (!column.caption.isEmpty() && m_bottomMargin > 0) {
      // The caption font is at most 16 px and never taller than the bottom margin.
      painter.setFont(UiFontPx(std::min(16, m_bottomMargin)));
      painter.setPen(SkinTheme::Current().Color("meter.caption"));
      painter.drawText(QRect(span.left, bottom, span.right - span.left + 1, m_bottomMargin),
                       Qt::AlignCenter | Qt::TextSingleLine, column.caption);
    }
  }
  const QRect scale(plot.right() + 1, 0, kScaleWidth, height());
  // Repaints from AdvanceFrame cover only the plot, so the strip is redrawn only when a repaint
  // reaches it, as SetScale's update or a resize does.
  if (!m_scale.empty() && event->rect().intersects(scale)) {
    painter.fillRect(scale, SkinTheme::Current().Color("panel.bg"));
    orvx::PaintScale(
        painter, m_scale, [this](double value) { return ScaleY(value); }, scale, ScaleSide::Right);
  }
}

void CLevelGraph::PaintLed(QPainter& painter, const ShownColumn& shown, int left, int right, int top,
                           int bottom) const {
  const SkinTheme& theme = SkinTheme::Current();
  const QColor lit[3] = {theme.Color("meter.zone1.lit"), theme.Color("meter.zone2.lit"),
                         theme.Color("meter.zone3.lit")};
  const QColor unlit[3] = {theme.Color("meter.zone1.unlit"), theme.Color("meter.zone2.unlit"),
                           theme.Color("meter.zone3.unlit")};
  const int height = bottom - top;
  const int width = right - left + 1;
  // A column squeezed to no height or width by its margins draws nothing.
  if (height <= 0 || width <= 0) {
    return;
  }
  // Rows of 2 pixels from the bottom up, each in its zone's colour: the whole column unlit, then
  // the lit part over it. Rows of one zone side by side are one rectangle.
  auto paintRows = [&](int upTo, const QColor* colours) {
    // runZone 0 means no run is open yet. The first row always opens one, and paintRun skips zone
    // 0.
    int runFrom = 0;
    int runZone = 0;
    auto paintRun = [&](int to) {
      // A run covers the rows from runFrom up to `to`, measured from the bottom. For example, if
      // the zone changes at 6 with upTo 10, one rectangle covers 0..6 and another covers 6..10.
      if (runZone != 0 && to > runFrom) painter.fillRect(left, bottom - to, width, to - runFrom, colours[runZone - 1]);
    };
    for (int fromBottom = 0; fromBottom < upTo; fromBottom += MeterScale::kRowHeight) {
      const int zone = MeterScale::Zone(fromBottom, height, m_zone2, m_zone3);
      if (zone != runZone) {
        paintRun(fromBottom);
        runFrom = fromBottom;
        runZone = zone;
      }
    }
    // The last run ends at upTo itself, so a lit height that is not a whole number of rows is
    // still filled exactly.
    paintRun(upTo);
  };
  paintRows(height, unlit);
  paintRows(shown.lit, lit);
  if (shown.peak > 0) {
    // The marker takes the colour of the zone its lowest row lies in.
    const int zone = MeterScale::Zone(shown.peak - MeterScale::kRowHeight, height, m_zone2, m_zone3);
    painter.fillRect(left, bottom - shown.peak, width, MeterScale::kRowHeight, lit[zone - 1]);
  }
}

void CLevelGraph::PaintHanging(QPainter& painter, const ShownColumn& shown, int left, int right, int top,
                               int bottom) const {
  const SkinTheme& theme = SkinTheme::Current();
  const int width = right - left + 1;
  if (bottom <= top || width <= 0) return;
  // A hanging column uses the zone-2 colours only. Its lit part grows down from the top by the lit
  // height, which is capped at the column height.
  painter.fillRect(left, top, width, bottom - top, theme.Color("meter.zone2.unlit"));
  const QColor lit = theme.Color("meter.zone2.lit");
  if (shown.lit > 0) painter.fillRect(left, top, width, std::min(shown.lit, bottom - top), lit);
  if (shown.peak > 0)
    painter.fillRect(left, top + shown.peak - MeterScale::kRowHeight, width, MeterScale::kRowHeight, lit);
}

void CLevelGraph::PaintScale(QPainter& painter, const Column& column, int left, int right, int top, int bottom) const {
  const SkinTheme& theme = SkinTheme::Current();
  const int height = bottom - top;
  const int width = right - left;
  painter.setFont(UiFontPx(10));
  for (int i = 0; i < MeterScale::kTicks; ++i) {
    const int y = MeterScale::TickY(bottom, height, i);
    painter.setPen(theme.Color("meter.scale.tick"));
    // The tick runs between a sixth and a twelfth of the column width from its right edge.
    painter.drawLine(right - width / 6, y, right - width / 12, y);
    painter.setPen(theme.Color("meter.scale.text"));
    const int boxLeft = left + width / 10;
    // The label box is 14 px tall, centred on the tick, and reaches to 30 px from the column's
    // left edge, but is never less than 1 px wide.
    painter.drawText(QRect(boxLeft, y - 7, std::max(1, left + 30 - boxLeft), 14), Qt::AlignCenter,
                     MeterScale::TickLabel(column.minimum, column.maximum, i));
  }
}

}  // namespace orvx
