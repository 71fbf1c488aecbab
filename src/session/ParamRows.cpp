/// The parameter table: one row per parameter, every fact about it named. A new parameter on an
/// existing command is its ParamId, its row here and its binding line on a page.
#include "session/ParamTable.h"

#include "link/WireRules.h"
#include "link/ReportEffects.h"
#include "device/ConferenceUnits.h"
#include "session/ParamCaptions.h"

// A row that leaves out a fact without a default is refused, not filled with zero.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic error "-Wmissing-field-initializers"
#endif

namespace orvx {
namespace {

// Accessors: one pair of captureless lambdas per field, written once through these macros.
#define ORVX_ACCESS(expr)                                          \
  .get = [](const CDeviceState& s, int r, int i) -> std::int32_t { \
    (void)r;                                                       \
    (void)i;                                                       \
    return s.expr;                                                 \
  },                                                               \
  .set = [](CDeviceState& s, int r, int i, std::int32_t v) {       \
    (void)r;                                                       \
    (void)i;                                                       \
    s.expr = v;                                                    \
  }
// Expands to the .get/.set pair for a field of input record r: IN(peq[i].gain) reads and writes
// s.in[r].peq[i].gain, so for r = 3 and i = 2 it touches s.in[3].peq[2].gain. The (void)r and
// (void)i casts keep rows whose expression ignores one of them, such as IN(level), free of
// unused-parameter warnings. Neither r nor i is checked against the row's records or indices, so
// callers pass an address already inside them. C++20 designated initializers must follow
// declaration order, so the macro goes last in each row, after every other field the row names.
#define IN(expr) ORVX_ACCESS(in[r].expr)
// Same pair over s.out[r]: OUT(limiter[3]) with r = 1 touches s.out[1].limiter[3]. The limiter
// rows map limiter[0] through limiter[5] to on, threshold, attack, release, gain and ratio. The
// input compressor rows use the same order for comp[0] through comp[5]. Device rows call
// ORVX_ACCESS directly with records = 1, so r is 0 and goes unused. The effect rows pick their
// record through kDelayRecord or kReverbRecord rather than through r. The group rows index
// muteGroups[r] or controlGroups[r] by the group number.
#define OUT(expr) ORVX_ACCESS(out[r].expr)

namespace L = lists;

constexpr DisplayRule Db(int offset, const char* unit = "dB") { return {DisplayKind::Number, offset, 1, 0, "", unit}; }
constexpr DisplayRule Plain(const char* unit = "", double scale = 1, int decimals = 0, int offset = 0) {
  return {DisplayKind::Number, offset, scale, decimals, "", unit};
}
// Display for the EQ gains, whose rows (parametric bands and graphic EQ) all run raw 0..300. The
// offset -150 cancels the raw midpoint 150, and at 0.1 per raw step with one decimal the 300 steps
// span 30 dB, 15 dB either side. The same rows set wireStep = kEqGainWireStep, so AfterWire may
// bring an odd sent gain back one step lower.
constexpr DisplayRule TenthDb() { return {DisplayKind::Number, -150, 0.1, 1, "", "dB"}; }
// Display for the compressor and limiter ratios, raw 10..100. The fifth field holds "1:", the unit
// is a single space, and there is no offset, so at 0.1 per step with one decimal raw 10 is 1.0 and
// raw 100 is 10.0.
constexpr DisplayRule Ratio() { return {DisplayKind::Number, 0, 0.1, 1, "1:", " "}; }
// Two-state display: items are the captions, and rawOfFirst 0 ties the first caption to raw 0.
// Every row that uses it runs raw 0..1, so its list needs one caption for raw 0 and one for raw 1.
// Examples are the mutes, on switches, routes and group memberships.
constexpr DisplayRule Toggle(std::span<const Caption> items) {
  return {DisplayKind::Toggle, 0, 1, 0, "", "", items, 0};
}
// Caption list for rows with more than two values. rawOfFirst is the raw value the first caption
// stands for, and each row passes its own rawMin. The filter slope rows run 2..8 and pass 2, so
// raw 2 takes the first caption and raw 8 the seventh. The other List rows start at raw 0: source
// 0..4, preamp 0..3, band type 0..2 and unit slot 0..20.
constexpr DisplayRule List(std::span<const Caption> items, int rawOfFirst = 0) {
  return {DisplayKind::List, 0, 1, 0, "", "", items, rawOfFirst};
}
// Text display: only the kind is set. Three rows use it, the input, output and control-group
// names. Each runs rawMin = rawMax = 0 and names NoGet and NoSet, so the table keeps no numeric
// value of theirs in the state.
constexpr DisplayRule TextRule() { return {DisplayKind::Text}; }

// Short names for the record counts most input and output rows use. InPriority and InThreshold
// take kAutomixInputs instead, so their addresses stop at that count even though IN could reach
// further. Some input rows keep their value in the record's reserved words: InMute2 at kMute2Word,
// InPolarity at kPolarityWord, and InSendUnmute at kSendUnmuteWord + i. InSendUnmute's kSendLevels
// - 1 indices run one short of InSend's, since index i stands for send i + 1.
constexpr int kIn = kInputRecords;
// ControlGroupSwitch has 14 indices, one for each word 0 through kSwitchDelay (13) of
// GroupSwitchWord. A row's linkSwitch names which of those words links it, and rows that set none
// keep the field's default. Example: every compressor row and every gate row names kSwitchComp, so
// switch word 4 is shared by both blocks. The EQ, filter, graphic EQ and polarity rows all name
// kSwitchEq (3).
constexpr int kOut = kOutputRecords;

// Getter for rows with no numeric word in the state: it returns 0 for every record and index, so
// two states compared through get always match on these rows. It has the same signature as the
// macro lambdas, so a row may name it in place of a macro. The unit slot row likewise writes its
// own pair: it reads s.unitSlots[r][i] and casts set's value to std::uint8_t, which leaves its raw
// range 0..20 unchanged.
std::int32_t NoGet(const CDeviceState&, int, int) { return 0; }
// Setter counterpart to NoGet: it ignores every argument, so applying or restoring a value through
// set leaves the state as it was for these rows.
void NoSet(CDeviceState&, int, int, std::int32_t) {}

// clang-format off
const ParamDef kTable[] = {
  {.id = ParamId::InLevel, .name = "in.level", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = kLevelMax, .display = Db(-kLevelZeroDb), .caption = {"VOLUME", "音量"}, .changeBits = change::kLevels,
   .carrier = Carrier::LevelMute, .draggable = true, .report = InZ(kWireInputs), .page = DiffPage::Channel,
   .linkSwitch = kSwitchVol, IN(level)},
  {.id = ParamId::InLevel2, .name = "in.level2", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = kLevelMax, .display = Db(-kLevelZeroDb), .caption = {"LEVEL 2", "电平2"}, .changeBits = change::kSends,
   .carrier = Carrier::Level2, .draggable = true, .report = NotReported(), .page = DiffPage::Channel, IN(level2)},
  {.id = ParamId::InMute, .name = "in.mute", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOpenClose), .caption = {"MUTE", "静音"}, .changeBits = change::kMutes,
   .carrier = Carrier::LevelMute, .draggable = false, .report = InZ(kWireInputs), .page = DiffPage::Channel, IN(mute)},
  // The effect returns' second mute: the output side of the delay (28) and the reverb (30).
  {.id = ParamId::InMute2, .name = "in.mute2", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOpenClose), .caption = {"OUTPUT MUTE", "输出静音"}, .changeBits = change::kMutes,
   .carrier = Carrier::Level2, .draggable = false, .report = NotReported(), .page = DiffPage::Channel,
   IN(reserved[kMute2Word])},
  {.id = ParamId::InSolo, .name = "in.solo", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOpenClose), .caption = {"SOLO", "独奏"}, .changeBits = change::kSolo, .carrier = Carrier::None,
   .draggable = false, .report = NotReported(), .page = DiffPage::Channel, IN(solo)},
  {.id = ParamId::InPhase, .name = "in.phase", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 200,
   .display = Plain("", 0.01, 2, -100), .caption = {"PHASE", "相位"}, .changeBits = change::kSolo,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Channel, IN(phase)},
  // Polarity is kept in the state (and scenes); no command carries it.
  {.id = ParamId::InPolarity, .name = "in.polarity", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kPolarity), .caption = {"POLAR", "极性"}, .changeBits = change::kEq,
   .carrier = Carrier::None, .draggable = false, .report = NotReported(), .page = DiffPage::Channel,
   .linkSwitch = kSwitchEq, IN(reserved[kPolarityWord])},
  {.id = ParamId::InPhantom, .name = "in.phantom", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"48V", "48V"}, .changeBits = change::kSources,
   .carrier = Carrier::Source, .draggable = false, .report = InZ(kAutomixInputs), .page = DiffPage::Input,
   .linkSwitch = kSwitchPhantom, IN(phantom)},
  {.id = ParamId::InPriority, .name = "in.priority", .scope = ParamScope::Input, .records = kAutomixInputs,
   .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"PRIORITY", "优先"},
   .changeBits = change::kAutomix, .carrier = Carrier::Automix, .draggable = false, .report = InZ(),
   .page = DiffPage::Automix, .linkSwitch = kSwitchPriority, IN(priority)},
  {.id = ParamId::InSource, .name = "in.source", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 4,
   .display = List(L::kSources), .caption = {"SIGNAL", "信号源"}, .changeBits = change::kSources,
   .carrier = Carrier::Source, .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Input, IN(source)},
  {.id = ParamId::InPreamp, .name = "in.preamp", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 3,
   .display = List(L::kPreampLow), .caption = {"PREAMP", "前级增益"}, .changeBits = change::kSources,
   .carrier = Carrier::Source, .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Input,
   .linkSwitch = kSwitchGain, IN(preampGain)},
  {.id = ParamId::InThreshold, .name = "in.threshold", .scope = ParamScope::Input, .records = kAutomixInputs,
   .rawMin = 0, .rawMax = 80, .display = Db(-80, " dB"), .caption = {"Threshold", "阈值"},
   .changeBits = change::kAutomix, .carrier = Carrier::Automix, .draggable = false, .report = InZ(),
   .page = DiffPage::Automix, IN(threshold)},
  {.id = ParamId::InPeqOn, .name = "in.peq.on", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOffOn), .caption = {"EQ", "均衡"}, .changeBits = change::kEq, .carrier = Carrier::PeqAllBands,
   .draggable = false, .report = NotReported(), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, IN(peqOn)},
  {.id = ParamId::InPeqFreq, .name = "in.peq.freq", .scope = ParamScope::Input, .records = kIn, .indices = kPeqBands,
   .rawMin = 20, .rawMax = 20000, .display = Plain("Hz"), .caption = {"BAND%d FRE", "频段%d 频率"},
   .changeBits = change::kEq, .carrier = Carrier::PeqBand, .draggable = true,
   .report = InZ(kWireInputs, kPeqBandsReported), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, .indexWord = "BAND", IN(peq[i].freq)},
  {.id = ParamId::InPeqGain, .name = "in.peq.gain", .scope = ParamScope::Input, .records = kIn, .indices = kPeqBands,
   .rawMin = 0, .rawMax = 300, .display = TenthDb(), .caption = {"BAND%d GAIN", "频段%d 增益"}, .changeBits = change::kEq,
   .carrier = Carrier::PeqBand, .draggable = true, .report = InZ(kWireInputs, kPeqBandsReported),
   .page = DiffPage::Eq, .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, .indexWord = "BAND", .wireStep = kEqGainWireStep,
   IN(peq[i].gain)},
  {.id = ParamId::InPeqQ, .name = "in.peq.q", .scope = ParamScope::Input, .records = kIn, .indices = kPeqBands,
   .rawMin = 1, .rawMax = 200, .display = Plain("", 0.1, 1), .caption = {"BAND%d Q", "频段%d Q"},
   .changeBits = change::kEq, .carrier = Carrier::PeqBand, .draggable = true,
   .report = InZ(kWireInputs, kPeqBandsReported), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, .indexWord = "BAND", IN(peq[i].q)},
  {.id = ParamId::InPeqType, .name = "in.peq.type", .scope = ParamScope::Input, .records = kIn, .indices = kPeqBands,
   .rawMin = 0, .rawMax = 2, .display = List(L::kBandTypes), .caption = {"BAND%d", "频段%d"}, .changeBits = change::kEq,
   .carrier = Carrier::PeqBand, .draggable = false, .report = InZ(kWireInputs, kPeqBandsReported),
   .page = DiffPage::Eq, .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, .indexWord = "BAND", IN(peq[i].type)},
  {.id = ParamId::InHpfOn, .name = "in.hpf.on", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOffOn), .caption = {"HPF", "高通"}, .changeBits = change::kEq, .carrier = Carrier::HighPass,
   .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, IN(hpfOn)},
  {.id = ParamId::InHpfFreq, .name = "in.hpf.freq", .scope = ParamScope::Input, .records = kIn, .rawMin = 20,
   .rawMax = 20000, .display = Plain("Hz"), .caption = {"HPF FRE", "高通频率"}, .changeBits = change::kEq,
   .carrier = Carrier::HighPass, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(hpfFreq)},
  {.id = ParamId::InHpfSlope, .name = "in.hpf.slope", .scope = ParamScope::Input, .records = kIn, .rawMin = 2,
   .rawMax = 8, .display = List(L::kSlopes, 2), .caption = {"HPF SLOPE", "高通斜率"}, .changeBits = change::kEq,
   .carrier = Carrier::HighPass, .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(hpfSlope)},
  {.id = ParamId::InHpfKind, .name = "in.hpf.kind", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 255, .display = Plain(), .caption = {"HPF KIND", "高通类型"}, .changeBits = change::kEq,
   .carrier = Carrier::HighPass, .draggable = false, .report = NotReported(), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(hpfKind)},
  {.id = ParamId::InLpfOn, .name = "in.lpf.on", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOffOn), .caption = {"LPF", "低通"}, .changeBits = change::kEq, .carrier = Carrier::LowPass,
   .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, IN(lpfOn)},
  {.id = ParamId::InLpfFreq, .name = "in.lpf.freq", .scope = ParamScope::Input, .records = kIn, .rawMin = 20,
   .rawMax = 20000, .display = Plain("Hz"), .caption = {"LPF FRE", "低通频率"}, .changeBits = change::kEq,
   .carrier = Carrier::LowPass, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(lpfFreq)},
  {.id = ParamId::InLpfSlope, .name = "in.lpf.slope", .scope = ParamScope::Input, .records = kIn, .rawMin = 2,
   .rawMax = 8, .display = List(L::kSlopes, 2), .caption = {"LPF SLOPE", "低通斜率"}, .changeBits = change::kEq,
   .carrier = Carrier::LowPass, .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(lpfSlope)},
  {.id = ParamId::InLpfKind, .name = "in.lpf.kind", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 255, .display = Plain(), .caption = {"LPF KIND", "低通类型"}, .changeBits = change::kEq,
   .carrier = Carrier::LowPass, .draggable = false, .report = NotReported(), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, IN(lpfKind)},
  {.id = ParamId::InCompOn, .name = "in.comp.on", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"COMP", "压缩"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Comp, .draggable = false, .report = InZ(kFilterInputs), .page = DiffPage::Dynamics,
   .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[0])},
  {.id = ParamId::InCompThreshold, .name = "in.comp.threshold", .scope = ParamScope::Input, .records = kIn,
   .rawMin = 0, .rawMax = 60, .display = Db(-60, " dB"), .caption = {"Threshold", "阈值"},
   .changeBits = change::kDynamics, .carrier = Carrier::Comp, .draggable = true, .report = InZ(kFilterInputs),
   .page = DiffPage::Dynamics, .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[1])},
  {.id = ParamId::InCompAttack, .name = "in.comp.attack", .scope = ParamScope::Input, .records = kIn, .rawMin = 1,
   .rawMax = 250, .display = Plain(" ms"), .caption = {"Attack", "启动时间"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Comp, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Dynamics,
   .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[2])},
  {.id = ParamId::InCompRelease, .name = "in.comp.release", .scope = ParamScope::Input, .records = kIn, .rawMin = 20,
   .rawMax = 250, .display = Plain(" ms"), .caption = {"Release", "释放时间"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Comp, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Dynamics,
   .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[3])},
  {.id = ParamId::InCompGain, .name = "in.comp.gain", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 200, .display = Plain(" dB", 0.1, 1), .caption = {"Gain", "增益"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Comp, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Dynamics,
   .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[4])},
  {.id = ParamId::InCompRatio, .name = "in.comp.ratio", .scope = ParamScope::Input, .records = kIn, .rawMin = 10,
   .rawMax = 100, .display = Ratio(), .caption = {"Ratio", "压缩比"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Comp, .draggable = true, .report = InZ(kFilterInputs), .page = DiffPage::Dynamics,
   .block = DspBlock::Compressor, .linkSwitch = kSwitchComp, IN(comp[5])},
  // The gate has no command of its own: it is kept in the state (and scenes) only, in the words
  // 0, 1, 3 and 4 of the record's second dynamics block.
  {.id = ParamId::InGateOn, .name = "in.gate.on", .scope = ParamScope::Input, .records = kIn, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"NOISE GATE", "噪声门"}, .changeBits = change::kDynamics,
   .carrier = Carrier::None, .draggable = false, .report = NotReported(), .page = DiffPage::Dynamics,
   .block = DspBlock::Gate, .linkSwitch = kSwitchComp, IN(dyn2[0])},
  {.id = ParamId::InGateThreshold, .name = "in.gate.threshold", .scope = ParamScope::Input, .records = kIn,
   .rawMin = 0, .rawMax = 60, .display = Db(-60, " dB"), .caption = {"GATE THRESHOLD", "噪声门阈值"},
   .changeBits = change::kDynamics, .carrier = Carrier::None, .draggable = true, .report = NotReported(),
   .page = DiffPage::Dynamics, .block = DspBlock::Gate, .linkSwitch = kSwitchComp, IN(dyn2[1])},
  {.id = ParamId::InGateAttack, .name = "in.gate.attack", .scope = ParamScope::Input, .records = kIn, .rawMin = 1,
   .rawMax = 250, .display = Plain(" ms"), .caption = {"GATE ATTACK", "噪声门启动时间"}, .changeBits = change::kDynamics,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Dynamics,
   .block = DspBlock::Gate, .linkSwitch = kSwitchComp, IN(dyn2[3])},
  {.id = ParamId::InGateRelease, .name = "in.gate.release", .scope = ParamScope::Input, .records = kIn, .rawMin = 20,
   .rawMax = 250, .display = Plain(" ms"), .caption = {"GATE RELEASE", "噪声门释放时间"}, .changeBits = change::kDynamics,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Dynamics,
   .block = DspBlock::Gate, .linkSwitch = kSwitchComp, IN(dyn2[4])},
  {.id = ParamId::InRoute, .name = "in.route", .scope = ParamScope::Input, .records = kIn, .indices = kOutputRecords,
   .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"OUT%d", "输出%d"},
   .changeBits = change::kRouting, .carrier = Carrier::Route, .draggable = false, .report = InZ(kWireInputs),
   .page = DiffPage::Matrix, .indexWord = "OUT", IN(route[i])},
  {.id = ParamId::InSend, .name = "in.send", .scope = ParamScope::Input, .records = kIn, .indices = kSendLevels,
   .rawMin = 0, .rawMax = kLevelMax, .display = Db(-kLevelZeroDb), .caption = {"SEND%d", "发送%d"},
   .changeBits = change::kSends, .carrier = Carrier::None, .draggable = true, .report = NotReported(),
   .page = DiffPage::Sends, .indexWord = "SEND", IN(sends[i])},
  // What a send's MUTE keeps: index i is send i + 1 (AUX 1 .. reverb); 0 when it never had a level.
  {.id = ParamId::InSendUnmute, .name = "in.send.unmute", .scope = ParamScope::Input, .records = kIn,
   .indices = kSendLevels - 1, .rawMin = 0, .rawMax = kLevelMax, .display = Db(-kLevelZeroDb),
   .caption = {"SEND%d UNMUTE", "发送%d取消静音"}, .changeBits = change::kSends, .carrier = Carrier::None,
   .draggable = true, .report = NotReported(), .page = DiffPage::Sends, .indexWord = "SEND",
   IN(reserved[kSendUnmuteWord + i])},
  {.id = ParamId::InName, .name = "in.name", .scope = ParamScope::Input, .records = kIn, .rawMin = 0, .rawMax = 0,
   .display = TextRule(), .caption = {"NAME", "名称"}, .changeBits = change::kNames, .carrier = Carrier::Name,
   .draggable = false, .report = InY(kWireInputs), .page = DiffPage::Channel, .get = NoGet, .set = NoSet},

  {.id = ParamId::OutLevel, .name = "out.level", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = kLevelMax, .display = Db(-kLevelZeroDb), .caption = {"VOLUME", "音量"}, .changeBits = change::kLevels,
   .carrier = Carrier::LevelMute, .draggable = true, .report = InZ(), .page = DiffPage::Channel,
   .linkSwitch = kSwitchVol, OUT(level)},
  {.id = ParamId::OutMute, .name = "out.mute", .scope = ParamScope::Output, .records = kOut, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOpenClose), .caption = {"MUTE", "静音"}, .changeBits = change::kMutes,
   .carrier = Carrier::LevelMute, .draggable = false, .report = InZ(), .page = DiffPage::Channel, OUT(mute)},
  {.id = ParamId::OutGeqOn, .name = "out.geq.on", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"GEQ", "图示均衡"}, .changeBits = change::kEq,
   .carrier = Carrier::Geq, .draggable = false, .report = InZ(), .page = DiffPage::Eq, .block = DspBlock::Equalizer,
   .linkSwitch = kSwitchEq, OUT(geqOn)},
  {.id = ParamId::OutGeqGain, .name = "out.geq.gain", .scope = ParamScope::Output, .records = kOut,
   .indices = kGeqBands, .rawMin = 0, .rawMax = 300, .display = TenthDb(), .caption = {"BAND%d", "频段%d"},
   .changeBits = change::kEq, .carrier = Carrier::Geq, .draggable = true, .report = InZ(), .page = DiffPage::Eq,
   .block = DspBlock::Equalizer, .linkSwitch = kSwitchEq, .indexWord = "BAND", .wireStep = kEqGainWireStep, OUT(geq[i].gain)},
  {.id = ParamId::OutLine, .name = "out.line", .scope = ParamScope::Output, .records = kOut, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kMicLine), .caption = {"MIC/LINE", "MIC/LINE"}, .changeBits = change::kLineLevels,
   .carrier = Carrier::LineLevel, .draggable = false, .report = InZ(), .page = DiffPage::Outputs,
   .linkSwitch = kSwitchLine, OUT(lineLevel)},
  {.id = ParamId::OutDelay, .name = "out.delay", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = 200, .display = Plain(" ms", 0.5, 1), .caption = {"Delay", "延时"}, .changeBits = change::kOutputSettings,
   .carrier = Carrier::OutDelay, .draggable = false, .report = InZ(), .page = DiffPage::Outputs,
   .linkSwitch = kSwitchDelay, OUT(outSettingJ)},
  {.id = ParamId::OutFbk, .name = "out.fbk", .scope = ParamScope::Output, .records = kOut, .rawMin = 0, .rawMax = 1,
   .display = Toggle(L::kOffOn), .caption = {"FBK", "FBK"}, .changeBits = change::kOutputSettings,
   .carrier = Carrier::OutFbk, .draggable = false, .report = InZ(), .page = DiffPage::Outputs,
   .linkSwitch = kSwitchFbk, OUT(outSettingK)},
  {.id = ParamId::OutLimOn, .name = "out.limiter.on", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"LIMITER", "限幅"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Limiter, .draggable = false, .report = InZ(), .page = DiffPage::Dynamics,
   .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[0])},
  {.id = ParamId::OutLimThreshold, .name = "out.limiter.threshold", .scope = ParamScope::Output, .records = kOut,
   .rawMin = 0, .rawMax = 60, .display = Db(-60, " dB"), .caption = {"Threshold", "阈值"},
   .changeBits = change::kDynamics, .carrier = Carrier::Limiter, .draggable = true, .report = InZ(),
   .page = DiffPage::Dynamics, .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[1])},
  {.id = ParamId::OutLimAttack, .name = "out.limiter.attack", .scope = ParamScope::Output, .records = kOut,
   .rawMin = 1, .rawMax = 250, .display = Plain(" ms"), .caption = {"Attack", "启动时间"},
   .changeBits = change::kDynamics, .carrier = Carrier::Limiter, .draggable = true, .report = InZ(),
   .page = DiffPage::Dynamics, .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[2])},
  {.id = ParamId::OutLimRelease, .name = "out.limiter.release", .scope = ParamScope::Output, .records = kOut,
   .rawMin = 1, .rawMax = 250, .display = Plain(" ms"), .caption = {"Release", "释放时间"},
   .changeBits = change::kDynamics, .carrier = Carrier::Limiter, .draggable = true, .report = InZ(),
   .page = DiffPage::Dynamics, .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[3])},
  {.id = ParamId::OutLimGain, .name = "out.limiter.gain", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = 200, .display = Plain(" dB", 0.1, 1), .caption = {"Gain", "增益"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Limiter, .draggable = true, .report = InZ(), .page = DiffPage::Dynamics,
   .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[4])},
  {.id = ParamId::OutLimRatio, .name = "out.limiter.ratio", .scope = ParamScope::Output, .records = kOut,
   .rawMin = 10, .rawMax = 100, .display = Ratio(), .caption = {"Ratio", "压缩比"}, .changeBits = change::kDynamics,
   .carrier = Carrier::Limiter, .draggable = true, .report = InZ(), .page = DiffPage::Dynamics,
   .block = DspBlock::Limiter, .linkSwitch = kSwitchLimit, OUT(limiter[5])},
  {.id = ParamId::OutFlag, .name = "out.flag", .scope = ParamScope::Output, .records = kOut, .rawMin = 0,
   .rawMax = 255, .display = Plain(), .caption = {"FLAG", "标志"}, .changeBits = change::kOutputSettings,
   .carrier = Carrier::None, .draggable = false, .report = NotReported(), .page = DiffPage::Outputs, OUT(outFlag)},
  {.id = ParamId::OutName, .name = "out.name", .scope = ParamScope::Output, .records = kOut, .rawMin = 0, .rawMax = 0,
   .display = TextRule(), .caption = {"NAME", "名称"}, .changeBits = change::kNames, .carrier = Carrier::Name,
   .draggable = false, .report = InY(), .page = DiffPage::Channel, .get = NoGet, .set = NoSet},

  {.id = ParamId::AutoMode, .name = "automix.mode", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kAutoMan), .caption = {"AUTO/MAN", "自动/手动"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kAutoMan])},
  {.id = ParamId::AutoMaxOpen, .name = "automix.maxopen", .scope = ParamScope::Device, .records = 1, .rawMin = 1,
   .rawMax = 8, .display = Plain(), .caption = {"MAX OPEN CH", "最大开启通道"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kMaxOpen])},
  {.id = ParamId::AutoLastHold, .name = "automix.lasthold", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"LAST HOLD", "最后保持"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kLastHold])},
  {.id = ParamId::AutoHoldTime, .name = "automix.holdtime", .scope = ParamScope::Device, .records = 1, .rawMin = 1,
   .rawMax = 100, .display = Plain(" ms", 50), .caption = {"HOLD TIME", "保持时间"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kHoldTime])},
  {.id = ParamId::AutoAttn, .name = "automix.attn", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 60, .display = Db(-60, " dB"), .caption = {"CLOSED CH ATTN", "关闭通道衰减"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kClosedAttn])},
  {.id = ParamId::AutoNom, .name = "automix.nom", .scope = ParamScope::Device, .records = 1, .rawMin = 20,
   .rawMax = 30, .display = Db(-30, " dB"), .caption = {"NOM", "NOM"}, .changeBits = change::kAutomix,
   .carrier = Carrier::AutomixAll, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(automix[kNom])},
  {.id = ParamId::AutoSync, .name = "automix.sync", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"SYNC CH THRESHOLD", "同步阀值"},
   .changeBits = change::kAutomix, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Automix, ORVX_ACCESS(sync)},
  {.id = ParamId::DetZeroCross, .name = "detector.zerocross", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 100, .display = Plain(), .caption = {"ZERO CROSSING", "过零率"}, .changeBits = change::kAutomix,
   .carrier = Carrier::Detector, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(detector[0])},
  {.id = ParamId::DetEnergy, .name = "detector.energy", .scope = ParamScope::Device, .records = 1, .rawMin = 1,
   .rawMax = 200, .display = Plain(), .caption = {"ENERGY", "能量"}, .changeBits = change::kAutomix,
   .carrier = Carrier::Detector, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(detector[1])},
  {.id = ParamId::DetCount, .name = "detector.count", .scope = ParamScope::Device, .records = 1, .rawMin = 1,
   .rawMax = 100, .display = Plain(), .caption = {"COMPARE COUNT", "比较计数"}, .changeBits = change::kAutomix,
   .carrier = Carrier::Detector, .draggable = false, .report = InZ(), .page = DiffPage::Automix,
   ORVX_ACCESS(detector[2])},
  {.id = ParamId::DetCompensation, .name = "detector.compensation", .scope = ParamScope::Device, .records = 1,
   .rawMin = 0, .rawMax = 40, .display = Db(0, " dB"), .caption = {"THRESHOLD COMP", "阀值补偿"},
   .changeBits = change::kAutomix, .carrier = Carrier::Detector, .draggable = false, .report = InZ(),
   .page = DiffPage::Automix, ORVX_ACCESS(detector[3])},

  // Delay and reverb parameters live in the effect-return records. No command is known to carry
  // them: "%M" and "%N" carry the automatic mixer's values, so they stay in the state and scenes.
  {.id = ParamId::DelayTime1, .name = "delay.time1", .scope = ParamScope::Device, .records = 1, .rawMin = 10,
   .rawMax = 1000, .display = Plain(" ms"), .caption = {"Pre delay1", "预延时1"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kDelayRecord].delayParams[0])},
  {.id = ParamId::DelayTime2, .name = "delay.time2", .scope = ParamScope::Device, .records = 1, .rawMin = 10,
   .rawMax = 1000, .display = Plain(" ms"), .caption = {"Pre delay2", "预延时2"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kDelayRecord].delayParams[1])},
  {.id = ParamId::DelayFeedback, .name = "delay.feedback", .scope = ParamScope::Device, .records = 1, .rawMin = 0,
   .rawMax = 100, .display = Plain("%"), .caption = {"Feedback", "反馈"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kDelayRecord].delayParams[2])},
  {.id = ParamId::DelayLpf, .name = "delay.lpf", .scope = ParamScope::Device, .records = 1, .rawMin = 20,
   .rawMax = 20000, .display = Plain("Hz"), .caption = {"LPF", "低通"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kDelayRecord].delayParams[3])},
  {.id = ParamId::ReverbP1, .name = "reverb.delay1", .scope = ParamScope::Device, .records = 1, .rawMin = 30,
   .rawMax = 100, .display = Plain(), .caption = {"Delay1", "延时1"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[0])},
  {.id = ParamId::ReverbP2, .name = "reverb.delay2", .scope = ParamScope::Device, .records = 1, .rawMin = 30,
   .rawMax = 100, .display = Plain(), .caption = {"Delay2", "延时2"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[1])},
  {.id = ParamId::ReverbP3, .name = "reverb.delay3", .scope = ParamScope::Device, .records = 1, .rawMin = 30,
   .rawMax = 100, .display = Plain(), .caption = {"Delay3", "延时3"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[2])},
  {.id = ParamId::ReverbP4, .name = "reverb.delay4", .scope = ParamScope::Device, .records = 1, .rawMin = 30,
   .rawMax = 100, .display = Plain(), .caption = {"Delay4", "延时4"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[3])},
  {.id = ParamId::ReverbTime, .name = "reverb.time", .scope = ParamScope::Device, .records = 1, .rawMin = 1,
   .rawMax = 100, .display = Plain("s", 0.1, 1), .caption = {"Rev time", "混响时间"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[4])},
  {.id = ParamId::ReverbLpf, .name = "reverb.lpf", .scope = ParamScope::Device, .records = 1, .rawMin = 20,
   .rawMax = 20000, .display = Plain("Hz"), .caption = {"LPF", "低通"}, .changeBits = change::kEffects,
   .carrier = Carrier::None, .draggable = true, .report = NotReported(), .page = DiffPage::Effects,
   ORVX_ACCESS(in[kReverbRecord].reverbParams[5])},

  {.id = ParamId::MuteGroupIn, .name = "mutegroup.in", .scope = ParamScope::MuteGroup, .records = kGroups,
   .indices = kInputRecords, .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"IN%d", "输入%d"},
   .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Groups, .indexWord = "CH", ORVX_ACCESS(muteGroups[r].inputs[i])},
  {.id = ParamId::MuteGroupOut, .name = "mutegroup.out", .scope = ParamScope::MuteGroup, .records = kGroups,
   .indices = kOutputRecords, .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"OUT%d", "输出%d"},
   .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Groups, .indexWord = "OUT", ORVX_ACCESS(muteGroups[r].outputs[i])},
  {.id = ParamId::ControlGroupIn, .name = "controlgroup.in", .scope = ParamScope::ControlGroup, .records = kGroups,
   .indices = kInputRecords, .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"IN%d", "输入%d"},
   .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Groups, .indexWord = "CH", ORVX_ACCESS(controlGroups[r].inputs[i])},
  {.id = ParamId::ControlGroupOut, .name = "controlgroup.out", .scope = ParamScope::ControlGroup, .records = kGroups,
   .indices = kOutputRecords, .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"OUT%d", "输出%d"},
   .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Groups, .indexWord = "OUT", ORVX_ACCESS(controlGroups[r].outputs[i])},
  {.id = ParamId::ControlGroupSwitch, .name = "controlgroup.switch", .scope = ParamScope::ControlGroup,
   .records = kGroups, .indices = 14, .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn),
   .caption = {"SWITCH%d", "开关%d"}, .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false,
   .report = NotReported(), .page = DiffPage::Groups, .indexWord = "SWITCH",
   ORVX_ACCESS(controlGroups[r].switches[i])},
  {.id = ParamId::ControlGroupCount, .name = "controlgroup.count", .scope = ParamScope::ControlGroup,
   .records = kGroups, .rawMin = 0, .rawMax = kInputRecords + kOutputRecords, .display = Plain(),
   .caption = {"MEMBERS", "成员数"}, .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false,
   .report = NotReported(), .page = DiffPage::Groups, ORVX_ACCESS(controlGroups[r].memberCount)},
  {.id = ParamId::ControlGroupName, .name = "controlgroup.name", .scope = ParamScope::ControlGroup,
   .records = kGroups, .rawMin = 0, .rawMax = 0, .display = TextRule(), .caption = {"CONTROL GROUP NAME", "控制分组名称"},
   .changeBits = change::kGroups, .carrier = Carrier::None, .draggable = false, .report = NotReported(),
   .page = DiffPage::Groups, .get = NoGet, .set = NoSet},
  {.id = ParamId::ControlGroupOn, .name = "controlgroup.on", .scope = ParamScope::ControlGroup, .records = kGroups,
   .rawMin = 0, .rawMax = 1, .display = Toggle(L::kOffOn), .caption = {"LINK", "联动"}, .changeBits = change::kGroups,
   .carrier = Carrier::None, .draggable = false, .report = NotReported(), .page = DiffPage::Groups,
   ORVX_ACCESS(controlGroupOn[r])},

  {.id = ParamId::UnitSlot, .name = "unit.slot", .scope = ParamScope::Unit, .records = kUnits,
   .indices = kUnitSlotBytes, .rawMin = 0, .rawMax = 20, .display = List(captions::kSlotEntryCaptions),
   .caption = {"SLOT%d", "槽%d"}, .changeBits = change::kUnits, .carrier = Carrier::UnitSlots, .draggable = false,
   .report = InY(), .page = DiffPage::Units, .indexWord = "SLOT",
   .get = [](const CDeviceState& s, int r, int i) -> std::int32_t { return s.unitSlots[r][i]; },
   .set = [](CDeviceState& s, int r, int i, std::int32_t v) { s.unitSlots[r][i] = static_cast<std::uint8_t>(v); }},
};
// clang-format on

