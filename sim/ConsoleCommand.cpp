/*
 * Reads one line typed at the simulator's console and either changes the simulated device itself
 * or returns a ConsoleResult asking the caller to act: send levels, stay silent, restart, set
 * fault rates, drop a share of traffic, wait or quit. The line is split on whitespace and its
 * first word picks the command; each number is read by ParseNumber within a fixed range. A blank
 * line, or one whose first word starts with '#', does nothing, and a bad line returns an error
 * giving that command's usage.
 */
#include "ConsoleCommand.h"

#include "core/TextParse.h"

#include "core/TextCodec.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace orvx {
namespace {

// A wait is at most 60000 ms, and a silence or restart downtime at most 3600 s, so silenceMs never
// exceeds 3600000.
constexpr int kMaxWaitMs = 60'000;
constexpr int kMaxSilenceS = 3600;

std::optional<int> Number(const std::string& word, int lo, int hi) { return ParseNumber<int>(word, lo, hi); }

ConsoleResult Error(std::string why) { return {false, std::move(why)}; }

struct Target {
  bool input;
  int number;
};

/// "in N" (1..12) or "out N" (1..8).
std::optional<Target> ReadTarget(const std::vector<std::string>& w, bool allowOut = true) {
  // At least "verb in|out N" is needed; talk passes allowOut false because it addresses inputs
  // only.
  if (w.size() < 3) return std::nullopt;
  if (w[1] == "in") {
    if (auto n = Number(w[2], 1, kWireInputs)) return Target{true, *n};
  } else if (w[1] == "out" && allowOut) {
    if (auto n = Number(w[2], 1, kOutputRecords)) return Target{false, *n};
  }
  return std::nullopt;
}

/// "faults in|out L D R C S" (percentages) or "faults off".
ConsoleResult ReadFaults(const std::vector<std::string>& w) {
  ConsoleResult r;
  if (w.size() == 2 && w[1] == "off") {
    r.inboundFaults = FaultRates{};
    r.outboundFaults = FaultRates{};
    return r;
  }
  if (w.size() != 7 || (w[1] != "in" && w[1] != "out")) return Error("usage: faults in|out L D R C S | faults off");
  FaultRates rates;
  // The five percentages fill loss, duplicate, reorder, corrupt and split in that order, each
  // divided by 100: 25 becomes 0.25.
  double* fields[] = {&rates.loss, &rates.dup, &rates.reorder, &rates.corrupt, &rates.split};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const auto percent = Number(w[i + 2], 0, 100);
    if (!percent) return Error("faults: '" + w[i + 2] + "' is not a percentage 0..100");
    *fields[i] = *percent / 100.0;
  }
  (w[1] == "in" ? r.inboundFaults : r.outboundFaults) = rates;
  return r;
}

}  // namespace

ConsoleResult ApplyConsoleLine(std::string_view line, CSimDevice& device) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty() || w[0][0] == '#') return {};
  CDeviceState& s = device.State();
  const std::string& verb = w[0];

  if (verb == "level" || verb == "mute" || verb == "line") {
    const auto t = ReadTarget(w, true);
    const bool isLevel = verb == "level";
    const auto v = w.size() == 4 ? Number(w[3], 0, isLevel ? kLevelMax : 1) : std::nullopt;
    // mute and line take only 0 or 1, and line is refused for an input because only outputs have
    // MIC/LINE.
    if (!t || !v || (verb == "line" && t->input)) return Error("usage: " + verb + " in|out N VALUE");
    ConsoleResult r;
    if (isLevel) (t->input ? s.in[t->number - 1].level : s.out[t->number - 1].level) = *v;
    if (verb == "mute") (t->input ? s.in[t->number - 1].mute : s.out[t->number - 1].mute) = *v;
    if (verb == "line") s.out[t->number - 1].lineLevel = *v;
    // "P" carries input levels and the output levels, mutes and MIC/LINE, not input mutes.
    r.sendLevels = !(verb == "mute" && t->input);
    return r;
  }
  if (verb == "units") {
    const auto v = w.size() == 2 ? Number(w[1], 0, kUnits) : std::nullopt;
    if (!v) return Error("usage: units 0..4");
    s.unitCount = *v;
    ConsoleResult r;
    r.sendLevels = true;
    return r;
  }
  if (verb == "name") {
    const auto t = ReadTarget(w, true);
    if (!t || w.size() < 4) return Error("usage: name in|out N TEXT");
    // The name is cut from the raw line after the number, so inner spaces survive: "name in 3 Lead
    // Vox" stores "Lead Vox", converted to GBK and cut to kNameLimitBytes.
    const auto start = line.find(w[3], line.find(w[2]) + w[2].size());
    const std::string text(line.substr(start));
    SetNameBytes(t->input ? s.in[t->number - 1].shortName : s.out[t->number - 1].shortName,
                 TruncateGbk(Utf8ToGbk(text), kNameLimitBytes));
    return {};
  }
  if (verb == "talk") {
    const auto t = ReadTarget(w, false);
    if (!t || w.size() != 4) return Error("usage: talk in N LEVEL|off");
    if (w[3] == "off") {
      // "off" clears the input's fixed talk level; otherwise a level of 0..255 is set.
      device.Talkers().SetFixed(t->number, std::nullopt);
      return {};
    }
    const auto v = Number(w[3], 0, 255);
    if (!v) return Error("usage: talk in N LEVEL|off");
    device.Talkers().SetFixed(t->number, *v);
    return {};
  }
  if (verb == "silence") {
    const auto v = w.size() == 2 ? Number(w[1], 0, kMaxSilenceS) : std::nullopt;
    if (!v) return Error("usage: silence SECONDS");
    ConsoleResult r;
    r.silenceMs = *v * 1000;
    return r;
  }
  if (verb == "restart") {
    // A trailing "lost" powers the device on before the restart is reported, and the downtime
    // defaults to 0: "restart 5 lost" gives silenceMs 5000.
    const bool lost = w.size() > 1 && w.back() == "lost";
    const std::size_t words = w.size() - (lost ? 1 : 0);
    const auto down = words == 2 ? Number(w[1], 0, kMaxSilenceS) : std::optional<int>(0);
    if (words > 2 || !down) return Error("usage: restart [SECONDS] [lost]");
    if (lost) device.PowerOn();
    ConsoleResult r;
    r.restart = true;
    r.silenceMs = *down * 1000;
    return r;
  }
  if (verb == "faults") return ReadFaults(w);
  if (verb == "drop") {
    const auto v = w.size() == 2 ? Number(w[1], 0, 100) : std::nullopt;
    if (!v) return Error("usage: drop PERCENT");
    ConsoleResult r;
    r.dropPercent = *v;
    return r;
  }
  if (verb == "wait") {
    const auto v = w.size() == 2 ? Number(w[1], 0, kMaxWaitMs) : std::nullopt;
    if (!v) return Error("usage: wait MS");
    ConsoleResult r;
    r.waitMs = *v;
    return r;
  }
  // quit is accepted only alone; "quit now" falls through to the unknown-command error.
  if (verb == "quit" && w.size() == 1) {
    ConsoleResult r;
    r.quit = true;
    return r;
  }
  return Error("unknown command: " + verb);
}

}  // namespace orvx
