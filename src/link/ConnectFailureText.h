#pragma once
/// Why a CONNECT ended in "CANNOT CONNECT.": the text under the system's message, naming the
/// processor's address and what to check, in the order the user guide gives.

#include <cstdint>
#include <string>

#include "core/Captions.h"

namespace orvx {

/// Why an attempt gave up.
enum class ConnectFailure {
  NoAnswer,         ///< every "%Z" of the attempt went unanswered
  OldLinkStillOpen  ///< the previous connection did not let go of the port in time
};

/// `ip`: the processor asked; `attempts`: its queries; `localPort` / `remotePort`: the link's.
BilingualText ConnectFailureReason(ConnectFailure why, const std::string& ip, int attempts, std::uint16_t localPort,
                                   std::uint16_t remotePort, int waitedMs);

}  // namespace orvx
