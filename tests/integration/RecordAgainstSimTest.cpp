// The processor's record shared by orvxctl and the editor, and pushes read back, against the
// simulator: a value only this PC knows travels from one program's run to the next and into scenes;
// a scene the processor did not take, or one that is damaged, never reads as recalled.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "ChildProcess.h"
#include "SimSessionFixture.h"
#include "common/TempDir.h"
#include "core/StateImage.h"
#include "device/SceneStore.h"
#include "session/ReceivedValues.h"
#include "session/SceneController.h"
#include "session/SceneLoad.h"

namespace orvx {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kCtlIp = "127.0.0.212";

class RecordAgainstSim : public SimSessionFixture {
protected:
  RecordAgainstSim() {
    simIp = "127.0.0.210";
    editorIp = "127.0.0.211";
  }
  /// orvxctl on the test's data directory, talking to the simulator.
  CommandResult Ctl(std::vector<std::string> words) {
    const std::string port = std::to_string(sim->BoundPort());
    std::vector<std::string> args = {
        "--data-dir", Data(),       "--device", simIp,          "--port",
        port,         "--local-ip", kCtlIp,     "--local-port", std::to_string(sim->ReplyPort()),
        "--timeout",  "12"};
    args.insert(args.end(), words.begin(), words.end());
    return RunProgram("orvxctl", args);
  }
  std::string Data() const { return m_dir.Path().string(); }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// A scene of `state` stored as it is (values outside their ranges included) in the data directory.
  void StoreScene(const CDeviceState& state, const std::string& name) {
    CPresetDatabase library;
    ASSERT_EQ(library.Open(Data()), "");
    CSceneStore store(library, Data());
    ASSERT_TRUE(store.SaveImage(image::EncodeScene(state), name).Ok());
  }
  static CDeviceState StartUp() {
    CDeviceState s;
    s.ResetToDefaults();
    ClampToTable(s);
    return s;
  }

