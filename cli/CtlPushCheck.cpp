/*
 * Reads the processor's state again, stopping at the first of up to kVerifyAttempts reads that
 * answers within kVerifyWaitMs. Every reported value that differs from what was pushed is then
 * named as "name (from -> to)". An empty string means every reported value matched.
 */
#include "CtlPushCheck.h"

#include "CtlParamCommands.h"
#include "session/SceneDiff.h"

namespace orvx {

std::string CheckPushed(CCtlClient& client, const CDeviceState& pushed) {
  bool read = false;
  for (int attempt = 0; attempt < kVerifyAttempts && !read; ++attempt) read = client.Refresh(kVerifyWaitMs, true);
  if (!read) return "the processor did not answer the read after the push";
  const auto diffs = DiffStates(pushed, client.State(), DiffReach::Reported);
  if (diffs.empty()) return {};
  std::vector<std::string> names;
  for (const ValueDifference& d : diffs)
    names.push_back(AddressedParam(d.addr) + " (" + FormatParam(d.addr, d.from, Language::English) + " -> " +
                    FormatParam(d.addr, d.to, Language::English) + ")");
  return "the processor did not take " + std::to_string(diffs.size()) + (diffs.size() == 1 ? " value: " : " values: ") +
         JoinedNames(names);
}

}  // namespace orvx
