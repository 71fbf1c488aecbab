/*
 * Draws a skinned button from up to three images: CurrentFace passes the mode, unavailable flag,
 * own checked flag, pressed state and hover state to ChooseFace. The chosen image is stretched as
 * a nine-slice over the whole button, with its caption on top. The checked and unavailable states
 * are kept in fields of its own and repainted through update(). Hover is tracked from enter and
 * leave events. The caption colour comes from the theme and fades when the button is disabled.
 */
#include "ui/PngButton.h"

#include <QFontMetrics>

#include <algorithm>

#include "ui/NineSlice.h"
#include "ui/SkinStore.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"

#include <QPainter>

namespace orvx {

PngButton::PngButton(QWidget* parent) : PngButton(QString(), parent) {}

PngButton::PngButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
  const SkinTheme& theme = SkinTheme::Current();
  m_captionColor = theme.Color("button.caption");
  m_checkedCaptionColor = theme.Color("button.caption.checked");
}

bool PngButton::SetImages(const QString& first, const QString& second) {
  // Both images are stored even when one fails to load. The result only reports whether both
  // loaded.
  m_images[0] = LoadPngResource(first);
  m_images[1] = LoadPngResource(second);
  ApplySizeMode();
  update();
  return !m_images[0].isNull() && !m_images[1].isNull();
}

// The third image does not affect the size, which follows the first image.
void PngButton::SetThirdImage(const QString& third) {
  m_images[2] = LoadPngResource(third);
  update();
}

void PngButton::SetChecked(bool checked) {
  // Repaints only on a real change.
  if (m_checked != checked) {
    m_checked = checked;
    update();
  }
}

void PngButton::SetUnavailable(bool unavailable) {
  if (m_unavailable == unavailable) return;
  m_unavailable = unavailable;
  update();
}

void PngButton::SetMode(Mode mode) {
  m_mode = mode;
  update();
}

void PngButton::SetCaptionShown(bool shown) {
  m_captionShown = shown;
  update();
}

void PngButton::SetCaptionSize(double points) {
  m_captionPoints = points;
  update();
}

void PngButton::SetCaptionColor(const QColor& color) {
  m_captionColor = color;
  update();
}

void PngButton::SetCheckedCaptionColor(const QColor& color) {
  m_checkedCaptionColor = color;
  update();
}

void PngButton::SetSizeMode(int mode) {
  m_sizeMode = mode;
  ApplySizeMode();
}

void PngButton::SetSliceMargins(const QMargins& margins) {
  m_slice = margins;
  update();
}

FaceSlot PngButton::CurrentFace() const {
  // Only Toggle mode lets the checked flag choose the face.
  return ChooseFace(m_mode == Toggle, m_unavailable, m_checked, isDown(), m_hovered);
}

QColor PngButton::CurrentCaptionColor() const {
  QColor c = m_checked ? m_checkedCaptionColor : m_captionColor;
  // A disabled key keeps its face but its caption fades, so it reads as "nothing to do".
  if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.35);
  return c;
}

QSize PngButton::sizeHint() const {
  if (!m_images[0].isNull()) {
    // The result is in logical pixels. For example, a 160×60 image at ratio 2 gives 80×30.
    return m_images[0].size() / m_images[0].devicePixelRatio();
  }
  return {80, 30};
}

void PngButton::ApplySizeMode() {
  // Resizing keeps the top-left corner where it is in the parent.
  if (m_sizeMode == 1 && !m_images[0].isNull()) {
    resize(m_images[0].size() / m_images[0].devicePixelRatio());
  }
}

// FaceSlot n selects image n-1, so slots start at 1.
const QPixmap& PngButton::Face(FaceSlot slot) const { return m_images[static_cast<int>(slot) - 1]; }

void PngButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);  // Qt double-buffers widget painting: one transfer to the screen
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  DrawNineSlice(painter, rect(), Face(CurrentFace()), m_slice);
  if (m_captionShown && !text().isEmpty()) {
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A caption wider than the key shows whole in a smaller size, or else elided in the middle, so
    // its start and its end stay readable ("29:BACKUP 2…06:30:05").
    constexpr int kMargin = 3;
    constexpr double kSmaller = 0.85;
    // The room is the width less 3 px on each side. For example, a 60-px key leaves 54 px.
    const int room = std::max(1, width() - 2 * kMargin);
    QFont font = UiFont(m_captionPoints, true);
    QString caption = text();
    if (QFontMetrics(font).horizontalAdvance(caption) > room) {
      font = UiFont(m_captionPoints * kSmaller, true);
      // elidedText keeps the whole caption when the smaller font already fits, so eliding only
      // happens when shrinking was not enough.
      caption = QFontMetrics(font).elidedText(caption, Qt::ElideMiddle, room);
    }
    painter.setFont(font);
    painter.setPen(CurrentCaptionColor());
    // A pressed key moves its caption down by one pixel.
    const QPoint shift = isDown() ? QPoint(0, 1) : QPoint();
    painter.drawText(rect().translated(shift), Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
}

void PngButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PngButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace orvx
