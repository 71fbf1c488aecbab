#pragma once
/// What the header says about the link: the state word beside the lamp ("ONLINE" / "OFFLINE")
/// and the line beside it that names the processor, or the connection attempt under way. Every
/// text about the link's state is made here, so the header, tests and tools say the same.

#include "core/Captions.h"
#include "core/DeviceState.h"
#include "session/LinkStatusText.h"

namespace orvx {

namespace captions {
inline constexpr Caption kConnecting{"CONNECTING", "正在连接"};
/// The line beside OFFLINE while a silent open link asks the processor again: %1 its address, %2
/// whole seconds since its last report.
inline constexpr Caption kAskingAgainLine{"asking %1 again (no report for %2 s)", "正在重新询问 %1（%2 秒无报告）"};
}  // namespace captions

struct LinkStatusView {
  const Caption* word = &captions::kOffline;  ///< beside the lamp
  BilingualText line;                         ///< the processor's address, or the attempt
  bool operator==(const LinkStatusView&) const = default;
};

/// `reportsArriving`: the status reads "ONLINE" (the supervisor's word; silence makes it
/// "OFFLINE" while the link stays open). `attempts`: "%Z" queries in one attempt.
/// `disconnectQueued`: DISCONNECT waits for the push on its way.
LinkStatusView DescribeLink(const LinkStatus& link, bool reportsArriving, int attempts, bool disconnectQueued = false);

/// The view with the session's status over it: while a silent link asks again, the line says so.
LinkStatusView LinkStatusViewOf(const LinkStatusLine& status, LinkStatusView view);

}  // namespace orvx
