#pragma once
/// The channel sends page (input channel view, editor kind 4): for one input the levels at which
/// it feeds the main mix, AUX 1..6, the delay and the reverb, each with a horizontal fader and a
/// MUTE. The row rules (mute stores 0 and keeps the level, unmute brings it back) live in
/// CChannelSends.

#include <array>

#include "pages/TitledPage.h"
#include "session/ChannelSends.h"

namespace orvx {

class CSkinSlider;
class CValueLabel;
class IShellSession;
class PngButton;

class CChannelSendsPage : public CTitledPage {
  Q_OBJECT
public:
  static constexpr int kRows = CChannelSends::kRows;
  /// Row `row`'s top on a page `height` tall: the rows share the height, 40 to 60 pixels apart.
  static int RowTop(int row, int height);

  CChannelSendsPage(IShellSession& session, QWidget* parent = nullptr);

  void ApplyLanguage(Language language) override;
  void OpenFor(int record) override;
  void Refresh(std::uint32_t bits = change::kAll) override;

  CSkinSlider* Fader(int row) const { return m_rows[static_cast<std::size_t>(row)].fader; }
  PngButton* MuteButton(int row) const { return m_rows[static_cast<std::size_t>(row)].mute; }
  CValueLabel* Caption(int row) const { return m_rows[static_cast<std::size_t>(row)].caption; }
  const CChannelSends& Rows() const { return m_sends; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct RowWidgets {
    CValueLabel* caption = nullptr;
    CSkinSlider* fader = nullptr;
    CValueLabel* value = nullptr;
    PngButton* mute = nullptr;
  };
  /// One change of the row's values (one undo step).
  void Store(const std::vector<ParamWrite>& writes, ChangeOrigin origin, std::uint64_t gesture = 0);
  void ShowRows();

  IShellSession& m_session;
  CChannelSends m_sends;
  CValueLabel* m_note = nullptr;  ///< sends stay with the editor
  std::array<RowWidgets, kRows> m_rows{};
  std::uint64_t m_gesture = 0;
  Language m_language = Language::English;
};

}  // namespace orvx
