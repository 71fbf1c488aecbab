/*
 * Gives each preset kind its table and data column, looked up by the kind's enum value.
 */
#include "dsp/PresetKind.h"

namespace orvx {

const PresetTable& TableOf(PresetKind kind) {
  static constexpr PresetTable kTables[] = {
      {"DELAY", "DELAYDTA"},  {"REV", "REVDATA"}, {"Compressor", "CompressorDATA"},
      {"NOISE", "NOISEDATA"}, {"PEQ", "PEQDATA"}, {"LIMIT", "LIMITDATA"},
      {"GEQ", "GEQDATA"},
  };
  // Entries must follow the enum's order; this check catches only a wrong count, not a reordering.
  static_assert(std::size(kTables) == kPresetKinds.size());
  return kTables[static_cast<std::size_t>(kind)];
}

}  // namespace orvx
