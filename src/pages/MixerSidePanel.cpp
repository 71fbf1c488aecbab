/*
 * Builds the side panel's keys, runs each click through a rule on the CSidePanelModel and then
 * recomputes every key's visibility and lit state from that model. Press applies a rule, calls
 * ShowKeys and emits ChoiceChanged with the model's choice. Reset does the same without emitting.
 * The two clear keys bypass the model and are re-emitted as ClearMuteClicked and ClearSoloClicked.
 * The main, group and AUX sections occupy the same pixels: resizeEvent places all their widgets in
 * overlapping spots, and ShowKeys makes only the current section's widgets visible.
 */
#include "pages/MixerSidePanel.h"

#include <QLabel>
#include <QPainter>

#include "pages/CaptionText.h"
#include "pages/ShellButtons.h"
#include "pages/ShellStyle.h"
#include "session/ChannelSends.h"
#include "session/ClearActions.h"
#include "ui/SkinTheme.h"
#include "ui/UiFont.h"
#include "ui/ValueLabel.h"

namespace orvx {

namespace {
// Indexed by the Key enum's value, so the order must follow the enum exactly. Both return keys
// share the caption "RETURN".
constexpr Caption kKeyCaptions[] = {
    {"SYSTEM", "系统"},         {"PHANTOM", "幻象电源"},    {"GROUP", "分组"},    {"AUX", "AUX"},
    {"CLEAR MUTE", "清除静音"}, {"CLEAR SOLO", "清除监听"}, {"MUTE", "静音分组"}, {"VIEW", "VIEW"},
    {"CONTROL", "控制分组"},    {"RETURN", "返回"},         {"RETURN", "返回"},
};
// Fails the build if a key is added to the enum without a caption, or a caption without a key.
static_assert(std::size(kKeyCaptions) == static_cast<std::size_t>(CMixerSidePanel::Key::Count));
// Indexed by block, the same indices BlockKey uses: 0 mute groups, 1 view group, 2 control groups.
constexpr Caption kBlockCaptions[3] = {{"M GROUPS", "静音分组"}, {"VIEW GROUP", "查看分组"}, {"C GROUPS", "控制分组"}};

constexpr int kMargin = 4;
constexpr int kKeyHeight = 34;
constexpr int kPitch = 40;
constexpr int kClearTop = 200;  ///< the clears sit apart from the mode keys
// Block b starts at 100 + 82*b, so the three blocks start at y = 100, 182 and 264.
constexpr int kBlockTop = 100;
constexpr int kBlockPitch = 82;
constexpr int kSmallKey = 20;
// The x positions of the two columns of small numbered keys.
constexpr int kSmallKeyColumns[2] = {20, 50};
// The seven bus keys sit 36 pixels apart and are 30 high (kBusPitch - 6).
constexpr int kBusPitch = 36;
}  // namespace

CMixerSidePanel::CMixerSidePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MixerSidePanel"));
  // Only the order of the m_keys slots depends on the enum, not the order of these calls. Mode
  // keys get the Toggle look and one-shot keys the Key look.
  AddKey(Key::System, true);
  AddKey(Key::Phantom, true);
  AddKey(Key::Group, false);
  AddKey(Key::Aux, false);
  AddKey(Key::ClearMute, false);
  AddKey(Key::ClearSolo, false);
  AddKey(Key::MuteGroups, true);
  AddKey(Key::GroupView, true);
  AddKey(Key::ControlGroups, true);
  AddKey(Key::GroupReturn, false);
  AddKey(Key::AuxReturn, false);
  // Captions start in English; the ApplyLanguage call at the end of the constructor rewrites them
  // in the chosen language.
  for (int b = 0; b < 3; ++b) {
    m_blockCaptions[b] = new CValueLabel(CaptionText(kBlockCaptions[b], Language::English), this);
    m_blockCaptions[b]->SetFontSize(8);
    m_blockCaptions[b]->SetAlignment(0);
    for (int n = 1; n <= 4; ++n) {
      PngButton* key = MakeShellButton(QString::number(n), ButtonLook::Toggle, this);
      key->SetCaptionSize(7);
      key->setObjectName(QStringLiteral("Block%1Key%2").arg(b).arg(n));
      // Only the view-group block picks something; the other two are there to be seen.
      if (b == 1)
        connect(key, &QAbstractButton::clicked, this, [this, n] { Press([n](auto& m) { m.PressViewGroup(n); }); });
      m_blockKeys[b][n - 1] = key;
    }
  }
  // Key 0 is LR and keys 1 to 6 are AUX1 to AUX6. PressBusKey receives this key index, not a bus
  // number.
  for (int k = 0; k < 7; ++k) {
    PngButton* key =
        MakeShellButton(k == 0 ? QStringLiteral("LR") : QStringLiteral("AUX%1").arg(k), ButtonLook::Toggle, this);
    key->setObjectName(QStringLiteral("BusKey%1").arg(k));
    connect(key, &QAbstractButton::clicked, this, [this, k] { Press([k](auto& m) { m.PressBusKey(k); }); });
    m_busKeys[k] = key;
  }
  connect(KeyButton(Key::System), &QAbstractButton::clicked, this, [this] { Press([](auto& m) { m.PressSystem(); }); });
  connect(KeyButton(Key::Phantom), &QAbstractButton::clicked, this,
          [this] { Press([](auto& m) { m.PressPhantom(); }); });
  connect(KeyButton(Key::Group), &QAbstractButton::clicked, this, [this] { Press([](auto& m) { m.PressGroup(); }); });
  connect(KeyButton(Key::Aux), &QAbstractButton::clicked, this, [this] { Press([](auto& m) { m.PressAux(); }); });
  connect(KeyButton(Key::MuteGroups), &QAbstractButton::clicked, this,
          [this] { Press([](auto& m) { m.PressMuteGroups(); }); });
  connect(KeyButton(Key::GroupView), &QAbstractButton::clicked, this,
          [this] { Press([](auto& m) { m.PressGroupView(); }); });
  connect(KeyButton(Key::ControlGroups), &QAbstractButton::clicked, this,
          [this] { Press([](auto& m) { m.PressControlGroups(); }); });
  // Both return keys run the same rule.
  for (Key back : {Key::GroupReturn, Key::AuxReturn})
    connect(KeyButton(back), &QAbstractButton::clicked, this, [this] { Press([](auto& m) { m.PressReturn(); }); });
  // Signal-to-signal connections: the window applies the clear, and the model's state is left
  // unchanged.
  connect(KeyButton(Key::ClearMute), &QAbstractButton::clicked, this, &CMixerSidePanel::ClearMuteClicked);
  connect(KeyButton(Key::ClearSolo), &QAbstractButton::clicked, this, &CMixerSidePanel::ClearSoloClicked);
  // The longest captions get a smaller face so they fit the narrow keys.
  for (Key k : {Key::ClearMute, Key::ClearSolo}) KeyButton(k)->SetCaptionSize(7);
  // A note that is shown only in the AUX section, under the AUX return key.
  m_sendsKept = new QLabel(this);
  m_sendsKept->setObjectName(QStringLiteral("SendsKept"));
  m_sendsKept->setWordWrap(true);
  m_sendsKept->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  m_sendsKept->setFont(UiFont(7));
  // The colour is read once from the theme that is current at construction.
  m_sendsKept->setStyleSheet(QStringLiteral("color: %1;").arg(SkinTheme::Current().Color("text.dim").name()));
  ApplyLanguage(Language::English);
  // Makes the initial visibility match the model before the first press.
  ShowKeys();
}

