/*
 * Places the seven drag points of an input channel's parametric EQ curve and turns a drag back
 * into parameter writes. CurvePoints reads each band's stored frequency and raw gain and puts the
 * two pass-filter corners on the summed response. CurvePointWrites and GeqBandWrite go the other
 * way: they hold frequency and gain in range and convert dB to raw tenths through EqGain.
 */
#include "session/EqCurveEdit.h"

#include <algorithm>
#include <cmath>

namespace orvx {
namespace {

constexpr double kMinFreq = 20;
constexpr double kMaxFreq = 20000;

}  // namespace

std::array<CurvePoint, kCurvePoints> CurvePoints(const InputChannel& channel, int record, const eq::Response& summed) {
  std::array<CurvePoint, kCurvePoints> points{};
  const auto& grid = eq::Grid();
  for (int point = 0; point < kCurvePoints; ++point) {
    const int b = BandOfPoint(point);
    if (b < 0) continue;
    const PeqBand& band = channel.peq[b];
    CurvePoint& p = points[static_cast<std::size_t>(point)];
    // A band of type 0 stands on the grid frequency nearest its own; any other type stands at its
    // own frequency.
    p.freq = band.type == 0 ? grid[static_cast<std::size_t>(eq::NearestGridIndex(band.freq))] : band.freq;
    // Raw gain is tenths of a dB with 150 at 0 dB: raw 180 gives +3.0 dB, raw 120 gives -3.0 dB.
    p.gainDb = (band.gain - 150) * 0.1;
    p.shown = true;
  }
  const bool filtersDrawn = eq::FiltersApplied(record);
  for (const auto& [point, freq] :
       {std::pair{kHighPassPoint, channel.hpfFreq}, std::pair{kLowPassPoint, channel.lpfFreq}}) {
    CurvePoint& p = points[static_cast<std::size_t>(point)];
    // A corner at 10 Hz is drawn at 20 Hz. Its gain is the summed curve at the nearest grid point,
    // so the corner sits on the drawn line.
    p.freq = std::clamp<double>(freq, kMinFreq, kMaxFreq);
    p.gainDb = summed[static_cast<std::size_t>(eq::NearestGridIndex(p.freq))];
    p.shown = filtersDrawn;
  }
  return points;
}

namespace {

/// Tenths of a dB above -15 dB: the raw gain of an EQ (150 = 0 dB), on the step that travels.
ParamValue EqGain(const ParamAddr& gain, double gainDb) {
  // A non-finite gain becomes 0 dB. For -2.34 dB, lround(-23.4) is -23, which gives raw 127 before
  // ClampParam puts it on the parameter's range and step.
  const double db = std::isfinite(gainDb) ? std::clamp(gainDb, -15.0, 15.0) : 0.0;
  return ClampParam(gain, {static_cast<std::int32_t>(std::lround(db * 10)) + 150, {}});
}

}  // namespace

ParamWrite GeqBandWrite(int record, int band, double gainDb) {
  const ParamAddr gain{ParamId::OutGeqGain, record, band};
  return {gain, EqGain(gain, gainDb)};
}

std::vector<ParamWrite> CurvePointWrites(int record, int point, std::optional<double> freqHz, double gainDb) {
  // A non-finite input or a point outside 0..6 produces no writes at all.
  if ((freqHz && !std::isfinite(*freqHz)) || !std::isfinite(gainDb) || point < 0 || point >= kCurvePoints) return {};
  std::vector<ParamWrite> writes;
  if (freqHz) {
    const auto hz = static_cast<std::int32_t>(std::lround(std::clamp(*freqHz, kMinFreq, kMaxFreq)));
    // A corner writes only its frequency, at index 0 of its record; it never gets a gain write.
    if (point == kHighPassPoint) return {{{ParamId::InHpfFreq, record, 0}, {hz, {}}}};
    if (point == kLowPassPoint) return {{{ParamId::InLpfFreq, record, 0}, {hz, {}}}};
    writes.push_back({{ParamId::InPeqFreq, record, BandOfPoint(point)}, {hz, {}}});
  }
  const int band = BandOfPoint(point);
  // Reached by a corner dragged without a frequency.
  if (band < 0) return {};  // a corner has no gain of its own
  const ParamAddr gain{ParamId::InPeqGain, record, band};
  writes.push_back({gain, EqGain(gain, gainDb)});
  return writes;
}

}  // namespace orvx
