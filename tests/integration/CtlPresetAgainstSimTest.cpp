// orvxctl's preset and curve commands against orvx-sim, the built programs on loopback addresses of
// their own, with a preset library in a directory of the test's own.

#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "core/DeviceState.h"
#include "dsp/EqResponse.h"

namespace orvx {
namespace {

constexpr const char* kSimIp = "127.0.0.216";
constexpr const char* kCtlIp = "127.0.0.217";

// The simulator and orvxctl sit on different loopback addresses, which is why orvxctl can bind the
// simulator's own port number as its local port without a clash.
class CtlPresetAgainstSim : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, through the string's buffer, and returns null
    // on failure. Each test therefore gets a fresh preset library, and no saved preset carries
    // over into another test.
    std::string dir = (std::filesystem::path(::testing::TempDir()) / "orvx-ctl-presets-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    m_dataDir = dir;
    // A port of 0 would leave orvxctl with nothing to address, so setup stops here.
    ASSERT_NE(m_sim.Port(), 0);
  }
  void TearDown() override {
    // The error_code overload of remove_all does not throw, so a directory that cannot be removed
    // is left behind instead of failing the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
  }

  /// orvxctl against the simulator, with the test's library.
  CommandResult Ctl(std::vector<std::string> words) {
    // The same number goes to --port and --local-port; the separate addresses make that possible.
    const std::string port = std::to_string(m_sim.Port());
    std::vector<std::string> args = {"--device",     kSimIp, "--port",    port, "--local-ip", kCtlIp,
                                     "--local-port", port,   "--timeout", "12", "--data-dir", m_dataDir};
    args.insert(args.end(), words.begin(), words.end());
    return RunProgram("orvxctl", args);
  }
  /// orvxctl on the library alone: no processor named.
  CommandResult Library(std::vector<std::string> words) {
    // No --device is passed, so these commands work on the data directory alone.
    words.insert(words.end(), {"--data-dir", m_dataDir});
    return RunProgram("orvxctl", words);
  }
  // This helper uses EXPECT rather than ASSERT because a gtest ASSERT only works in a function
  // returning void. On failure it still returns the printed text, so the caller's comparison fails
  // as well.
  std::string Get(const std::vector<std::string>& words) {
    std::vector<std::string> get{"get"};
    get.insert(get.end(), words.begin(), words.end());
    const CommandResult r = Ctl(get);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // The simulator process is built with the fixture, so it already exists when SetUp checks its
  // port.
  CSimProcess m_sim{{"--ip", kSimIp, "--duration", "60", "--quiet", "--reply-port", "0"}};
  std::string m_dataDir;
};

TEST_F(CtlPresetAgainstSim, APresetSavedFromOneInputIsRecalledIntoAnotherAndTheLibraryIsEdited) {
  // All three values are set on input 3 first, so that the saved preset holds band 2's gain and
  // frequency and the high-pass frequency.
  for (std::vector<std::string> set : {std::vector<std::string>{"set", "in.peq.gain", "3", "2", "6dB"},
                                       {"set", "in.peq.freq", "3", "2", "800"},
                                       {"set", "in.hpf.freq", "3", "120"}}) {
    const CommandResult r = Ctl(set);
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  const CommandResult saved = Ctl({"preset", "save", "peq", "VOCAL", "--from", "3", "--json"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  // In an empty library the first peq preset gets ID 1, and "record" echoes --from 3.
  EXPECT_EQ(saved.out, "{\"kind\":\"peq\",\"id\":1,\"name\":\"VOCAL\",\"record\":3}\n");
  EXPECT_EQ(Library({"preset", "list", "peq"}).out, "1:VOCAL\n");

  const CommandResult recalled = Ctl({"preset", "recall", "peq", "1", "--to", "5"});
  ASSERT_EQ(recalled.exitCode, 0) << recalled.err;
  EXPECT_EQ(recalled.out, "recalled 1:VOCAL into input 5\n");
  EXPECT_EQ(Get({"in.peq.gain", "5", "2"}), "6.0dB\n");
  EXPECT_EQ(Get({"in.peq.freq", "5", "2"}), "800Hz\n");
  EXPECT_EQ(Get({"in.hpf.freq", "5"}), "120Hz\n");

  // The curve of input 5 is the one the editor draws for these values, read from the processor.
  const CommandResult curve = Ctl({"eq-curve", "5", "--json"});
  ASSERT_EQ(curve.exitCode, 0) << curve.err;
  // The expected curve is computed locally from defaults plus the three values. A gain step is 0.1
  // dB with 150 flat, so raw 210 is 150 + 60 steps, +6.0 dB. Index 4 is input 5.
  CDeviceState drawn;
  drawn.ResetToDefaults();
  drawn.in[4].peq[1].gain = 210;
  drawn.in[4].peq[1].freq = 800;
  drawn.in[4].hpfFreq = 120;
  const eq::Response expected = eq::ChannelResponse(drawn.in[4], 4);
  const auto doc = nlohmann::json::parse(curve.out);
  EXPECT_EQ(doc.at("record"), 5);
  // Each point must match the grid frequency exactly and the local response to within 1e-12. That
  // holds only if orvxctl and eq::ChannelResponse use the same grid and the same sums.
  ASSERT_EQ(doc.at("points").size(), static_cast<std::size_t>(eq::kGridPoints));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(doc.at("points")[i].at("hz").get<double>(), eq::Grid()[i]);
    EXPECT_NEAR(doc.at("points")[i].at("db").get<double>(), expected[i], 1e-12) << eq::Grid()[i] << " Hz";
  }
  EXPECT_NEAR(expected[static_cast<std::size_t>(eq::NearestGridIndex(800))], 6.0, 1e-6);
  // What the curve sums: the five bands the processor applies, then input 5's two filters.
  const auto& entries = doc.at("entries");
  // There are seven entries: five PEQ bands, then the high-pass and the low-pass filters. Band 5
  // keeps the default frequency because only band 2 was changed.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[4].at("band"), 5);
  EXPECT_EQ(entries[4].at("hz").get<double>(), drawn.in[4].peq[4].freq);
  EXPECT_EQ(entries[5].at("kind"), "high-pass");
  EXPECT_EQ(entries[5].at("hz").get<double>(), 120);
  EXPECT_EQ(entries[6].at("kind"), "low-pass");

  // Rename, delete and list touch only the library, so they run without any processor.
  const CommandResult renamed = Library({"preset", "rename", "peq", "1", "LEAD", "--json"});
  EXPECT_EQ(renamed.out, "{\"kind\":\"peq\",\"id\":1,\"name\":\"LEAD\"}\n");
  EXPECT_EQ(Library({"preset", "delete", "peq", "1"}).out, "deleted 1:LEAD\n");
  EXPECT_EQ(Library({"preset", "list", "peq", "--json"}).out, "{\"kind\":\"peq\",\"presets\":[]}\n");
  // Once the preset is deleted, the same recall fails with exit code 2 and names the missing ID.
  const CommandResult gone = Ctl({"preset", "recall", "peq", "1", "--to", "5"});
  EXPECT_EQ(gone.exitCode, 2);
  EXPECT_NE(gone.err.find("no peq preset has the ID 1"), std::string::npos) << gone.err;
}

TEST_F(CtlPresetAgainstSim, KindsTheProcessorNeitherReportsNorTakesAreRefusedBeforeAnyFrame) {
  const CommandResult save = Ctl({"preset", "save", "gate", "QUIET", "--from", "1"});
  // Exit code 5 is used for gate values, which the processor never reports, and for delay values,
  // which no command carries.
  EXPECT_EQ(save.exitCode, 5);
  EXPECT_NE(save.err.find("reports none of the gate values of input 1"), std::string::npos) << save.err;
  const CommandResult none = Library({"preset", "list", "gate"});
  EXPECT_EQ(none.out, "") << "nothing saved";
  // An empty list prints nothing on stdout, and its message on stderr names the directory it
  // searched.
  EXPECT_EQ(none.err, "orvxctl: no gate presets in " + m_dataDir + "\n") << "an empty list says where it looked";
  const CommandResult recall = Ctl({"preset", "recall", "delay", "1"});
  EXPECT_EQ(recall.exitCode, 5);
  EXPECT_NE(recall.err.find("no command carries them"), std::string::npos) << recall.err;
  // If "attempt 1 of 3" is absent, neither command tried to connect, so no frame went out.
  for (const CommandResult& r : {save, recall})
    EXPECT_EQ(r.err.find("attempt 1 of 3"), std::string::npos) << "refused before connecting: " << r.err;
}

}  // namespace
}  // namespace orvx
