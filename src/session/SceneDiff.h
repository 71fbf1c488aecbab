#pragma once
/// What would change between two whole-device states (the editor, the processor, a stored scene,
/// a scene file): every value of the parameter table that differs, grouped by page, channel and
/// parameter, shown in the operator's units and either language.

#include <functional>
#include <string>
#include <vector>

#include "core/Captions.h"
#include "core/DeviceState.h"
#include "session/ParamTable.h"

namespace orvx {

namespace captions {
inline constexpr Caption kMuted{"MUTED", "静音"};
inline constexpr Caption kUnmuted{"ON", "开"};
inline constexpr Caption kNoDifferences{"No differences: both hold the same values.", "没有差异：两者的值完全相同。"};
inline constexpr Caption kDifferenceCount{"%d values differ.", "%d 个值不同。"};
inline constexpr Caption kOneDifference{"1 value differs.", "1 个值不同。"};
/// A value of the processor that no report carries and this PC never set.
inline constexpr Caption kNotKnown{"not known", "未知"};
inline constexpr Caption kNotKnownCount{
    "%d more values of the processor are not known (no report carries them, this PC never set them).",
    "处理器另有 %d 个值未知（报告不含这些值，本机也从未设置过）。"};
}  // namespace captions

struct ValueDifference {
  ParamAddr addr;
  ParamValue from;
  ParamValue to;
  bool fromNotKnown = false;  ///< the processor's side: nothing is known of this value
  bool toNotKnown = false;
};

/// Which values a comparison looks at.
enum class DiffReach {
  Everything,  ///< every value of the table (scenes hold them all)
  Reported,    ///< only values a report of the processor carries back (what a fresh read can know)
};

/// Every value that differs between `from` and `to`, ordered by page, channel and parameter. With
/// Reported (one side is the processor), two values count as equal when the wire would make them
/// equal (EQ gains travel halved).
std::vector<ValueDifference> DiffStates(const CDeviceState& from, const CDeviceState& to,
                                        DiffReach reach = DiffReach::Everything);

/// Whether the processor's value at an address is known: reported, or set from this PC.
using KnownFn = std::function<bool(const ParamAddr&)>;

/// One side (`from` when `processorIsFrom`, else `to`) is the processor. Values it reports count as
/// equal when the wire makes them equal; values this PC set are compared as they are; a value that
/// is not known is listed as such where the other side holds another value than the processor's
/// side shows (its start-up value). `notKnownAlike` counts the unknown values not listed.
std::vector<ValueDifference> DiffWithProcessor(const CDeviceState& from, const CDeviceState& to, bool processorIsFrom,
                                               const KnownFn& known, int* notKnownAlike = nullptr);

DiffPage PageOf(ParamId id);
const Caption& PageCaption(DiffPage page);
/// The channel a value belongs to: "IN 3 Lectern", "MASTER 1", "CONTROL GROUP 2", "PLK-700-01";
/// empty for device-wide values. The channel's name is taken from `names`.
std::string ChannelLabel(const ParamAddr& a, const CDeviceState& names, Language language);

/// One line of a difference as shown: page, channel, parameter and the two values.
struct DiffRow {
  std::string page;
  std::string channel;
  std::string parameter;
  std::string from;
  std::string to;
};
std::vector<DiffRow> DiffRows(const std::vector<ValueDifference>& diffs, const CDeviceState& names, Language language);
/// A value as a list of changes shows it: a mute reads "MUTED" / "ON", the rest as the read-out does.
std::string DiffValueText(const ParamAddr& addr, const ParamValue& value, Language language);

/// The differences as text under two headings (`fromTitle` -> `toTitle`), a page heading and a
/// channel heading before their lines; an identical pair says so.
/// The headline of a list of differences: "No differences: ...", "1 value differs.", "3 values differ.".
std::string DifferenceHeadline(std::size_t count, Language language);

std::string FormatDiff(const std::vector<ValueDifference>& diffs, const CDeviceState& names,
                       const std::string& fromTitle, const std::string& toTitle, Language language);

}  // namespace orvx
