#pragma once
/// The values no report of the processor carries back (mute and control groups, send levels, the
/// gate, delay and reverb, solo, band 5, the link's send interval). Each is kept by its
/// parameter-table name, so a later change of the table shifts nothing: a row of the processor's
/// record (see CProcessorRecord), and, in the text file earlier versions wrote, one line
/// "NAME RECORD INDEX VALUE" (records and indices from 0; a name's value as "x" and hexadecimal GBK
/// bytes) after the header "orvx-kept 1", and "link.spantime MS". A reload from the processor never
/// touches them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeviceState.h"
#include "dsp/ProcessorRecordTable.h"
#include "session/ParamTable.h"

namespace orvx {

class CKeptValues {
public:
  /// Every address no report carries back.
  static const std::vector<ParamAddr>& Addresses();
  /// The change bits of those values: a change notice with any of them means "save".
  static std::uint32_t ChangeBits();

  /// The name under which the link's send interval is kept (record and index 0).
  static constexpr std::string_view kSendIntervalName = "link.spantime";

  static std::string Serialize(const CDeviceState& state, int sendInterval);

  /// A kept value as a row (its time and whether it was sent are the caller's).
  static RecordRow RowOf(const CDeviceState& state, const ParamAddr& a);
  /// Writes a row's value into the state, clamped to its range: the address written, or nullopt
  /// when the row names no kept value or its value is damaged (the state is untouched then).
  static std::optional<ParamAddr> ApplyRow(const RecordRow& row, CDeviceState& state);
  /// The send interval a row holds, when it is that row and its value is sound.
  static std::optional<int> SendIntervalOf(const RecordRow& row);

  struct Loaded {
    int applied = 0;  ///< values written into the state (each clamped to its range)
    int skipped = 0;  ///< lines with an unknown name, an address no longer kept, or damaged
    std::optional<int> sendInterval;
  };
  /// Applies a file's text to the state; nothing but kept values is written, each clamped to its
  /// range, and the state then passes the value rules (FitToRules). A file of another
  /// kind or version (no header) applies nothing; a line cut short (no line end: the file was
  /// truncated) is skipped like a damaged one.
  static Loaded Apply(std::string_view text, CDeviceState& state);
};

}  // namespace orvx
