/*
 * Builds the outgoing command frames from a CDeviceState, one function per letter. Each starts
 * with DeviceCommand, which writes the letter and kDeviceNumber, then appends the channel and its
 * values as fields or as runs; a run is closed by EndRun before Finish. A channel, output, band or
 * unit outside its range gives an empty string instead of a frame. The "V" frame also draws the
 * short name into a fixed glyph area through the injected renderer and sends each byte with its
 * bits reversed.
 */
#include "link/Commands.h"

#include "core/TextCodec.h"
#include "link/FrameBuilder.h"
#include "link/WireRules.h"

namespace orvx {
namespace {

constexpr int kAutomixChannels = kAutomixInputs;
constexpr int kOInputChannels = kInputRecords;  // "%O" addresses every input record, 1..18
constexpr int kUnitSlotsUnknown = 0xFF;         // a slot of 0 travels as FF

bool InRange(int v, int first, int last) { return v >= first && v <= last; }

/// Wire gains travel halved, rounding down.

const InputChannel* Input(const CDeviceState& s, int channel, int lastChannel) {
  // Channels are 1-based: channel 1 reads in[0]. `lastChannel` lets each frame choose how many
  // inputs it addresses, so channel 0 or lastChannel + 1 gives null.
  return InRange(channel, 1, lastChannel) ? &s.in[channel - 1] : nullptr;
}

const OutputChannel* Output(const CDeviceState& s, int output) {
  return InRange(output, 1, kOutputRecords) ? &s.out[output - 1] : nullptr;
}

/// Name field of a wire channel 1..12 (inputs) or 13..20 (outputs).
const Name* ShortNameOf(const CDeviceState& s, int channel) {
  if (InRange(channel, 1, kWireInputs)) return &s.in[channel - 1].shortName;
  // Output wire channels start at kFirstOutputChannel, which maps to out[0]; any channel between
  // the two ranges or past them gives null.
  if (InRange(channel, kFirstOutputChannel, kFirstOutputChannel + kOutputRecords - 1)) {
    return &s.out[channel - kFirstOutputChannel].shortName;
  }
  return nullptr;
}

/// Dynamics blocks travel as elements 0, 5, 1, 2, 3, 4.
std::string DynamicsFrame(char letter, int number, const std::int32_t (&block)[6]) {
  // ReportParser's ReadBlockTail reads a received block in this same order, so block {a,b,c,d,e,f}
  // goes out as a,f,b,c,d,e.
  return DeviceCommand(letter)
      .Field(number)
      .Field(block[0])
      .Field(block[5])
      .Field(block[1])
      .Field(block[2])
      .Field(block[3])
      .Field(block[4])
      .Finish();
}

/// Low- and high-pass frames share their shape: on, kind, frequency (4 digits), slope, 01.
std::string FilterFrame(char letter, int channel, std::int32_t on, std::int32_t kind, std::int32_t freq,
                        std::int32_t slope) {
  return DeviceCommand(letter).Field(channel).Field(on).Field(kind).Field(freq, 4).Field(slope).Field(1).Finish();
}

}  // namespace

// The builder is returned by value so callers can chain fields onto it.
CFrameBuilder DeviceCommand(char letter) {
  CFrameBuilder b(letter);
  b.Field(kDeviceNumber);
  return b;
}

std::string FrameA(const CDeviceState& s, int channel) {
  // Channels from kFirstValuelessChannel up to kMaxWireChannel still get a frame, but it carries
  // only the channel number and no mute or level.
  if (!InRange(channel, 1, kMaxWireChannel)) return {};
  CFrameBuilder b = DeviceCommand('A');
  b.Field(channel);
  if (InRange(channel, 1, kWireInputs)) {
    b.Field(s.in[channel - 1].mute).Field(s.in[channel - 1].level);
  } else if (channel < kFirstValuelessChannel) {
    const OutputChannel& o = s.out[channel - kFirstOutputChannel];
    b.Field(o.mute).Field(o.level);
  }
  return b.Finish();
}

std::string FrameB(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kWireInputs);
  if (!in) return {};
  CFrameBuilder b = DeviceCommand('B');
  b.Field(channel);
  // Each routing flag goes out as a one-digit element of a single run.
  for (std::int32_t flag : in->route) b.RunValue(flag, 1);
  return b.EndRun().Finish();
}

