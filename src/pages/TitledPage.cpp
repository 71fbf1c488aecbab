/*
 * Implements the framed base page that every page builds on. It keeps the title text in the
 * current language and re-emits each binding's touch as Touched. It opens the page for a record
 * and refreshes it. It turns Qt's show and hide events into single OnShown/OnHidden calls. It
 * paints the frame, the title bar, an optional subtitle and a right-aligned note.
 */
#include "pages/TitledPage.h"

#include <QFontMetrics>
#include <QPainter>

#include "pages/CaptionText.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"

namespace orvx {

CTitledPage::CTitledPage(const Caption& title, QWidget* parent)
    : QWidget(parent), m_title(title), m_titleText(CaptionText(title, Language::English)) {
  // Every binding of every page tells the read-out what the operator touched.
  m_bindings.SetTouched([this](const ParamAddr& a) { emit Touched(a); });
}

void CTitledPage::ApplyLanguage(Language language) {
  m_titleText = CaptionText(m_title, language);
  update();
}

void CTitledPage::OpenFor(int record) {
  m_record = record;
  // The bindings take the new record before Refresh, so the reload reads that record's values.
  m_bindings.SetRecord(record);
  Refresh();
}

void CTitledPage::showEvent(QShowEvent*) {
  // m_shown makes repeated show events call OnShown once per visible period; hideEvent mirrors it
  // for OnHidden.
  if (m_shown) return;
  m_shown = true;
  OnShown();
}

void CTitledPage::hideEvent(QHideEvent*) {
  if (!m_shown) return;
  m_shown = false;
  OnHidden();
}

void CTitledPage::SetSubtitle(const QString& subtitle) {
  m_subtitle = subtitle;
  update();
}

void CTitledPage::SetNote(const QString& note) {
  // An unchanged note returns early, skipping the tooltip and the repaint.
  if (note == m_note) return;
  m_note = note;
  setToolTip(note);
  update();
}

void CTitledPage::paintEvent(QPaintEvent*) {
  const SkinTheme& theme = SkinTheme::Current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  p.setPen(QPen(theme.Color("panel.edge"), 1));
  p.setBrush(theme.Color("panel.bg"));
  p.drawRoundedRect(frame, 6, 6);
  const QRectF bar(frame.left(), frame.top(), frame.width(), kTitleHeight);
  p.setPen(theme.Color("accent"));
  p.drawLine(QPointF(bar.left() + 12, bar.bottom()), QPointF(bar.right() - 12, bar.bottom()));
  p.setPen(theme.Color("text"));
  p.setFont(UiFont(12, true));
  QRectF used;
  // used receives the drawn title's box; the subtitle starts 16 px past its right edge.
  p.drawText(bar.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, m_titleText, &used);
  if (!m_subtitle.isEmpty()) {
    p.setPen(theme.Color("accent"));
    p.drawText(bar.adjusted(used.right() - bar.left() + 16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, m_subtitle,
               &used);
  }
  if (!m_note.isEmpty()) {
    // The note's room starts 32 px past the last drawn text, which is the subtitle when there is
    // one.
    const QRectF room = bar.adjusted(used.right() - bar.left() + 32, 0, -16, 0);
    p.setFont(UiFont(9));
    p.setPen(theme.Color("text.dim"));
    const QString shown = QFontMetrics(p.font()).elidedText(m_note, Qt::ElideRight, static_cast<int>(room.width()));
    p.drawText(room, Qt::AlignVCenter | Qt::AlignRight, shown);
  }
}

}  // namespace orvx
