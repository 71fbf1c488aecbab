/*
 * Shows and edits one input's sends: each row pairs a caption, a horizontal fader over
 * 0..kLevelMax, a value read-out and a MUTE button. Operator input becomes parameter writes built
 * by CChannelSends, which Store passes through the session's change path before redrawing every
 * row from the device state, so the rows only ever show stored values. OpenFor picks the record
 * and hides the rows that record does not have. Refresh redraws only when the change bits touch
 * sends, levels, mutes or the full state.
 */
#include "pages/ChannelSendsPage.h"

#include <algorithm>

#include "pages/CaptionText.h"
#include "pages/ShellButtons.h"
#include "session/ShellSession.h"
#include "ui/SkinSlider.h"
#include "ui/ValueLabel.h"

namespace orvx {

namespace {
constexpr Caption kTitle{"CHANNEL SENDS", "通道发送"};
constexpr Caption kMute{"MUTE", "静音"};
/// Wide enough for one pixel per step of 0..70 beside the thumb.
constexpr int kFaderWidth = 260;
constexpr Caption kRowCaptions[CChannelSends::kRows] = {
    {"MAIN", "主音量"},  {"AUX 1", "辅助 1"}, {"AUX 2", "辅助 2"}, {"AUX 3", "辅助 3"},       {"AUX 4", "辅助 4"},
    {"AUX 5", "辅助 5"}, {"AUX 6", "辅助 6"}, {"DELAY", "延时"},   {"Reverberation", "混响"},
};
}  // namespace

CChannelSendsPage::CChannelSendsPage(IShellSession& session, QWidget* parent)
    : CTitledPage(kTitle, parent), m_session(session) {
  for (int i = 0; i < kRows; ++i) {
    RowWidgets& row = m_rows[static_cast<std::size_t>(i)];
    row.caption = new CValueLabel(this);
    row.caption->SetAlignment(0);
    row.caption->SetFontSize(10);
    row.fader = new CSkinSlider(this, i);
    row.fader->setObjectName(QStringLiteral("SendFader%1").arg(i));
    row.fader->SetVertical(false);
    row.fader->SetRange(0, kLevelMax);
    row.value = new CValueLabel(this);
    row.value->SetAlignment(1);
    row.value->SetFontSize(9);
    row.mute = MakeShellButton({}, ButtonLook::Mute, this);
    row.mute->setObjectName(QStringLiteral("SendMute%1").arg(i));
    row.mute->SetCheckedCaptionColor(Qt::white);

    // A drag is one gesture: the first move takes a new gesture id, and every later move stores as
    // a Drag under that same id.
    connect(row.fader, &CSkinSlider::SliderMoving, this, [this, i](int, int pos) {
      if (m_gesture == 0) m_gesture = m_session.Changes().NewGesture();
      Store(m_sends.Move(i, pos), ChangeOrigin::Drag, m_gesture);
    });
    // The release takes the id and clears it before storing, so the final value goes in as a
    // Control change under the drag's id and the next drag starts afresh; a release with no move
    // before it stores with id 0.
    connect(row.fader, &CSkinSlider::SliderReleased, this, [this, i](int, int pos) {
      const std::uint64_t gesture = m_gesture;
      m_gesture = 0;
      Store(m_sends.Move(i, pos), ChangeOrigin::Control, gesture);
    });
    // Muting reads the state because the row's rules keep the level while muted and bring it back
    // on unmute.
    connect(row.mute, &QAbstractButton::clicked, this,
            [this, i] { Store(m_sends.ToggleMute(m_session.State(), i), ChangeOrigin::Control); });
  }
  m_note = new CValueLabel(this);
  m_note->setObjectName(QStringLiteral("SendsKept"));
  m_note->SetAlignment(0);
  m_note->SetFontSize(9);
  ApplyLanguage(Language::English);
}

// The rows share what is left below the title once 40 pixels are kept for the note, and the pitch
// is clamped. For example, 300 pixels shared by 10 rows gives 30, raised to 40, so on a short page
// the lower rows run past the bottom.
int CChannelSendsPage::RowTop(int row, int height) {
  constexpr int kFirst = kTitleHeight + 20;
  constexpr int kNoteRoom = 40;
  const int pitch = std::clamp((height - kFirst - kNoteRoom) / kRows, 40, 60);
  return kFirst + pitch * row;
}

void CChannelSendsPage::resizeEvent(QResizeEvent* event) {
  CTitledPage::resizeEvent(event);
  for (int i = 0; i < kRows; ++i) {
    RowWidgets& row = m_rows[static_cast<std::size_t>(i)];
    const int y = RowTop(i, height());
    row.caption->setGeometry(50, y + 6, 120, 20);  // near-aligned: centred on the row by its place
    row.fader->setGeometry(200, y + 3, kFaderWidth, 24);
    // The value sits 10 pixels right of the fader's end and is 80 wide, so it ends 90 pixels past
    // the fader; the mute, at 100, leaves a 10-pixel gap.
    row.value->setGeometry(200 + kFaderWidth + 10, y, 80, 30);
    row.mute->setGeometry(200 + kFaderWidth + 100, y, 60, 30);
  }
  // The note takes the place a row after the last would have, inside the room RowTop keeps for it.
  m_note->setGeometry(50, RowTop(kRows, height()) + 4, 600, 24);
}

// Touched names the first write's address, so callers pass at least one write.
void CChannelSendsPage::Store(const std::vector<ParamWrite>& writes, ChangeOrigin origin, std::uint64_t gesture) {
  ChangeRequest change;
  change.writes = writes;
  change.origin = origin;
  change.gesture = gesture;
  // A refused or gated change leaves the stored values: the rows show them.
  m_session.Changes().Apply(change);
  ShowRows();
  emit Touched(writes.front().addr);
}

// The language is kept because ShowRows formats each value in it.
void CChannelSendsPage::ApplyLanguage(Language language) {
  m_language = language;
  CTitledPage::ApplyLanguage(language);
  for (int i = 0; i < kRows; ++i) {
    RowWidgets& row = m_rows[static_cast<std::size_t>(i)];
    row.caption->SetText(CaptionText(kRowCaptions[i], language));
    row.mute->setText(CaptionText(kMute, language));
  }
  m_note->SetText(CaptionText(captions::kSendsKept, language));
}

// A row's four widgets are shown or hidden together, and the rows are then loaded for the new
// record.
void CChannelSendsPage::OpenFor(int record) {
  CTitledPage::OpenFor(record);
  m_sends.Open(record);
  for (int i = 0; i < kRows; ++i) {
    const bool shown = CChannelSends::RowShown(record, i);
    const RowWidgets& row = m_rows[static_cast<std::size_t>(i)];
    for (QWidget* w : {static_cast<QWidget*>(row.caption), static_cast<QWidget*>(row.fader),
                       static_cast<QWidget*>(row.value), static_cast<QWidget*>(row.mute)})
      w->setVisible(shown);
  }
  ShowRows();
}

// change::kAll redraws regardless; any other bits redraw only if they touch one of the four
// groups.
void CChannelSendsPage::Refresh(std::uint32_t bits) {
  CTitledPage::Refresh(bits);
  const std::uint32_t shown = change::kSends | change::kLevels | change::kMutes | change::kFullState;
  if (bits != change::kAll && !(bits & shown)) return;
  ShowRows();
}

void CChannelSendsPage::ShowRows() {
  const CDeviceState& s = m_session.State();
  for (int i = 0; i < kRows; ++i) {
    RowWidgets& row = m_rows[static_cast<std::size_t>(i)];
    // What is stored, nothing else: a muted send stands at the bottom.
    if (!row.fader->IsHeld()) row.fader->SetPos(CChannelSends::Level(s, Record(), i));
    row.mute->SetChecked(CChannelSends::Muted(s, Record(), i));
    const ParamAddr addr = CChannelSends::LevelOf(Record(), i);
    row.value->SetText(QString::fromStdString(FormatParam(addr, ReadParam(s, addr), m_language)));
  }
}

}  // namespace orvx
