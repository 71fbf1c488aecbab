/*
 * Builds what the header shows about the link. DescribeLink picks the state word from whether
 * reports arrive and a line giving the processor's address, a queued disconnect or the attempt
 * under way. LinkStatusViewOf then overrides that view while the session asks a silent link again.
 */
#include "session/LinkDescription.h"

#include <algorithm>
#include <string>

namespace orvx {

LinkStatusView DescribeLink(const LinkStatus& link, bool reportsArriving, int attempts, bool disconnectQueued) {
  LinkStatusView view;
  view.word = reportsArriving ? &captions::kOnline : &captions::kOffline;
  const std::string& ip = link.deviceIp;
  // Not connecting: the line is the bare address, extended only while a disconnect is queued on a
  // link that is online.
  if (!link.connecting) {
    view.line = disconnectQueued && link.online
                    ? BilingualText{ip + ", DISCONNECT after the push", ip + "，发送完毕后断开"}
                    : BilingualText::Same(ip);
    return view;
  }
  // retryCount counts the queries already unanswered; the give-up clears `connecting` first.
  const std::string n = std::to_string(std::clamp(link.retryCount + 1, 1, attempts));
  const std::string of = std::to_string(attempts);
  view.line = {std::string(captions::kConnecting.en) + " " + ip + " (attempt " + n + " of " + of + ")",
               std::string(captions::kConnecting.zh) + " " + ip + "（第 " + n + " 次，共 " + of + " 次）"};
  return view;
}

LinkStatusView LinkStatusViewOf(const LinkStatusLine& status, LinkStatusView view) {
  // Any other status passes the view through unchanged.
  if (status.text != &captions::kOfflineAsking) return view;
  view.word = &captions::kOffline;
  view.line = Filled(captions::kAskingAgainLine, status.address, std::to_string(status.silentSeconds));
  return view;
}

}  // namespace orvx