PngButton* CMixerSidePanel::AddKey(Key key, bool toggle) {
  PngButton* b = MakeShellButton({}, toggle ? ButtonLook::Toggle : ButtonLook::Key, this);
  b->SetCaptionSize(8);
  b->setObjectName(QStringLiteral("SideKey%1").arg(static_cast<int>(key)));
  m_keys[static_cast<int>(key)] = b;
  return b;
}

// Any callable that takes the model works as a rule. The keys are redrawn before the signal, so
// receivers see the new state. The signal is emitted even when the rule left the choice unchanged.
template <class Rule>
void CMixerSidePanel::Press(Rule rule) {
  rule(m_model);
  ShowKeys();
  emit ChoiceChanged(m_model.Choice());
}

// Unlike Press, this emits no ChoiceChanged.
void CMixerSidePanel::Reset() {
  m_model.Reset();
  ShowKeys();
}

// Derives the whole display from the model on every call, so no key keeps state of its own between
// calls.
void CMixerSidePanel::ShowKeys() {
  const PanelSection section = m_model.Section();
  const OverviewChoice& choice = m_model.Choice();
  const bool main = section == PanelSection::Main;
  const bool group = section == PanelSection::Group;
  const bool aux = section == PanelSection::Aux;
  for (Key k : {Key::System, Key::Phantom, Key::Group, Key::Aux, Key::ClearMute, Key::ClearSolo})
    KeyButton(k)->setVisible(main);
  for (Key k : {Key::MuteGroups, Key::ControlGroups, Key::GroupReturn}) KeyButton(k)->setVisible(group);
  // Hidden in every section, but it is still placed and its lit state is still set below.
  KeyButton(Key::GroupView)->setVisible(false);  // the view-group keys take its place
  KeyButton(Key::AuxReturn)->setVisible(aux);
  m_sendsKept->setVisible(aux);
  for (int b = 0; b < 3; ++b) {
    m_blockCaptions[b]->setVisible(group);
    for (int n = 1; n <= 4; ++n) {
      m_blockKeys[b][n - 1]->setVisible(group);
      // Only block 1 can light up, and only its key for the chosen group. For example, GroupView
      // with group 3 lights m_blockKeys[1][2].
      m_blockKeys[b][n - 1]->SetChecked(b == 1 && choice.mode == OverviewMode::GroupView && choice.group == n);
    }
  }
  for (int k = 0; k < 7; ++k) {
    m_busKeys[k]->setVisible(aux);
    // Maps the key index to a bus: 0 gives kLrBus, and k gives kFirstAuxBus + k - 1, so AUX3 (k =
    // 3) is kFirstAuxBus + 2. The lit state is set even while the AUX section is hidden.
    const int bus = k == 0 ? CSidePanelModel::kLrBus : CSidePanelModel::kFirstAuxBus + k - 1;
    m_busKeys[k]->SetChecked(choice.bus == bus);
  }
  KeyButton(Key::System)->SetChecked(choice.mode == OverviewMode::System);
  KeyButton(Key::Phantom)->SetChecked(choice.mode == OverviewMode::Phantom);
  KeyButton(Key::MuteGroups)->SetChecked(choice.mode == OverviewMode::MuteGroups);
  KeyButton(Key::GroupView)->SetChecked(choice.mode == OverviewMode::GroupView);
  KeyButton(Key::ControlGroups)->SetChecked(choice.mode == OverviewMode::ControlGroups);
}

