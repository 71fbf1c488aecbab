#pragma once
/// RESET, BYPASS and preset recall of the DSP editors. Each turns one press into the writes it makes
/// and, where the processor needs them in a fixed order, the frames with their pauses. One limit per
/// command for every action: a frame goes wherever the parameter table says its command reaches.

#include <array>
#include <optional>
#include <vector>

#include "core/DeviceState.h"
#include "dsp/PresetKind.h"
#include "session/ChangePath.h"

namespace orvx {

/// Pause after each frame of the parametric EQ's RESET and BYPASS.
constexpr int kEqActionPauseMs = 20;

/// What one press asks for: the writes, and the frames in order (none: the writes' own frames).
struct DspAction {
  std::vector<ParamWrite> writes;
  std::vector<PlanStep> steps;
};

/// Applies an action through the change path as one undo step: a plan when it has ordered frames
/// (they go even when no value moved), a plain change otherwise.
ChangeResult RunDspAction(CChangePath& changes, const DspAction& action);

/// Parametric EQ of an input record: bands 1..4 to 200/500/1000/5000 Hz, band 5 to 5000 Hz, all at
/// 0 dB, Q 2.0, peaking; both filters off, 20 Hz and 20 kHz, -12 dB/Oct. Five "%G", "%E", "%F".
DspAction PeqReset(int record);
/// A preset's writes into an input record: four "%G", "%E", "%F" without pauses.
DspAction PeqRecall(std::vector<ParamWrite> writes, int record);

/// Every value BYPASS keeps and brings back: the five bands and both filter blocks.
std::vector<ParamAddr> PeqBypassedValues(int record);
/// What BYPASS writes when it switches on: flat bands and open filters.
std::vector<ParamWrite> PeqFlatWrites(int record);
/// BYPASS switching to `writes` (the flat values, or the kept ones): "%E", "%F", then five "%G",
/// 20 ms after each.
DspAction PeqBypassAction(std::vector<ParamWrite> writes, int record);

/// Graphic EQ of an output: every band to 0 dB, one "%H" even when it was flat already.
DspAction GeqReset(int record);
/// The compressor's defaults and its one "%C"; the limiter's and its one "%D", sent whatever the
/// editor held before: the processor may have been changed from elsewhere.
DspAction CompressorReset(int record);
/// The gate is kept in the state only: writes, no frame.
DspAction GateReset(int record);
DspAction LimiterReset(int record);
DspAction DelayReset();
DspAction ReverbReset();

/// A recalled preset's writes with the frames its kind sends, even when the values were there
/// already: the parametric EQ as PeqRecall, the limiter of output 1 also the unchanged "%D" of
/// output 2, the graphic EQ and the compressor their one frame; the gate has none.
DspAction PresetRecall(PresetKind kind, std::vector<ParamWrite> writes, int record);

}  // namespace orvx
