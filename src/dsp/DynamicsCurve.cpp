#include "dsp/DynamicsCurve.h"

#include <algorithm>

namespace orvx::dyn {

double TransferOutput(double inputDb, double thresholdDb, double ratio) {
  if (inputDb <= thresholdDb || ratio <= 0) return inputDb;
  return thresholdDb + (inputDb - thresholdDb) / ratio;
}

double StaticOutput(double x, double t, double r, double g) {
  if (t + g > 0) return x <= t ? x + g : 0;
  const double k = t * (1 - 1 / r) + g;
  if (k < -60) return 0;
  if (x <= t) return x + g;
  const double fullScaleAt = k <= 0 ? 0 : -k * r;
  return x > fullScaleAt ? 0 : k + x / r;
}

DynamicsMeters MetersOf(int level, double thresholdDb, double ratio, double gainDb) {
  const int l = std::clamp(level, 0, 60);
  const double x = l - 60.0;
  // What the curve takes off below the level plus the make-up gain: none while under the threshold.
  const double reduction = x + gainDb - StaticOutput(x, thresholdDb, ratio, gainDb);
  return {double(l), std::clamp(reduction, 0.0, 60.0)};
}

}  // namespace orvx::dyn