// Disables the key and marks it unavailable together. The tooltip explaining why is set only while
// the key cannot be used, and it is emptied otherwise.
void CMixerSidePanel::ShowSoloClearable(bool clearable, Language language) {
  PngButton* key = KeyButton(Key::ClearSolo);
  key->setEnabled(clearable);
  key->SetUnavailable(!clearable);
  key->setToolTip(clearable ? QString() : CaptionText(captions::kNoSolo, language));
}

void CMixerSidePanel::ApplyLanguage(Language language) {
  // Relies on kKeyCaptions following the enum order, which the static_assert checks only by count.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) m_keys[k]->setText(CaptionText(kKeyCaptions[k], language));
  for (int b = 0; b < 3; ++b) m_blockCaptions[b]->SetText(CaptionText(kBlockCaptions[b], language));
  m_sendsKept->setText(CaptionText(captions::kSendsKept, language));
}

// Every key gets a fixed spot that depends only on the width. Keys from different sections reuse
// the same y positions.
void CMixerSidePanel::resizeEvent(QResizeEvent*) {
  const int keyWidth = width() - 2 * kMargin;
  auto place = [&](QWidget* w, int top) { w->setGeometry(kMargin, top, keyWidth, kKeyHeight); };
  place(KeyButton(Key::System), kMargin);
  place(KeyButton(Key::Phantom), kMargin + kPitch);
  place(KeyButton(Key::Group), kMargin + 2 * kPitch);
  place(KeyButton(Key::Aux), kMargin + 3 * kPitch);
  place(KeyButton(Key::ClearMute), kClearTop);
  place(KeyButton(Key::ClearSolo), kClearTop + kPitch);

  place(KeyButton(Key::MuteGroups), kMargin);
  place(KeyButton(Key::ControlGroups), kMargin + kPitch);
  place(KeyButton(Key::GroupView), kMargin + kPitch);
  for (int b = 0; b < 3; ++b) {
    const int top = kBlockTop + kBlockPitch * b;
    m_blockCaptions[b]->setGeometry(kMargin + 4, top, keyWidth, 18);
    for (int n = 1; n <= 4; ++n) {
      // Lays out the keys n = 1..4 in a 2×2 grid. For example, n = 3 gives row 1, column 0: x =
      // 20, y = top + 50, size 24×22.
      const int row = (n - 1) / 2;
      const int column = (n - 1) % 2;
      m_blockKeys[b][n - 1]->setGeometry(kSmallKeyColumns[column], top + 22 + 28 * row, kSmallKey + 4, kSmallKey + 2);
    }
  }
  // 100 + 3*82 + 4 = 350, just under the third block's keys.
  place(KeyButton(Key::GroupReturn), kBlockTop + 3 * kBlockPitch + 4);

  for (int k = 0; k < 7; ++k) m_busKeys[k]->setGeometry(kMargin, kMargin + kBusPitch * k, keyWidth, kBusPitch - 6);
  // AUX return at 4 + 36*7 + 4 = 260. The note below it starts at 260 + 34 + 6 = 300.
  place(KeyButton(Key::AuxReturn), kMargin + kBusPitch * 7 + 4);
  const int noteTop = kMargin + kBusPitch * 7 + 4 + kKeyHeight + 6;
  // On a panel shorter than the note's top, the height is clamped to 0 instead of going negative.
  m_sendsKept->setGeometry(kMargin, noteTop, keyWidth, std::max(0, height() - noteTop - kMargin));
}

void CMixerSidePanel::paintEvent(QPaintEvent*) {
  const SkinTheme& theme = SkinTheme::Current();
  QPainter p(this);
  PaintPanel(p, rect());
  // A thin line keeps the clears apart from the keys that choose a view.
  if (m_model.Section() == PanelSection::Main) {
    p.setPen(QPen(theme.Color("panel.edge"), 1));
    // Drawn 16 pixels above the clear keys, at y = 184, and only in the main section, where those
    // keys show.
    p.drawLine(QPointF(kMargin, kClearTop - 16), QPointF(width() - kMargin, kClearTop - 16));
  }
}

}  // namespace orvx
