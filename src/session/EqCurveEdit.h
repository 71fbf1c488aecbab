#pragma once
/// The parametric EQ's curve as the operator drags it: seven points (bands 1..4, the high-pass and
/// the low-pass corner, band 5) and the values a dragged point writes.

#include <array>
#include <optional>
#include <vector>

#include "core/DeviceState.h"
#include "dsp/EqResponse.h"
#include "session/ChangePath.h"

namespace orvx {

constexpr int kCurvePoints = 7;
constexpr int kHighPassPoint = 4;
constexpr int kLowPassPoint = 5;
constexpr int kBandFivePoint = 6;

/// The band a point moves (-1 for the corners).
constexpr int BandOfPoint(int point) {
  return point >= 0 && point < kHighPassPoint ? point : point == kBandFivePoint ? kPeqBands - 1 : -1;
}

struct CurvePoint {
  double freq = 1000;  ///< Hz, where the point is drawn
  double gainDb = 0;
  bool shown = false;  ///< the pass filters' corners only where the filters are sent (and drawn)
};

/// Where the points stand: a peaking band at the grid frequency it is drawn at, a shelf at its own
/// frequency, a corner on the summed curve.
std::array<CurvePoint, kCurvePoints> CurvePoints(const InputChannel& channel, int record, const eq::Response& summed);

/// The values a point dragged to (freqHz, gainDb) writes: a band its frequency and gain, a corner
/// its frequency. The frequency is rounded and held in 20..20000 Hz, the gain rounded to tenths of
/// a dB and held in -15..+15 dB (then on the step the wire carries). Without a frequency (the hand
/// went straight up or down) a band writes its gain only and a corner nothing: the frequency the
/// point is drawn at (a grid point) is not the band's own.
std::vector<ParamWrite> CurvePointWrites(int record, int point, std::optional<double> freqHz, double gainDb);

/// The gain a graphic EQ band dragged to `gainDb` writes: tenths of a dB held in -15..+15 dB, on
/// the step the wire carries.
ParamWrite GeqBandWrite(int record, int band, double gainDb);

}  // namespace orvx