#undef IN
#undef OUT
#undef ORVX_ACCESS

// Checks only the count, so adding a ParamId without a row, or a row without an id, stops the
// build. Param indexes kTable by the id's numeric value, so each row must also sit at its own id's
// position, in ParamId order. This assert cannot see the order, and a row moved out of place would
// make Param return a neighbouring row's facts.
static_assert(std::size(kTable) == static_cast<std::size_t>(ParamId::Count), "one entry per ParamId");

}  // namespace

// Returns every row in table order, which is ParamId order, and its size equals ParamId::Count.
// The span views a namespace-scope array, so the span and pointers into it stay valid for the
// program's run.
std::span<const ParamDef> AllParams() { return kTable; }

// Constant-time lookup by the id's numeric value, with no range check. The id must name a real
// parameter below ParamId::Count, since Count itself would index one past the last row. ReportOf
// calls it only after IsValidAddr, while AfterWire calls it on the address as given.
const ParamDef& Param(ParamId id) { return kTable[static_cast<std::size_t>(id)]; }

// Linear search by a row's exact name. The name picks a row, not an address: "in.peq.gain" finds
// the row with kPeqBands indices, and the caller chooses record and band separately. An empty or
// unknown name matches nothing and gives nullptr. The shown names are all distinct, so at most one
// row can match.
const ParamDef* FindParam(std::string_view name) {
  // The returned pointer points into kTable, so it stays valid for the program's run and equals
  // &Param(d.id) for the same row.
  for (const ParamDef& d : kTable) {
    // Because name is a std::string_view, this compares characters, not pointers, and is
    // case-sensitive; the first equal row is returned.
    if (name == d.name) return &d;
  }
  // No row has this name, so callers check the result before dereferencing it.
  return nullptr;
}

}  // namespace orvx