  test::CTempDir m_dir;
};

// Band 5 travels to the processor but no report brings it back: what one run of orvxctl set is known
// to the next run (get, status, scene save) and to the editor, and a scene saved by either holds it.
TEST_F(RecordAgainstSim, AValueOrvxctlSetIsKnownToTheNextRunAndToTheEditor) {
  StartSim({});
  CommandResult r = Ctl({"set", "in.peq.gain", "3", "5", "6dB"});
  ASSERT_EQ(r.exitCode, 6) << r.err;  // sent, but no report can confirm it

  r = Ctl({"get", "in.peq.gain", "3", "5", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json got = Json::parse(r.out);
  EXPECT_EQ(got["provenance"], "set from this PC");
  EXPECT_FALSE(got["setAt"].is_null());
  const int raw = got["raw"];
  EXPECT_EQ(Json::parse(Ctl({"get", "in.peq.gain", "3", "4", "--json"}).out)["provenance"], "reported");
  r = Ctl({"get", "in.peq.gain", "4", "5"});
  EXPECT_EQ(r.exitCode, 5) << "never set from this PC: not known";
  EXPECT_NE(r.err.find("not known"), std::string::npos) << r.err;

  r = Ctl({"status", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json status = Json::parse(r.out);
  EXPECT_EQ(status["values"]["setFromThisPc"], 1);
  EXPECT_GT(status["values"]["reported"], 0);
  EXPECT_GT(status["values"]["unknown"], 0);

  r = Ctl({"scene", "save", "CTL", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json saved = Json::parse(r.out);
  const auto& unknown = saved["unknown"];
  EXPECT_EQ(std::count(unknown.begin(), unknown.end(), "in.peq.gain 3 5"), 0);
  EXPECT_EQ(std::count(unknown.begin(), unknown.end(), "in.peq.gain 4 5"), 1);
  EXPECT_NE(r.err.find("start-up values"), std::string::npos) << r.err;

  // The editor reads the same record, and its scene holds the value too.
  StartSession();
  ASSERT_EQ(m_session->UseRecordIn(Data()), "");
  ASSERT_TRUE(ConnectAfterQueries(SimFrames("%Z,") + 1));
  const ParamAddr band5{ParamId::InPeqGain, 2, 4};
  EXPECT_EQ(ReadParam(Editor(), band5).raw, raw);
  EXPECT_EQ(m_session->OriginOf(band5).provenance, Provenance::SetFromThisPc);
  CSceneStore store(*m_session->Presets(), Data());
  CSceneController scenes(*m_session, &store);
  ASSERT_TRUE(scenes.Save("EDITOR").Empty());
  for (const fs::path& file : {m_dir.Path() / "SAVE1.dat", m_dir.Path() / "SAVE2.dat"}) {
    const SceneImage image = ReadSceneFile(file.string());
    ASSERT_TRUE(image.Ok()) << image.error;
    const auto loaded = LoadSceneImage(image.bytes, StartUp());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ReadParam(loaded->state, band5).raw, raw) << file;
  }

  // What orvxctl sets while the editor is online reaches the editor within a second of its clock.
  ASSERT_EQ(Ctl({"set", "in.peq.gain", "4", "5", "-3dB"}).exitCode, 6);
  const ParamAddr other{ParamId::InPeqGain, 3, 4};
  EXPECT_TRUE(Drive([&] { return m_session->OriginOf(other).provenance == Provenance::SetFromThisPc; },
                    CConnectionSupervisor::kTickMs));
  EXPECT_NE(ReadParam(Editor(), other).raw, ReadParam(StartUp(), other).raw);
}

// Over a link that loses the editor's frames, a recall ends in an error naming what the processor
// did not take, never as recalled.
TEST_F(RecordAgainstSim, ARecallThroughALossyLinkFails) {
  SimServerSettings settings;
  settings.inbound.loss = 0.3;  // the drop fault: the editor's frames lost on their way in
  StartSim(settings);
  CDeviceState scene = StartUp();
  for (auto& in : scene.in) in.level = 20;
  for (auto& out : scene.out) out.level = 30;
  StoreScene(scene, "LOSSY");
  const CommandResult r = Ctl({"scene", "recall", "1"});
  EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
  EXPECT_EQ(r.out.find("recalled"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("did not"), std::string::npos) << r.err;
}

// A damaged scene (values outside their ranges) is refused before anything reaches the processor;
// forced, it is clamped and sent. Its export is refused on import unless forced, and then is the
// same file again.
TEST_F(RecordAgainstSim, ADamagedSceneIsRefusedUnlessForcedAndRoundTripsAsItIs) {
  StartSim({});
  CDeviceState damaged = StartUp();
  damaged.in[0].level = 500;
  StoreScene(damaged, "DAMAGED");

  CommandResult r = Ctl({"scene", "recall", "1"});
  EXPECT_EQ(r.exitCode, 8) << r.err;
  EXPECT_NE(r.err.find("in.level 1"), std::string::npos) << r.err;
  EXPECT_TRUE(sim->ReceivedFrames().empty()) << "not even the handshake";

  const fs::path json = m_dir.Path() / "damaged.json";
  ASSERT_EQ(Ctl({"scene", "export", "1", json.string()}).exitCode, 0);
  r = Ctl({"scene", "import", json.string()});
  EXPECT_EQ(r.exitCode, 8) << r.err;
  EXPECT_FALSE(fs::exists(m_dir.Path() / "SAVE2.dat"));
  r = Ctl({"scene", "import", json.string(), "--force"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Bytes(m_dir.Path() / "SAVE2.dat"), Bytes(m_dir.Path() / "SAVE1.dat"));

  r = Ctl({"scene", "recall", "1", "--force"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("recalled"), std::string::npos);
  EXPECT_EQ(sim->StateSnapshot().in[0].level, Param(ParamId::InLevel).rawMax);
}

}  // namespace
}  // namespace orvx