std::string FrameC(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kFilterInputs);
  return in ? DynamicsFrame('C', channel, in->comp) : std::string{};
}

std::string FrameD(const CDeviceState& s, int output) {
  const OutputChannel* o = Output(s, output);
  return o ? DynamicsFrame('D', output, o->limiter) : std::string{};
}

std::string FrameE(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kFilterInputs);
  return in ? FilterFrame('E', channel, in->lpfOn, in->lpfKind, in->lpfFreq, in->lpfSlope) : std::string{};
}

std::string FrameF(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kFilterInputs);
  return in ? FilterFrame('F', channel, in->hpfOn, in->hpfKind, in->hpfFreq, in->hpfSlope) : std::string{};
}

std::string FrameG(const CDeviceState& s, int channel, int band) {
  const InputChannel* in = Input(s, channel, kFilterInputs);
  if (!in || !InRange(band, 1, kPeqBands)) return {};
  const PeqBand& p = in->peq[band - 1];
  // Types travel one higher: type 0 is sent as 1, and the parser subtracts 1 again. The gain
  // passes through EqGainToWire.
  return DeviceCommand('G')
      .Field(channel)
      .Field(in->peqOn)
      .Field(band)
      .Field(p.type + 1)
      .Field(p.freq, 4)
      .Field(EqGainToWire(p.gain))
      .Field(p.q)
      .Finish();
}

std::string FrameH(const CDeviceState& s, int output) {
  const OutputChannel* o = Output(s, output);
  if (!o) return {};
  CFrameBuilder b = DeviceCommand('H');
  b.Field(output).Field(o->geqOn);
  // The graphic EQ gains follow the on flag as one run of converted values.
  for (const GeqBand& band : o->geq) b.RunValue(EqGainToWire(band.gain));
  return b.EndRun().Finish();
}

std::string FrameI(const CDeviceState& s, int output) {
  const OutputChannel* o = Output(s, output);
  return o ? DeviceCommand('I').Field(output).Field(o->lineLevel).Finish() : std::string{};
}

std::string FrameJ(const CDeviceState& s, int output) {
  const OutputChannel* o = Output(s, output);
  // A constant 1 sits between the output number and its setting.
  return o ? DeviceCommand('J').Field(output).Field(1).Field(o->outSettingJ).Finish() : std::string{};
}

std::string FrameK(const CDeviceState& s, int output) {
  const OutputChannel* o = Output(s, output);
  return o ? DeviceCommand('K').Field(output).Field(o->outSettingK).Finish() : std::string{};
}

std::string FrameL(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kAutomixChannels);
  return in ? DeviceCommand('L').Field(channel).Field(in->threshold).Field(in->priority).Finish() : std::string{};
}

std::string FrameM(const CDeviceState& s) {
  CFrameBuilder b = DeviceCommand('M');
  // "M" and "N" carry no channel number, only every element of their array in order.
  for (std::int32_t v : s.automix) b.Field(v);
  return b.Finish();
}

std::string FrameN(const CDeviceState& s) {
  CFrameBuilder b = DeviceCommand('N');
  for (std::int32_t v : s.detector) b.Field(v);
  return b.Finish();
}

std::string FrameO(const CDeviceState& s, int channel) {
  const InputChannel* in = Input(s, channel, kOInputChannels);
  if (!in) return {};
  // Phantom power exists on inputs 1..8 only; every "%O" carries all eight, whatever its channel.
  std::int32_t mask = 0;
  // Bit i stands for input i + 1: phantom on inputs 1 and 3 gives mask 5.
  for (int i = 0; i < kAutomixInputs; ++i) {
    if (s.in[i].phantom != 0) mask |= 1 << i;
  }
  return DeviceCommand('O').Field(channel).Field(in->source).Field(mask).Field(in->preampGain).Finish();
}

