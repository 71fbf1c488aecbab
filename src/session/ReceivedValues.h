#pragma once
/// Values from the network pass the parameter table's range before anything shows or sends them:
/// a damaged or foreign report must not put a level of 255 on a fader or a slot entry no list
/// holds into the next "%X".

#include "core/DeviceState.h"

namespace orvx {

/// Brings every numeric value of `state` into its parameter's range (per record where the range
/// differs by record) through FitRaw: a slot entry no list holds becomes NULL and a band shape the
/// band does not offer becomes peaking. The reported unit count is held to 0..kUnits. Returns how
/// many values had to move.
int ClampToTable(CDeviceState& state);

}  // namespace orvx
