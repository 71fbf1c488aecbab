/*
 * Implements a slider that is either drawn from skin images or painted as a console fader.
 * SliderGeometry maps positions to pixels and handles clamping and key steps. The mouse drives a
 * hold: a press starts it, movement emits SliderMoving for each change of position, and a release
 * or a hold-breaking event emits SliderReleased once. Each key press or wheel step emits
 * SliderReleased directly. SetPos is the programmatic path; it emits nothing and is ignored while
 * the hold lasts. An optional scale occupies a strip ScaleInset() pixels wide on the left.
 */
#include "ui/SkinSlider.h"

#include "ui/FocusRing.h"

#include "ui/HoldBreak.h"
#include "ui/SkinStore.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orvx {

namespace {
// Lengths of a painted thumb along its travel when SetPaintedThumbSize gives no height.
constexpr int kPaintedAlongVertical = 40;
constexpr int kPaintedAlongHorizontal = 18;
// With 11 ticks, indices 0, 5 and 10 give the long ticks.
constexpr int kTickCount = 11;
constexpr int kSlotWidth = 6;

/// Loads a pair of skin images; false when a named one is missing.
bool LoadPair(const QString& first, const QString& second, QPixmap& a, QPixmap& b) {
  // An empty name means no image. A named image that fails to load makes the call refuse without
  // touching the targets.
  QPixmap x = first.isEmpty() ? QPixmap() : LoadPngResource(first);
  QPixmap y = second.isEmpty() ? QPixmap() : LoadPngResource(second);
  if ((!first.isEmpty() && x.isNull()) || (!second.isEmpty() && y.isNull())) {
    return false;
  }
  a = first.isEmpty() ? QPixmap() : x;
  b = first.isEmpty() ? QPixmap() : y;
  return true;
}

// Converts device pixels to logical ones, so a 2× image covers half its pixel size.
QSize LogicalSize(const QPixmap& pixmap) { return pixmap.size() / pixmap.devicePixelRatio(); }
}  // namespace

// Strong focus lets the arrow, page, Home and End keys reach keyPressEvent.
CSkinSlider::CSkinSlider(QWidget* parent, int id) : QWidget(parent), m_id(id) { setFocusPolicy(Qt::StrongFocus); }

void CSkinSlider::SetRange(int minimum, int maximum, bool redraw) {
  m_min = minimum;
  m_max = maximum;
  // Geometry() reads m_min and m_max, so they must be set first. A position outside the new range
  // is pulled in without any signal.
  m_pos = Geometry().Clamp(m_pos);
  if (redraw) {
    update();
  }
}

void CSkinSlider::SetRangeMin(int minimum, bool redraw) { SetRange(minimum, m_max, redraw); }

void CSkinSlider::SetRangeMax(int maximum, bool redraw) { SetRange(m_min, maximum, redraw); }

void CSkinSlider::SetPos(int position) {
  if (m_pressed) {
    // A refresh from outside during a drag would move the thumb under the pointer.
    return;  // the operator's hand wins until release
  }
  const int clamped = Geometry().Clamp(position);
  if (clamped == m_pos) {
    return;  // a refresh that finds the value unchanged paints nothing
  }
  m_pos = clamped;
  UpdateTrack();
}

bool CSkinSlider::MoveTo(int position) {
  // Returns true only when the position actually changed. Drags, keys and the wheel all move the
  // thumb through here.
  const int clamped = Geometry().Clamp(position);
  if (clamped == m_pos) {
    return false;
  }
  m_pos = clamped;
  UpdateTrack();
  return true;
}

// The scale strip does not depend on the position, so only the part to its right is repainted.
void CSkinSlider::UpdateTrack() { update(QRect(ScaleInset(), 0, width() - ScaleInset(), height())); }

void CSkinSlider::SetVertical(bool vertical) {
  m_vertical = vertical;
  update();
}

void CSkinSlider::SetMargins(int left, int top, int right, int bottom) {
  m_margins = QMargins(left, top, right, bottom);
  update();
}

bool CSkinSlider::SetChannelBitmaps(const QString& channel, const QString& second) {
  if (!LoadPair(channel, second, m_channel, m_channel2)) {
    return false;
  }
  if (!m_channel.isNull()) {
    // The widget takes the first channel image's logical size.
    resize(LogicalSize(m_channel));
  }
  update();
  return true;
}

bool CSkinSlider::SetThumbBitmaps(const QString& thumb, const QString& alternative) {
  if (!LoadPair(thumb, alternative, m_thumb, m_thumbAlt)) {
    return false;
  }
  update();
  return true;
}

