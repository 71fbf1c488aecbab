/*
 * Opens window-modal message boxes without a nested event loop. OpenBox builds every box: it sets
 * the page-message object name, translates the OK and Cancel keys, applies the dialog style, makes
 * the box delete itself on close and opens it. ShowNotice, AskOkCancel and AskChoice differ only
 * in their buttons and in the handler they connect to the finished signal, which passes the
 * clicked button on to the caller's function. The key language is a file-wide value read while
 * each box is built, so changing it affects only boxes opened afterwards.
 */
#include "pages/PageMessages.h"

#include "pages/CaptionText.h"
#include "pages/ShellStyle.h"

#include <QPushButton>
#include <algorithm>
#include <vector>

namespace orvx {
namespace {

// Shared by every box and English until SetPageMessageLanguage runs.
Language g_language = Language::English;

/// The standard keys in the program's language (Qt's own texts are English only here).
void NameKeys(QMessageBox* box) {
  for (const auto& [which, caption] :
       {std::pair{QMessageBox::Ok, &captions::kOk}, std::pair{QMessageBox::Cancel, &captions::kCancel}}) {
    // button() gives null for a standard key the box lacks, so a notice with only OK leaves Cancel
    // untouched.
    if (QAbstractButton* key = box->button(which)) key->setText(CaptionText(*caption, g_language));
  }
}

QMessageBox* OpenBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title,
                     QMessageBox::StandardButtons buttons) {
  QString caption = title;
  // An empty title falls back to the top-level window's caption; with no parent the caption stays
  // empty.
  if (caption.isEmpty() && parent) caption = parent->window()->windowTitle();
  auto* box = new QMessageBox(icon, caption, text, buttons, parent);
  box->setObjectName(QLatin1String(kPageMessageName));
  NameKeys(box);
  ApplyDialogStyle(box);
  // Qt deletes the box once it closes, so the returned pointer is good only while the box is open.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  return box;
}

}  // namespace

void SetPageMessageLanguage(Language language) { g_language = language; }

QMessageBox* ShowNotice(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon) {
  return OpenBox(parent, icon, text, title, QMessageBox::Ok);
}

QMessageBox* AskOkCancel(QWidget* parent, const QString& text, std::function<void()> onOk,
                         std::function<void()> onCancel) {
  QMessageBox* box = OpenBox(parent, QMessageBox::Warning, text, {}, QMessageBox::Ok | QMessageBox::Cancel);
  QObject::connect(
      box, &QMessageBox::finished, box, [box, onOk = std::move(onOk), onCancel = std::move(onCancel)](int) {
        // Any clicked button other than OK, including none at all, selects onCancel.
        const std::function<void()>& then = box->clickedButton() == box->button(QMessageBox::Ok) ? onOk : onCancel;
        if (then) then();
      });
  return box;
}

QMessageBox* AskChoice(QWidget* parent, const QString& text, const QStringList& choices,
                       std::function<void(int)> onChoice) {
  QMessageBox* box = OpenBox(parent, QMessageBox::Question, text, {}, QMessageBox::Cancel);
  std::vector<QAbstractButton*> buttons;
  // The index in this vector is the index onChoice receives; the AcceptRole lets every choice
  // close the box.
  for (const QString& choice : choices) buttons.push_back(box->addButton(choice, QMessageBox::AcceptRole));
  if (!buttons.empty()) box->setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  QObject::connect(box, &QMessageBox::finished, box, [box, buttons, onChoice = std::move(onChoice)](int) {
    const auto at = std::find(buttons.begin(), buttons.end(), box->clickedButton());
    // Cancel is not in the vector, so find returns end and nothing runs. With choices {"A", "B"},
    // pressing B passes 1.
    if (at != buttons.end() && onChoice) onChoice(static_cast<int>(at - buttons.begin()));
  });
  return box;
}

QMessageBox* OpenPageMessage(const QWidget* parent) {
  // The search covers all descendants and returns the first visible box with the page-message
  // name.
  for (QMessageBox* box : parent->findChildren<QMessageBox*>(QLatin1String(kPageMessageName))) {
    if (box->isVisible()) return box;
  }
  return nullptr;
}

}  // namespace orvx
