/*
 * Puts a DSP editor's presets in a skinned drop list and turns the operator's choices into library
 * calls. Row 0 is always the SAVE PRESET caption in the window's language, and the other rows are
 * the stored presets as CPresetList lists them. The CPresetList is made the first time Refill
 * finds an open library. Each save, rename and delete passes its optional message to Say and then
 * redraws the rows, while a recall hands the returned writes to the change path.
 */
#include "pages/PresetDropDown.h"

#include <QCursor>

#include "dsp/PresetDatabase.h"
#include "pages/CaptionText.h"
#include "pages/NameDlg.h"
#include "pages/PageMessages.h"
#include "session/DspActions.h"
#include "session/PresetList.h"
#include "ui/MenuEx.h"
#include "ui/SkinComboBox.h"

namespace orvx {
namespace {

constexpr Caption kNameItem{"NAME", "名称"};
constexpr Caption kRecallItem{"RECALL", "调用"};
constexpr Caption kDeleteItem{"DELETE", "删除"};
constexpr Caption kSaveMenu{"SAVE", "保存"};
constexpr Caption kSaveRow{"SAVE PRESET", "保存预设"};
constexpr Caption kSaveQuestion{"Save the present values of this editor as a new preset?",
                                "将本编辑器的当前数值保存为新的预设？"};
constexpr Caption kLibraryClosed{"The preset library is not open.", "预设库未打开。"};
constexpr int kNameCommand = 1;
constexpr int kRecallCommand = 2;
constexpr int kDeleteCommand = 3;

}  // namespace

CPresetDropDown::CPresetDropDown(IShellSession& session, PresetKind kind, QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind) {
  m_list = new CSkinComboBox(this);
  m_list->CreateDropList(static_cast<int>(kind));
  m_list->setObjectName(QStringLiteral("PresetList"));
  // The first argument of DropdownSelected is not needed; the row alone decides the action.
  connect(m_list, &CSkinComboBox::DropdownSelected, this, [this](int, int row) { OnRow(row); });
  ShowRows();
}

CPresetDropDown::~CPresetDropDown() = default;

void CPresetDropDown::resizeEvent(QResizeEvent*) { m_list->setGeometry(rect()); }

void CPresetDropDown::Refill() {
  CPresetDatabase* db = m_session.Presets();
  // The CPresetList is made once, the first time a library is open; a later Refill reuses it and
  // only reads its rows again.
  if (db && !m_presets) m_presets = std::make_unique<CPresetList>(*db, m_kind);
  if (m_presets) Say(m_presets->Refill());
  ShowRows();
}

void CPresetDropDown::ShowRows() {
  m_list->ResetContent();
  m_list->AddString(CaptionText(kSaveRow, m_session.State().language));
  if (!m_presets) {
    // Without a library, row 0 is the only row and stays chosen.
    m_list->SetCurSel(0);
    return;
  }
  const std::vector<std::string>& rows = m_presets->Rows();
  // Starts at 1 because the library's row 0 is replaced by the caption added above, so list row r
  // and library row r keep the same index.
  for (std::size_t r = 1; r < rows.size(); ++r) m_list->AddString(QString::fromStdString(rows[r]));
  m_list->SetCurSel(m_presets->Selected());
}

void CPresetDropDown::Say(const std::optional<BilingualText>& message) {
  if (message)
    ShowNotice(this, QString::fromStdString(message->In(m_session.State().language)), {}, QMessageBox::Warning);
}

void CPresetDropDown::OnRow(int row) {
  // ActionOf sorts the row: None does nothing, Save goes to the question, and Menu opens the
  // NAME/RECALL/DELETE menu at the cursor.
  switch (CPresetList::ActionOf(row)) {
    case PresetRowAction::None: return;
    case PresetRowAction::Save: SaveRow(); return;
    case PresetRowAction::Menu: break;
  }
  const Language language = m_session.State().language;
  const QList<CMenuEx::Item> items{CMenuEx::Item::Popup(
      CaptionText(kSaveMenu, language), {CMenuEx::Item::Command(CaptionText(kNameItem, language), kNameCommand),
                                         CMenuEx::Item::Command(CaptionText(kRecallItem, language), kRecallCommand),
                                         CMenuEx::Item::Command(CaptionText(kDeleteItem, language), kDeleteCommand)})};
  switch (CMenuEx::Exec(items, QCursor::pos(), this)) {
    case kNameCommand: {
      const QString current = QString::fromStdString(m_presets->NameOf(row));
      CNameDlg dlg(current, {ParamId::InName, m_record, 0}, language, this);
      dlg.setWindowTitle(CaptionText(kNameItem, language));
      if (dlg.exec() == QDialog::Accepted) RenameRow(row, dlg.Name());
      break;
    }
    case kRecallCommand: RecallRow(row); break;
    case kDeleteCommand: DeleteRow(row); break;
    default: break;
  }
  // The rows are redrawn whatever the menu gave, even nothing, so the list's choice goes back to
  // the library's selected row.
  ShowRows();
}

void CPresetDropDown::SaveRow() {
  if (!m_presets) {
    // Without a library the session's reason is shown, or a general caption when the session gives
    // none.
    const std::string why = m_session.PresetsError();
    ShowNotice(this,
               why.empty() ? CaptionText(kLibraryClosed, m_session.State().language) : QString::fromStdString(why), {},
               QMessageBox::Warning);
    return;
  }
  // Row 0 stays chosen while the question is open; either answer shows the rows as they are.
  AskOkCancel(
      this, CaptionText(kSaveQuestion, m_session.State().language), [this] { StoreValues(); }, [this] { ShowRows(); });
}

void CPresetDropDown::StoreValues() {
  if (!m_presets) return;
  Say(m_presets->Save(m_session.State(), m_record));
  ShowRows();
}

void CPresetDropDown::RenameRow(int row, const QString& name) {
  if (!m_presets) return;
  Say(m_presets->Rename(row, name.toStdString()));  // UTF-8, as orvxctl stores it
  ShowRows();
}

void CPresetDropDown::RecallRow(int row) {
  if (!m_presets) return;
  // Recall yields either a message to show or a ChangeRequest whose writes carry the preset's
  // values for this record.
  auto recalled = m_presets->Recall(row, m_session.State(), m_record);
  if (const auto* message = std::get_if<BilingualText>(&recalled)) {
    Say(*message);
    return;
  }
  auto& request = std::get<ChangeRequest>(recalled);
  // The writes are moved into a PresetRecall for this editor's kind and record and run through the
  // session's change path.
  const ChangeResult result =
      RunDspAction(m_session.Changes(), PresetRecall(m_kind, std::move(request.writes), m_record));
  // Only a Busy result is reported here, with the reason the change path last gave if it has one.
  if (result == ChangeResult::Busy) {
    if (const Caption* why = m_session.Changes().LastRefusal())
      ShowNotice(this, CaptionText(*why, m_session.State().language));
  }
}

void CPresetDropDown::DeleteRow(int row) {
  if (!m_presets) return;
  Say(m_presets->Delete(row));
  ShowRows();
}

}  // namespace orvx
