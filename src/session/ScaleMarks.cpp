#include "session/ScaleMarks.h"

#include <algorithm>
#include <cmath>

namespace orvx {

namespace {

/// 0 dB first, then the ends of the range, every 20 dB, every 10 dB; 4: not a mark.
int Rank(double shown, bool end) {
  if (shown == 0) return 0;
  if (end) return 1;
  if (std::fmod(shown, 20) == 0) return 2;
  return std::fmod(shown, 10) == 0 ? 3 : 4;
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
    if (!shown || *shown != std::floor(*shown)) continue;
    const int rank = Rank(*shown, raw == d.rawMin || raw == d.rawMax);
    if (rank < 4) found.push_back({rank, raw, static_cast<int>(*shown)});
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  std::vector<RawScaleMark> marks;
  for (const Candidate& c : found) marks.push_back({c.raw, (c.shown > 0 ? "+" : "") + std::to_string(c.shown)});
  return marks;
}

}  // namespace orvx
