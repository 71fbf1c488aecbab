#pragma once
/// What reached the simulated processor besides the connection queries.

#include <string>
#include <vector>

#include "SimServer.h"

namespace orvx::test {

/// Frames the processor received from index `from` on that are not the handshake's ("%Q", "%Z"):
/// the values the editor pushed.
inline std::vector<std::string> SettingFramesSince(const CSimServer& sim, std::size_t from) {
  const std::vector<std::string> all = sim.ReceivedFrames();
  std::vector<std::string> out;
  for (std::size_t i = from; i < all.size(); ++i)
    if (all[i].rfind("%Q,", 0) != 0 && all[i].rfind("%Z,", 0) != 0) out.push_back(all[i]);
  return out;
}

}  // namespace orvx::test
