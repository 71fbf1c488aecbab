#pragma once
/// How values travel, where the frame builders, the report decoder and the parameter table must
/// agree. The simulator keeps a model of its own on purpose (sim/CommandDecoder.cpp,
/// sim/ReportBuilder.cpp): it stands for the processor, so a fault here shows against it.

#include <cstdint>

namespace orvx {

/// Parametric and graphic EQ gains travel halved: a raw value moves on the wire in steps of two.
inline constexpr std::int32_t kEqGainWireStep = 2;
/// The field an EQ gain travels as (rounded toward the lower step).
constexpr std::int32_t EqGainToWire(std::int32_t gain) { return gain >= 0 ? gain / 2 : -((1 - gain) / 2); }
/// The raw gain a reported field stands for.
constexpr std::int32_t EqGainFromWire(std::int32_t field) { return field * kEqGainWireStep; }

/// Bands 1..4 of the parametric EQ travel in the full report; band 5 only in its own "%G".
inline constexpr int kPeqBandsReported = 4;

}  // namespace orvx