void CSkinSlider::SetPaintedThumbSize(const QSize& size) {
  m_paintedThumb = size;
  update();
}

void CSkinSlider::Enable(bool enabled) {
  setEnabled(enabled);
  if (!enabled) {
    // Clears the hold without emitting SliderReleased.
    m_pressed = false;
  }
  update();
}

void CSkinSlider::SetLabelShown(bool shown) {
  m_labelShown = shown;
  update();
}

void CSkinSlider::SetLabelMode(int mode) {
  m_label.mode = mode;
  update();
}

void CSkinSlider::SetLabelValues(int topValue, int bottomValue) {
  m_label.topValue = topValue;
  m_label.bottomValue = bottomValue;
  update();
}

void CSkinSlider::SetLabelDivisor(double divisor) {
  m_label.divisor = divisor;
  update();
}

void CSkinSlider::SetLabelBandHeight(int height) {
  m_labelBand = height;
  update();
}

void CSkinSlider::SetThumbMode(int mode) {
  m_thumbMode = mode;
  update();
}

void CSkinSlider::SetReferencePos(int position) {
  m_referencePos = position;
  update();
}

void CSkinSlider::SetThumbNumber(int number) {
  m_thumbNumber = number;
  update();
}

QSize CSkinSlider::ThumbSize() const {
  if (!m_thumb.isNull()) {
    return LogicalSize(m_thumb);
  }
  if (m_vertical) {
    // In a vertical slider the painted thumb spans the width left by the margins and the scale
    // inset, unless a width was given.
    const int across = m_paintedThumb.width() > 0 ? m_paintedThumb.width()
                                                  : width() - m_margins.left() - m_margins.right() - ScaleInset();
    const int along = m_paintedThumb.height() > 0 ? m_paintedThumb.height() : kPaintedAlongVertical;
    return {across, along};
  }
  const int across =
      m_paintedThumb.width() > 0 ? m_paintedThumb.width() : height() - m_margins.top() - m_margins.bottom();
  const int along = m_paintedThumb.height() > 0 ? m_paintedThumb.height() : kPaintedAlongHorizontal;
  // The painted size is given as across × along in both orientations, so horizontal swaps it. For
  // example, with height 28, margins 4/4 and no size set, the thumb is 18×20.
  return {along, across};
}

SliderGeometry CSkinSlider::Geometry() const {
  SliderGeometry g;
  const QSize thumb = ThumbSize();
  g.length = m_vertical ? height() : width();
  g.startMargin = m_vertical ? m_margins.top() : m_margins.left();
  g.endMargin = m_vertical ? m_margins.bottom() : m_margins.right();
  // The thumb length along the travel is what the position-to-pixel mapping must leave room for.
  g.thumb = m_vertical ? thumb.height() : thumb.width();
  g.minimum = m_min;
  g.maximum = m_max;
  return g;
}

SliderCrossAxis CSkinSlider::CrossAxis() const {
  const QSize thumb = ThumbSize();
  if (m_vertical) {
    const int left = m_margins.left() + ScaleInset();
    // The cross span starts after the left margin and the scale inset, and ends at the right
    // margin.
    return {left, width() - left - m_margins.right(), thumb.width()};
  }
  return {m_margins.top(), height() - m_margins.top() - m_margins.bottom(), thumb.height()};
}

QRect CSkinSlider::ThumbRect() const {
  const QSize thumb = ThumbSize();
  // The thumb is centred on the pixel of the current position.
  const int centre = Geometry().PosToPixel(m_pos);
  // A skin that brings both channel and thumb images places the thumb with its margins;
  // otherwise the cap is centred on the slot.
  const bool skinPlaced = !m_channel.isNull() && !m_thumb.isNull();
  const int across =
      skinPlaced ? (m_vertical ? m_margins.left() + ScaleInset() : m_margins.top()) : CrossAxis().CapStart();
  if (m_vertical) {
    return {across, centre - thumb.height() / 2, thumb.width(), thumb.height()};
  }
  return {centre - thumb.width() / 2, across, thumb.width(), thumb.height()};
}

QRectF CSkinSlider::SlotRect() const {
  if (!m_channel.isNull()) {
    return {};
  }
  const SliderGeometry g = Geometry();
  // The painted slot reaches 2 px beyond the pixels of the range ends on each side. It is empty
  // when a channel image is drawn.
  const int first = g.PosToPixel(m_min);
  const int last = g.PosToPixel(m_max);
  const double across = CrossAxis().SlotStart(kSlotWidth);
  if (m_vertical) {
    return {across, first - 2.0, double(kSlotWidth), last - first + 4.0};
  }
  return {first - 2.0, across, last - first + 4.0, double(kSlotWidth)};
}

