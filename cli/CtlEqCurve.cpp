/*
 * Prints an input's summed EQ response. eq::ChannelResponse gives one gain for each point of
 * eq::Grid, indexed alike. The text form pairs them line by line, "HZ DB" with two decimals. The
 * JSON form keeps the values unrounded and adds the list of entries the curve is summed from.
 * record is 0-based, indexes s.in directly, and is shown plus one.
 */
#include "CtlEqCurve.h"

#include "CtlJson.h"
#include "core/NumberText.h"
#include "dsp/EqResponse.h"

#include <charconv>

namespace orvx {

namespace {

/// What the curve is the sum of: each band, then the pass filters where the input has them.
CtlJson EntriesOf(const CDeviceState& s, int record) {
  CtlJson entries = CtlJson::array();
  // Bands are numbered from 1 in the order ChannelEntries lists them.
  int band = 0;
  for (const eq::CurveEntry& e : eq::ChannelEntries(s.in[record], record)) {
    if (e.kind == eq::EntryKind::Band) {
      // The type's value picks the word: 0 is peaking, 1 low-shelf, 2 high-shelf.
      static constexpr const char* kTypes[] = {"peaking", "low-shelf", "high-shelf"};
      entries.push_back({{"kind", "band"},
                         {"band", ++band},
                         {"type", kTypes[static_cast<int>(e.type)]},
                         {"hz", e.freq},
                         {"db", e.gainDb},
                         {"q", e.q}});
    } else {
      // Any entry that is not a band is printed as high-pass or low-pass. Its slope is -12 - 6 ×
      // slopeIndex, so slopeIndex 2 gives -24 dB per octave.
      entries.push_back({{"kind", e.kind == eq::EntryKind::HighPass ? "high-pass" : "low-pass"},
                         {"hz", e.freq},
                         {"db-per-octave", -12 - 6 * e.slopeIndex},
                         {"on", e.enabled}});
    }
  }
  return entries;
}

}  // namespace

std::string FormatEqCurve(const CDeviceState& s, int record, bool json) {
  const eq::Response curve = eq::ChannelResponse(s.in[record], record);
  const auto& grid = eq::Grid();
  if (json) {
    CtlJson points = CtlJson::array();
    for (std::size_t i = 0; i < grid.size(); ++i) points.push_back({{"hz", grid[i]}, {"db", curve[i]}});
    return JsonLine({{"record", record + 1}, {"entries", EntriesOf(s, record)}, {"points", points}});
  }
  std::string out;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    char hz[32];
    // to_chars without a format gives the shortest text that reads back to the same double.
    const auto end = std::to_chars(hz, hz + sizeof hz, grid[i]).ptr;  // as the grid lists it: "19.71", "1000"
    out += std::string(hz, end) + " " + FormatFixed(curve[i], 2) + "\n";
  }
  return out;
}

}  // namespace orvx
