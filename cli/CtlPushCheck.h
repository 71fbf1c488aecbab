#pragma once
/// After a push (a scene, a preset), the processor is read again and every value a report carries
/// is compared with what was pushed: a value the processor did not take is an error, never a success.

#include <string>

#include "CtlClient.h"

namespace orvx {

/// Reads the processor afresh (a few tries, the read itself may be lost) and names what differs
/// from `pushed`: empty when the processor shows every reported value of it; otherwise "the
/// processor did not take 3 values: in.level 1 (... -> ...), ..." or "the processor did not answer
/// the read after the push".
std::string CheckPushed(CCtlClient& client, const CDeviceState& pushed);

}  // namespace orvx
