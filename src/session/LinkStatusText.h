#pragma once
/// The header's status text: what the link is doing, in the operator's language. The one place
/// that turns the session's link status into words.

#include <cstdint>
#include <string>

#include "core/Captions.h"

namespace orvx {

struct LinkStatusLine {
  const Caption* text = &captions::kOffline;  ///< ONLINE, OFFLINE, or OFFLINE and asking again
  std::string address;                        ///< the processor's address
  std::int64_t silentSeconds = 0;             ///< whole seconds since its last report (while asking)
  bool operator==(const LinkStatusLine&) const = default;
};

/// "ONLINE", "OFFLINE", "OFFLINE, asking 127.0.0.2 again (no report for 25 s)".
std::string LinkStatusText(const LinkStatusLine& status, Language language);

}  // namespace orvx