// true sends 1 and false sends 0.
std::string FrameQ(bool start) { return DeviceCommand('Q').Field(start ? 1 : 0).Finish(); }

std::string FrameV(const CDeviceState& s, int channel, IGlyphRenderer& renderer) {
  const Name* name = ShortNameOf(s, channel);
  if (!name) return {};
  const std::string gbk = NameBytes(*name);
  // The stored GBK bytes are turned into UTF-16. The first kNameUnits units go out as four-digit
  // values, padded with 0 when the name is shorter; any units past that are dropped.
  const std::u16string units = GbkToUtf16(gbk);
  CFrameBuilder b = DeviceCommand('V');
  b.Field(channel);
  for (std::size_t i = 0; i < kNameUnits; ++i) b.RunValue(i < units.size() ? units[i] : 0, 4);
  b.EndRun();
  // Each glyph byte is sent bit-reversed: 0x01 travels as 0x80.
  for (std::uint8_t byte : RenderNameGlyphs(gbk, renderer)) b.RunValue(ReverseBits(byte));
  return b.EndRun().Finish();
}

std::string FrameW(int unit) {
  return InRange(unit, 1, kUnits) ? DeviceCommand('W').Field(unit).Finish() : std::string{};
}

std::string FrameX(const CDeviceState& s, int unit) {
  if (!InRange(unit, 1, kUnits)) return {};
  CFrameBuilder b = DeviceCommand('X');
  b.Field(unit);
  // A slot of 0 is sent as kUnitSlotsUnknown; the "Y" report decoder maps FF back to 0.
  for (std::uint8_t slot : s.unitSlots[unit - 1]) b.RunValue(slot == 0 ? kUnitSlotsUnknown : slot);
  return b.EndRun().Finish();
}

// "Z" carries nothing after the device number; "R" sends a single 0.
std::string FrameZ() { return DeviceCommand('Z').Finish(); }

std::string FrameR() { return DeviceCommand('R').Field(0).Finish(); }

std::vector<std::uint8_t> RenderNameGlyphs(std::string_view gbkName, IGlyphRenderer& renderer) {
  std::vector<std::uint8_t> area;
  area.reserve(kGlyphAreaBytes);
  // Each UTF-16 unit is turned back into GBK on its own so that it is drawn as one glyph. A unit
  // with no GBK form gives an empty string and is skipped.
  for (char16_t unit : GbkToUtf16(gbkName)) {
    // The check runs before each glyph, so the last glyph can overshoot the area; the resize below
    // trims it.
    if (area.size() >= static_cast<std::size_t>(kGlyphAreaBytes)) break;
    const std::string ch = Utf16ToGbk(std::u16string_view(&unit, 1));
    if (ch.empty()) continue;
    const std::vector<std::uint8_t> bits = renderer.RenderGlyph(ch);
    area.insert(area.end(), bits.begin(), bits.end());
  }
  // Glyphs past the area are cut; a short name leaves the rest blank.
  area.resize(kGlyphAreaBytes, 0);
  return area;
}

std::uint8_t ReverseBits(std::uint8_t b) {
  // Swaps the nibbles, then the bit pairs, then neighbouring bits. For 0x06: the nibble swap gives
  // 0x60, the pair swap 0x90, and the bit swap 0x60, which is 00000110 reversed.
  b = static_cast<std::uint8_t>((b & 0xF0u) >> 4 | (b & 0x0Fu) << 4);
  b = static_cast<std::uint8_t>((b & 0xCCu) >> 2 | (b & 0x33u) << 2);
  b = static_cast<std::uint8_t>((b & 0xAAu) >> 1 | (b & 0x55u) << 1);
  return b;
}

}  // namespace orvx
