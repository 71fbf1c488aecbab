#pragma once
/// BYPASS of the parametric EQ, one backup per input. Switching on keeps the five bands and both
/// filter blocks and flattens them; switching off puts them back. While bypassed, any edit of those
/// values (a knob, the curve, RESET, a recall) ends the bypass: the backup is dropped, the key goes
/// dark and the editor says why. Undo and redo of each of these steps bring back the values and the
/// key together. A reload (connect, sync, a scene) clears the history and with it every backup; a
/// page that merely refreshes keeps them.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Captions.h"
#include "session/ChangePath.h"

namespace orvx {

namespace captions {
inline constexpr Caption kBypassEndedByEdit{"BYPASS off: EQ edited", "旁通已关闭：均衡已修改"};
}  // namespace captions

class CPeqBypass {
public:
  /// Watches every edit that passes `changes` (the one watcher of that path) for as long as it lives.
  explicit CPeqBypass(CChangePath& changes);
  ~CPeqBypass();
  CPeqBypass(const CPeqBypass&) = delete;
  CPeqBypass& operator=(const CPeqBypass&) = delete;

  bool On(int record) const;
  /// True once an edit has ended the channel's bypass, until BYPASS is pressed again or the edit is undone.
  bool EndedByEdit(int record) const;
  /// The BYPASS key of a channel, as one undo step. Busy (nothing written, LastRefusal says why)
  /// while a plan runs. Switching off when the channel's values were rewritten from outside the
  /// editor meanwhile (a report) leaves those values standing.
  ChangeResult Press(const CDeviceState& state, int record);

private:
  struct Kept {
    std::vector<ParamWrite> values;  ///< what switching off puts back
    std::vector<ParamWrite> flat;    ///< every kept value as the bypass left it
    std::uint64_t history = 0;       ///< the history it belongs to: a reload ends it
  };
  /// Sets a channel's bypass (nullopt: off) as of the present history.
  void Put(int record, std::optional<Kept> kept, bool endedByEdit);
  UndoMark EndedBy(const std::vector<UndoEntry>& written);
  const Kept* Live(int record) const;

  CChangePath& m_changes;
  std::array<std::optional<Kept>, kInputRecords> m_kept;
  std::array<bool, kInputRecords> m_endedByEdit{};
};

}  // namespace orvx
