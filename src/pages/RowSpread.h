#pragma once
/// Spreads a page laid out for the shortest window over a taller one: each control keeps its x and
/// width, its distance from the page's first row grows with the page's height (up to kMaxStretch
/// times) and it gets up to half as much taller, so a tall window shows larger keys further apart
/// instead of an empty lower half.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace orvx {

class CRowSpread {
public:
  static constexpr double kMaxStretch = 1.6;

  /// Takes the places of `page`'s own controls as laid out now, from `top` (the first row) down.
  void Record(QWidget* page, int top);
  /// Places the recorded controls for a page `height` tall (as recorded when it is short).
  void Apply(int height) const;
  /// How much further apart the rows stand on a page `height` tall.
  double Stretch(int height) const;

private:
  struct Natural {
    QPointer<QWidget> widget;
    QRect place;
  };
  std::vector<Natural> m_natural;
  int m_top = 0;
  int m_bottom = 0;  ///< the lowest control's foot, plus the margin kept under it
};

}  // namespace orvx
