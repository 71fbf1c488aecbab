/*
 * A dialog for renaming one input or output. It shows the current name and a byte-limit hint. On
 * OK it checks the text with ParseTypedValue against the given ParamAddr. If the text is refused,
 * the dialog stays open and shows the reason in red in the hint's place, with the text selected
 * for retyping. Otherwise it closes as accepted, and the caller reads the text through Name().
 */
#include "pages/NameDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/CaptionText.h"
#include "pages/ShellStyle.h"
#include "session/TypedValue.h"
#include "ui/UiFont.h"

namespace orvx {
namespace {

constexpr Caption kInputTitle{"NAME - input %1", "名称 - 输入 %1"};
constexpr Caption kOutputTitle{"NAME - output %1", "名称 - 输出 %1"};
constexpr Caption kNameCaption{"NAME:", "名称："};
constexpr Caption kLimitHint{"At most 8 bytes: 8 Latin or 4 Chinese characters.", "最多 8 字节：8 个字母或 4 个汉字。"};

}  // namespace

CNameDlg::CNameDlg(const QString& name, const ParamAddr& addr, Language language, QWidget* parent)
    : QDialog(parent), m_addr(addr), m_language(language) {
  // The title depends on the parameter's scope. The record is zero-based, so record 0 shows as
  // "input 1".
  const Caption& title = Param(addr.id).scope == ParamScope::Output ? kOutputTitle : kInputTitle;
  setWindowTitle(CaptionText(title, language).arg(addr.record + 1));
  auto* caption = new QLabel(CaptionText(kNameCaption, language), this);
  caption->setFont(UiFont(11));
  m_edit = new QLineEdit(name, this);
  m_edit->setFont(UiFont(11));
  ApplyEditStyle(m_edit);
  // The limit stands under the field from the start; a refusal takes its place in red.
  m_message = new QLabel(CaptionText(kLimitHint, language), this);
  m_message->setObjectName(QStringLiteral("NameMessage"));
  m_message->setFont(UiFont(9));
  m_message->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(CaptionText(captions::kOk, language), QDialogButtonBox::AcceptRole);
  buttons->addButton(CaptionText(captions::kCancel, language), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CNameDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNameDlg::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(caption);
  row->addWidget(m_edit, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(m_message);
  layout->addWidget(buttons);
  ApplyDialogStyle(this);
  resize(340, 130);
}

QString CNameDlg::Name() const { return m_edit->text(); }

// Overrides QDialog::accept, so both the OK button and any other accept path go through the check.
void CNameDlg::accept() {
  // Cleared on every attempt, so it holds only the latest refusal.
  m_refusal.clear();
  const TypedResult parsed = ParseTypedValue(m_addr, Name().toStdString());
  // The refusal path returns before QDialog::accept, which keeps the dialog open. The red text and
  // the marked field stay in place until the dialog closes.
  if (const auto* refusal = std::get_if<TypedRefusal>(&parsed)) {
    m_refusal = QString::fromStdString(refusal->In(m_language));
    m_message->setText(m_refusal);
    m_message->setStyleSheet(QStringLiteral("color: #e04848;"));
    ApplyEditStyle(m_edit, true);
    m_edit->setFocus();
    m_edit->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace orvx
