#include "session/ScaleMarks.h"

#include <algorithm>
#include <cmath>

namespace orvx {

namespace {

/// 0 dB first, then the ends of the range, every 20 dB, every 10 dB; 4: not a mark.
int Rank(int shown, bool end) {
  if (shown == 0) return 0;
  if (end) return 1;
  if (shown % 20 == 0) return 2;
  return shown % 10 == 0 ? 3 : 4;
}

}  // namespace

std::vector<RawScaleMark> DbScaleMarks(ParamId id) {
  const ParamDef& d = Param(id);
  struct Candidate {
    int rank;
    std::int32_t raw;
    int shown;
  };
  std::vector<Candidate> found;
  for (std::int32_t raw = d.rawMin; raw <= d.rawMax; ++raw) {
    const std::optional<double> shown = ShownNumber(id, raw);
    if (!shown || std::abs(*shown - std::round(*shown)) > 1e-6) continue;  // (raw - 150) x 0.1 is not exact
    const int whole = static_cast<int>(std::lround(*shown));
    const int rank = Rank(whole, raw == d.rawMin || raw == d.rawMax);
    if (rank < 4) found.push_back({rank, raw, whole});
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  std::vector<RawScaleMark> marks;
  for (const Candidate& c : found) marks.push_back({c.raw, (c.shown > 0 ? "+" : "") + std::to_string(c.shown)});
  return marks;
}

}  // namespace orvx
