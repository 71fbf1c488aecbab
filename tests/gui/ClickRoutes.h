#pragma once
/// Reaching the window's pages as an operator does: visible keys found by their names and clicked,
/// the items of the pop-up menu a key opens chosen with the mouse, and the dialog an item opens
/// looked at and closed. Nothing here calls the window's own navigation.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "GuiTestUtil.h"
#include "ui/DropListPopup.h"
#include "ui/MenuEx.h"
#include "ui/SkinComboBox.h"

namespace orvx::test {

/// The first visible widget of type T named `name` under `root` (any name when empty).
template <class T>
T* VisibleChild(const QWidget* root, const QString& name = {}) {
  for (T* w : root->findChildren<T*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

/// "InputStrip2/NameButton": a visible widget found by its names, the outermost first.
inline QWidget* VisibleByPath(const QWidget* root, const QString& path) {
  const QWidget* at = root;
  QWidget* found = nullptr;
  for (const QString& name : path.split(QLatin1Char('/'))) {
    found = VisibleChild<QWidget>(at, name);
    if (found == nullptr) return nullptr;
    at = found;
  }
  return found;
}

/// Opens a skinned drop-down with a click and clicks the row `row` of its list: the row's text, or
/// "#N" for the row N (0 first). False when the list did not open or has no such row.
inline bool ChooseDropListRow(CSkinComboBox* combo, const QString& row) {
  Click(combo);
  CDropListPopup* list = combo->DropList();
  if (list == nullptr || !list->isVisible()) return false;
  int index = -1;
  if (row.startsWith(QLatin1Char('#'))) {
    index = row.mid(1).toInt();
  } else {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == row) index = i;
  }
  if (index < 0 || index >= list->count()) {
    list->hide();
    return false;
  }
  const QPointF at = QRectF(list->visualItemRect(list->item(index))).center();
  const QPointF global = list->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(list->viewport(), &press);
  QApplication::sendEvent(list->viewport(), &release);
  QApplication::processEvents();
  return true;
}

/// "InputStrip2/NameButton" clicks that key; "PresetList>SAVE PRESET" opens the drop-down of that
/// path and clicks the row. False when there is nothing visible to click.
inline bool ClickPath(const QWidget* root, const QString& path) {
  const qsizetype arrow = path.indexOf(QLatin1Char('>'));
  QWidget* target = VisibleByPath(root, arrow < 0 ? path : path.left(arrow));
  if (target == nullptr) return false;
  if (arrow < 0) {
    Click(target);
    return true;
  }
  auto* combo = qobject_cast<CSkinComboBox*>(target);
  return combo != nullptr && ChooseDropListRow(combo, path.mid(arrow + 1));
}

/// A click on `action` of an open menu, as the mouse gives it: over the item, press, release.
inline void ClickMenuItem(QMenu* menu, QAction* action) {
  const QPointF at = QRectF(menu->actionGeometry(action)).center();
  const QPointF global = menu->mapToGlobal(at);
  QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, {});
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(menu, &move);
  QApplication::sendEvent(menu, &press);
  QApplication::sendEvent(menu, &release);
}

/// The operator's hand for what a click opens in a loop of its own. Armed before the click: it
/// chooses the menu items of `menuPath` by their text (a sub-menu's item after its parent's), then,
/// when `onDialog` is given, hands it the dialog they opened and closes that dialog. Whatever is
/// still open after `limitMs` is closed, so no test waits on a menu or a dialog nobody answers.
class CPopupHand {
public:
  explicit CPopupHand(QStringList menuPath, std::function<void(QDialog*)> onDialog = {}, int limitMs = 8000)
      : m_path(std::move(menuPath)), m_onDialog(std::move(onDialog)), m_limitMs(limitMs) {
    m_clock.start();
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
  }

  /// Every item was chosen and the dialog (if one was awaited) seen.
  bool Done() const { return m_path.isEmpty() && !m_onDialog; }
  /// Why not: the item or dialog still awaited.
  QString Awaited() const { return m_path.isEmpty() ? QStringLiteral("a dialog") : m_path.front(); }

private:
  static QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

  void Poll() {
    if (m_clock.elapsed() > m_limitMs) {
      m_timer.stop();
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
      return;
    }
    if (!m_path.isEmpty()) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || menu == m_lastMenu) return;
      for (QAction* action : menu->actions()) {
        if (Plain(action->text()) != Plain(m_path.front())) continue;
        m_path.pop_front();
        m_lastMenu = menu;
        ClickMenuItem(menu, action);
        return;
      }
      return;
    }
    if (!m_onDialog) {
      m_timer.stop();
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    const std::function<void(QDialog*)> seen = std::move(m_onDialog);
    m_onDialog = nullptr;
    seen(dialog);
    dialog->reject();
  }

  QStringList m_path;
  std::function<void(QDialog*)> m_onDialog;
  int m_limitMs;
  QElapsedTimer m_clock;
  QTimer m_timer;
  QMenu* m_lastMenu = nullptr;  ///< the menu chosen from last: its sub-menu comes next
};

}  // namespace orvx::test
