/*
 * Drives the header's readout: the channel name, the kind caption and an editable value box for
 * the parameter touched last. Touch hands the address to m_readout and redraws. Update fills all
 * three from m_readout's texts, and Commit sends typed text through the session's change path. The
 * event filter throws away typing that was not committed when the box loses focus or gets Escape.
 */
#include "pages/ReadoutBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include "pages/CaptionText.h"
#include "pages/HeaderControls.h"
#include "pages/ShellStyle.h"
#include "session/ShellSession.h"
#include "ui/UiFont.h"
#include "ui/ValueLabel.h"

namespace orvx {
namespace {

constexpr Caption kChannelOne{"CH1", "通道1"};
constexpr Caption kMuteCaption{"MUTE", "静音"};

QLineEdit* MakeValueBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setAlignment(Qt::AlignCenter);
  e->setFont(UiFont(11, true));
  ApplyEditStyle(e);
  return e;
}

}  // namespace

CReadoutBox::CReadoutBox(IShellSession& session, QWidget* header) : QObject(header), m_session(session) {
  m_nameLabel = MakeHeaderLabel(header, 11, true);
  m_nameLabel->setObjectName(QStringLiteral("ChannelName"));
  m_kindLabel = MakeHeaderLabel(header, 10);
  m_kindLabel->setObjectName(QStringLiteral("KindName"));
  m_valueBox = MakeValueBox(header);
  m_valueBox->setObjectName(QStringLiteral("ValueBox"));
  connect(m_valueBox, &QLineEdit::returnPressed, this, [this] { Commit(m_valueBox->text()); });
  // The one-argument style drops the red frame that a refused commit set, as soon as the text is
  // edited again.
  connect(m_valueBox, &QLineEdit::textEdited, this, [this] { ApplyEditStyle(m_valueBox); });
  // The filter sees the box's focus-out and Escape before the box itself does.
  m_valueBox->installEventFilter(this);
}

void CReadoutBox::Place(int unit) {
  PlaceAt(m_nameLabel, CMainLayout::ControlRect(MainControl::ChannelName, unit));
  PlaceAt(m_valueBox, CMainLayout::ControlRect(MainControl::ValueBox, unit));
  PlaceAt(m_kindLabel, CMainLayout::ControlRect(MainControl::KindName, unit));
}

void CReadoutBox::Touch(const ParamAddr& addr) {
  m_readout.Touch(addr);
  Update();
}

void CReadoutBox::Update() {
  const CDeviceState& state = m_session.State();
  if (!m_readout.Touched()) {
    // Nothing touched yet: the labels keep their start captions.
    m_nameLabel->SetText(CaptionText(kChannelOne, state.language));
    m_kindLabel->SetText(CaptionText(kMuteCaption, state.language));
    // A focused box is left alone so that typing in progress is not wiped.
    if (!m_valueBox->hasFocus()) m_valueBox->clear();
    return;
  }
  const ReadoutTexts t = m_readout.Texts(state);
  m_nameLabel->SetText(QString::fromStdString(t.name));
  m_kindLabel->SetText(QString::fromStdString(t.caption));
  // A report must not overwrite what the operator is typing.
  if (m_valueBox->hasFocus() && m_valueBox->isModified()) return;
  m_valueBox->setText(QString::fromStdString(t.value));
}

void CReadoutBox::Commit(const QString& text) {
  const ChangeResult result = m_readout.Commit(m_session.Changes(), text.toStdString());
  // A Busy result is treated as a refusal, the same as Refused.
  const bool refused = result == ChangeResult::Refused || result == ChangeResult::Busy;
  ApplyEditStyle(m_valueBox, refused);
  const QString why = QString::fromStdString(m_readout.Why(m_session.State().language));
  // The tooltip holds m_readout's reason text after every commit, not only after a refused one.
  m_valueBox->setToolTip(why);
  if (refused) {
    // The cue: a red frame, the reason (with the range) under the box, never over it, and the text
    // ready to be typed over.
    QToolTip::showText(m_valueBox->mapToGlobal(QPoint(0, m_valueBox->height())), why, m_valueBox);
    m_valueBox->selectAll();
    return;
  }
  QToolTip::hideText();
  // Cleared so that the following Update may replace the typed text with the stored value.
  m_valueBox->setModified(false);
  Update();  // the stored (converted, clamped) value
}

bool CReadoutBox::eventFilter(QObject* watched, QEvent* event) {
  // Events of other objects pass through untouched.
  if (watched != m_valueBox) return QObject::eventFilter(watched, event);
  const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  if (event->type() == QEvent::FocusOut || escape) {
    // Typed text that was not committed goes back to the stored value.
    m_valueBox->setModified(false);
    m_valueBox->setToolTip({});
    QToolTip::hideText();
    ApplyEditStyle(m_valueBox);
    Update();
    // Escape is consumed so it goes no further; a focus-out is passed on after the reset.
    if (escape) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvx
