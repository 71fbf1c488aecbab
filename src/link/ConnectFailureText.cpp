/*
 * Composes the English and Chinese text shown when a CONNECT fails, naming the processor's address
 * and ports. OldLinkStillOpen explains that the earlier link still holds the local port. Every
 * other reason gives the no-answer checklist.
 */
#include "link/ConnectFailureText.h"

namespace orvx {

namespace {
// Shorthand for std::to_string so the long concatenations stay readable.
std::string N(long long n) { return std::to_string(n); }
}  // namespace

BilingualText ConnectFailureReason(ConnectFailure why, const std::string& ip, int attempts, std::uint16_t localPort,
                                   std::uint16_t remotePort, int waitedMs) {
  if (why == ConnectFailure::OldLinkStillOpen) {
    // The wait is shown in whole seconds, truncated: 3400 ms reads "3".
    const std::string s = N(waitedMs / 1000);
    return {"The previous connection still holds UDP port " + N(localPort) + " after " + s +
                " s (it is still sending to the processor). Nothing was sent to " + ip +
                ". Wait until the progress bar has finished, then press CONNECT again.",
            "之前的连接在 " + s + " 秒后仍占用 UDP 端口 " + N(localPort) + "（仍在向处理器发送）。未向 " + ip +
                " 发送任何内容。请等进度条结束后再按“连接”。"};
  }
  // attempts and remotePort describe the queries that went unanswered; localPort is named as the
  // port another program might be holding.
  return {"No answer from " + ip + " to " + N(attempts) + " queries on UDP port " + N(remotePort) + ". Check:\n- " +
              ip +
              " is the processor's address, on this PC's subnet;\n- no other program on this PC "
              "holds UDP port " +
              N(localPort) + " (another editor, orvxctl);\n- a firewall lets UDP " + N(remotePort) +
              " in and out;\n- the cable and the switch: the processor's link LED.",
          ip + " 对 UDP 端口 " + N(remotePort) + " 上的 " + N(attempts) + " 次查询均无应答。请检查：\n- " + ip +
              " 是处理器的地址，且与本机在同一子网；\n- 本机没有其他程序（另一个编辑器、orvxctl）占用 UDP 端口 " +
              N(localPort) + "；\n- 防火墙允许 UDP " + N(remotePort) + " 进出；\n- 网线和交换机：处理器的网口指示灯。"};
}

}  // namespace orvx
