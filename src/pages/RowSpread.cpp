/*
 * Records each direct child's rectangle once, then moves and stretches it for a page height.
 */
#include "pages/RowSpread.h"

#include <algorithm>
#include <cmath>

namespace orvx {

void CRowSpread::Record(QWidget* page, int top) {
  m_natural.clear();
  m_top = top;
  m_bottom = top;
  for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow()) continue;
    m_natural.push_back({w, w->geometry()});
    m_bottom = std::max(m_bottom, w->geometry().bottom() + 1);
  }
  m_bottom += 12;
}

double CRowSpread::Stretch(int height) const {
  if (m_bottom <= m_top) return 1.0;
  // For example, with top 100 and the lowest control ending at 388, the bottom is 400; height 550
  // gives 450/300 = 1.5, and height 700 gives 2.0, held at 1.6.
  return std::clamp(double(height - m_top) / (m_bottom - m_top), 1.0, kMaxStretch);
}

void CRowSpread::Apply(int height) const {
  const double f = Stretch(height);
  for (const Natural& n : m_natural) {
    if (!n.widget) continue;
    const int y = m_top + static_cast<int>(std::lround((n.place.y() - m_top) * f));
    // With f = 1.5, a 40 px control grows by round(40*0.5/2) = 10 px.
    const int h = n.place.height() + static_cast<int>(std::lround(n.place.height() * (f - 1) / 2));
    n.widget->setGeometry(n.place.x(), y, n.place.width(), h);
  }
}

}  // namespace orvx