void CSkinSlider::SetScale(std::vector<ScaleMark> marks) {
  m_scale = std::move(marks);
  update();
}

int CSkinSlider::ScaleY(double position) const {
  // Mark values are rounded to the nearest integer position, so fractional marks sit where that
  // position does.
  return Geometry().PosToPixel(static_cast<int>(std::lround(position)));
}

QString CSkinSlider::LabelText() const { return FormatSliderLabel(m_label, m_pos, m_min, m_max); }

bool CSkinSlider::LabelDrawn() const {
  // The label band is only drawn on an enabled vertical slider with both channel images.
  return m_vertical && isEnabled() && !m_channel.isNull() && !m_channel2.isNull() && m_labelShown;
}

bool CSkinSlider::AlternativeThumbShown() const {
  // Thumb mode 1 shows the alternative while held. Mode 2 shows it while the thumb sits at the
  // reference position.
  return (m_thumbMode == 1 && m_pressed) || (m_thumbMode == 2 && m_pos == m_referencePos);
}

QSize CSkinSlider::sizeHint() const {
  if (!m_channel.isNull()) {
    return LogicalSize(m_channel);
  }
  return m_vertical ? QSize(44, 220) : QSize(200, 28);
}

int CSkinSlider::Axis(const QPointF& point) const { return static_cast<int>(m_vertical ? point.y() : point.x()); }

void CSkinSlider::DragTo(int axisCoordinate) {
  const SliderGeometry g = Geometry();
  // Subtracting the grab offset keeps the point that was grabbed under the pointer instead of
  // centring the thumb there.
  const int pixel = g.ClampPixel(axisCoordinate - m_grabOffset);
  // SliderMoving is emitted only when the thumb lands on a new position.
  if (pixel != g.PosToPixel(m_pos) && MoveTo(g.PixelToPos(pixel))) {
    emit SliderMoving(m_id, m_pos);
  }
}

void CSkinSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) {
    return;
  }
  // A vertical fader only reacts to presses on its thumb. A horizontal slider takes a press
  // anywhere and jumps toward it.
  if (m_vertical && !ThumbRect().contains(event->position().toPoint())) {
    return;
  }
  setFocus(Qt::MouseFocusReason);
  m_pressed = true;
  const SliderGeometry g = Geometry();
  m_grabOffset = g.GrabOffset(Axis(event->position()), g.PosToPixel(m_pos));
  // The drag runs once at press time, so a horizontal click moves the thumb at once.
  DragTo(Axis(event->position()));
  update();
}

void CSkinSlider::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressed && isEnabled()) {
    DragTo(Axis(event->position()));
  }
}

void CSkinSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressed || !isEnabled()) {
    return;
  }
  EndHold();
}

void CSkinSlider::EndHold() {
  // Returns early when no hold is active, so the release, the BreaksHold events and disabling
  // together emit at most one SliderReleased per hold.
  if (!m_pressed) {
    return;
  }
  m_pressed = false;
  update();
  emit SliderReleased(m_id, m_pos);
}

bool CSkinSlider::event(QEvent* event) {
  // Events that BreaksHold accepts end a hold as a release would, signal included.
  if (BreaksHold(event->type())) {
    EndHold();
  } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    m_pressed = false;  // a disabled slider reports nothing, and no release reaches it
  }
  return QWidget::event(event);
}

void CSkinSlider::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) {
    return;
  }
  emit SliderDblClk(m_id, m_pos);
  update();
}

void CSkinSlider::keyPressEvent(QKeyEvent* event) {
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  SliderKey key;
  switch (event->key()) {
    case Qt::Key_PageUp: key = SliderKey::PageUp; break;
    case Qt::Key_PageDown: key = SliderKey::PageDown; break;
    case Qt::Key_Home: key = SliderKey::Home; break;
    case Qt::Key_End: key = SliderKey::End; break;
    case Qt::Key_Up: key = SliderKey::Up; break;
    case Qt::Key_Down: key = SliderKey::Down; break;
    case Qt::Key_Left: key = SliderKey::Left; break;
    case Qt::Key_Right: key = SliderKey::Right; break;
    default: QWidget::keyPressEvent(event); return;
  }
  // SliderReleased is emitted even when the key did not move the thumb, such as Home already at
  // the minimum.
  MoveTo(Geometry().KeyStep(key, m_pos, m_pageStep));
  emit SliderReleased(m_id, m_pos);
}

