#pragma once
/// What the header says about the link: the state word beside the lamp ("ONLINE" / "OFFLINE")
/// and the line beside it that names the processor, or the connection attempt under way. Every
/// text about the link's state is made here, so the header, tests and tools say the same.

#include "core/Captions.h"
#include "core/DeviceState.h"

namespace orvx {

namespace captions {
inline constexpr Caption kConnecting{"CONNECTING", "正在连接"};
}  // namespace captions

struct LinkStatusView {
  const Caption* word = &captions::kOffline;  ///< beside the lamp
  BilingualText line;                          ///< the processor's address, or the attempt
  bool operator==(const LinkStatusView&) const = default;
};

/// `reportsArriving`: the status reads "ONLINE" (the supervisor's word; silence makes it
/// "OFFLINE" while the link stays open). `attempts`: "%Z" queries in one attempt.
/// `disconnectQueued`: DISCONNECT waits for the push on its way.
LinkStatusView DescribeLink(const LinkStatus& link, bool reportsArriving, int attempts, bool disconnectQueued = false);

}  // namespace orvx