void CSkinSlider::enterEvent(QEnterEvent* event) {
  m_wheelGate.PointerEntered(WheelClockMs());
  QWidget::enterEvent(event);
}

void CSkinSlider::leaveEvent(QEvent* event) {
  m_wheelGate.PointerLeft();
  QWidget::leaveEvent(event);
}

void CSkinSlider::wheelEvent(QWheelEvent* event) {
  // A pointer passing over while the page scrolls leaves the value alone: the page scrolls on.
  const bool modifier = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  // Ctrl or Shift is passed to the wheel gate along with the time. An ignored event goes on to the
  // parent, so the page scrolls.
  if (!isEnabled() || m_pressed || !m_wheelGate.TakesWheel(WheelClockMs(), modifier)) {
    event->ignore();
    return;
  }
  // The horizontal delta is used only when there is no vertical one.
  m_wheelSum += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  // One step is taken per 120 units. Two 60-unit events make one step, and a 240-unit event makes
  // two, each with its own SliderReleased.
  while (std::abs(m_wheelSum) >= 120) {
    const bool away = m_wheelSum > 0;
    m_wheelSum += away ? -120 : 120;
    // Away from the user moves the thumb up on a fader and right on a horizontal slider.
    const SliderKey key =
        m_vertical ? (away ? SliderKey::Up : SliderKey::Down) : (away ? SliderKey::Right : SliderKey::Left);
    MoveTo(Geometry().KeyStep(key, m_pos, m_pageStep));
    emit SliderReleased(m_id, m_pos);
  }
  event->accept();
}

void CSkinSlider::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!isEnabled()) {
    // QPainter is still built, but nothing is drawn.
    return;  // a disabled slider shows only its background
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int centre = Geometry().PosToPixel(m_pos);
  const QRect scale(0, 0, ScaleInset(), height());
  // Repaints from UpdateTrack leave the strip out, so it is drawn only when the repaint reaches
  // it.
  if (ScaleInset() > 0 && event->rect().intersects(scale)) {
    PaintScale(
        painter, m_scale, [this](double position) { return ScaleY(position); }, scale, ScaleSide::Left);
  }
  PaintChannel(painter, centre);
  if (LabelDrawn()) {
    painter.setFont(UiFontPx(11, true));
    painter.setPen(SkinTheme::Current().Color("slider.label"));
    painter.drawText(QRect(0, height() - m_labelBand, width(), m_labelBand), Qt::AlignHCenter | Qt::AlignTop,
                     LabelText());
  }
  PaintThumb(painter);
  if (hasFocus()) PaintFocusRing(painter, rect());
}

void CSkinSlider::PaintChannel(QPainter& painter, int centre) {
  const SkinTheme& theme = SkinTheme::Current();
  if (!m_channel.isNull()) {
    if (m_channel2.isNull()) {
      painter.drawPixmap(rect(), m_channel);
      return;
    }
    // Far part (below / right of the thumb centre) from the first image, start part from the second.
    const QRect farPart =
        m_vertical ? QRect(0, centre, width(), height() - centre) : QRect(centre, 0, width() - centre, height());
    const QRect startPart = m_vertical ? QRect(0, 0, width(), centre) : QRect(0, 0, centre, height());
    // The scale factors map widget pixels onto the channel image. For example, a 440-px-tall image
    // in a 220-px widget gives sy 2, so the far part starting at y=centre reads from 2·centre.
    const double sx = m_channel.width() / double(width());
    const double sy = m_channel.height() / double(height());
    auto source = [&](const QRect& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    painter.drawPixmap(QRectF(farPart), m_channel, source(farPart));
    painter.drawPixmap(QRectF(startPart), m_channel2, source(startPart));
    return;
  }
  // Painted channel: a dark slot along the thumb's travel with ticks and a lit part.
  const SliderGeometry g = Geometry();
  const QRectF slot = SlotRect();
  QRectF lit;  // from the thumb to the far end on a fader, from the start to the thumb otherwise
  if (m_vertical) {
    const double last = slot.bottom() - 2;
    // On a fader the lit part runs from the thumb centre down to 2 px above the slot's bottom.
    lit = QRectF(slot.left() + 1, centre, kSlotWidth - 2, last + 1 - centre);
  } else {
    const double first = slot.left() + 2;
    // On a horizontal slider it runs from the slot's start to the thumb centre.
    lit = QRectF(first - 1, slot.top() + 1, centre - first + 1, kSlotWidth - 2);
  }
  painter.setPen(Qt::NoPen);
  painter.setPen(QPen(theme.Color("slider.tick"), 1));
  // Ticks at the scale's marks when it has one (the important ones long), else evenly spaced.
  const int ticks = m_scale.empty() ? kTickCount : static_cast<int>(m_scale.size());
  for (int i = 0; i < ticks; ++i) {
    // Integer division spreads the ticks. For example, on a range of 0..255, i=3 gives 765/10 =
    // 76.
    const int p = m_scale.empty() ? g.PosToPixel(m_min + (m_max - m_min) * i / (kTickCount - 1))
                                  : ScaleY(m_scale[static_cast<std::size_t>(i)].value);
    // With a scale, its first three marks get long ticks.
    const int len = m_scale.empty() ? ((i % 5 == 0) ? 9 : 5) : (i < 3 ? 9 : 5);
    if (m_vertical) {
      // A vertical slot has ticks on both sides, 4 px clear of it. A horizontal slot only has them
      // above.
      const double left = slot.left() - 4;
      const double right = slot.right() + 4;
      painter.drawLine(QPointF(left - len, p + 0.5), QPointF(left, p + 0.5));
      painter.drawLine(QPointF(right, p + 0.5), QPointF(right + len, p + 0.5));
    } else {
      const double top = slot.top() - 4;
      painter.drawLine(QPointF(p + 0.5, top - len), QPointF(p + 0.5, top));
    }
  }
  painter.setPen(QPen(theme.Color("slider.slot.edge"), 1));
  painter.setBrush(theme.Color("slider.slot"));
  painter.drawRoundedRect(slot, 3, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.Color("slider.fill"));
  painter.drawRoundedRect(lit, 2, 2);
}

void CSkinSlider::PaintThumb(QPainter& painter) {
  const QRect thumb = ThumbRect();
  const bool alternative = AlternativeThumbShown();
  if (!m_thumb.isNull()) {
    // When the alternative is wanted but there is no second image, the main image is drawn.
    painter.drawPixmap(thumb, alternative && !m_thumbAlt.isNull() ? m_thumbAlt : m_thumb);
  } else {
    // A console fader cap: light top edge, ridged grip, a centre line that lights when held.
    const SkinTheme& theme = SkinTheme::Current();
    const QRectF cap = QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(cap.topLeft(), m_vertical ? cap.bottomLeft() : cap.topRight());
    const QColor base = theme.Color("slider.cap");
    shade.setColorAt(0.0, base.lighter(115));
    shade.setColorAt(0.45, base.darker(110));
    shade.setColorAt(0.55, base.darker(150));
    shade.setColorAt(1.0, base.darker(125));
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(cap, 3, 3);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
    const int ridges = 3;
    for (int i = 1; i <= ridges; ++i) {
      // The ridges sit at 10, 20 and 30 % of the cap's length in from each end.
      const double off = i * (m_vertical ? cap.height() : cap.width()) / 10.0;
      if (m_vertical) {
        painter.drawLine(QPointF(cap.left() + 3, cap.top() + off), QPointF(cap.right() - 3, cap.top() + off));
        painter.drawLine(QPointF(cap.left() + 3, cap.bottom() - off), QPointF(cap.right() - 3, cap.bottom() - off));
      } else {
        painter.drawLine(QPointF(cap.left() + off, cap.top() + 3), QPointF(cap.left() + off, cap.bottom() - 3));
        painter.drawLine(QPointF(cap.right() - off, cap.top() + 3), QPointF(cap.right() - off, cap.bottom() - 3));
      }
    }
    painter.setPen(QPen(alternative ? theme.Color("accent") : theme.Color("slider.cap.line"), 2));
    const QPointF mid = cap.center();
    if (m_vertical) {
      painter.drawLine(QPointF(cap.left() + 2, mid.y()), QPointF(cap.right() - 2, mid.y()));
    } else {
      painter.drawLine(QPointF(mid.x(), cap.top() + 2), QPointF(mid.x(), cap.bottom() - 2));
    }
  }
  if (m_vertical && m_thumbNumber > 0) {
    painter.setFont(UiFontPx(11, true));
    painter.setPen(SkinTheme::Current().Color("slider.thumb.number"));
    // The number box is inset by a sixth of the thumb height at top and bottom. For example, a
    // 40-px thumb leaves a 28-px box.
    const int third = thumb.height() / 6;
    painter.drawText(thumb.adjusted(0, third, 0, -third), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::number(m_thumbNumber));
  }
}

}  // namespace orvx
