// The editor's local update against the simulator over real UDP: the link stops in the update's
// order, both images travel on the update's own socket, failures end cleanly with the system's
// message, and the link connects again afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SimSessionFixture.h"
#include "common/TinyHttpServer.h"
#include "common/UpdateTestDoubles.h"
#include "core/StateImage.h"
#include "device/SceneStore.h"
#include "device/UpdateTexts.h"
#include "session/UpdateController.h"

namespace orvx {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 17 + static_cast<std::size_t>(seed)) % 256);
  return bytes;
}

class UpdateAgainstSim : public SimSessionFixture {
protected:
  void TearDown() override {
    update.reset();
    store.reset();
    SimSessionFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  /// Simulator and editor on addresses of their own; the editor connected (unless `connect` is
  /// cleared first); the images in place.
  void Begin(const char* sim, const char* editor, FirmwareFaults faults = {}) {
    simIp = sim;
    editorIp = editor;
    simSettings.device.firmwareFaults = faults;
    StartSim(simSettings);
    StartSession();
    dir = std::filesystem::path(::testing::TempDir()) / ("orvx-update-" + simIp);
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : {std::pair{"Digital-ORVX64Q-3.bin", digital}, {"DSP-ORVX64Q-3.bin", dsp}})
      std::ofstream(dir / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (connect) {
      ASSERT_TRUE(ConnectAfterQueries(1));
    }
    update = std::make_unique<CUpdateController>(*m_session, UpdateSettings{dir.string(), {}}, nullptr, &pacer);
  }

  /// The backup scenes go to a store in the test's folder.
  void UseStore() {
    ASSERT_EQ(library.Open(dir.string()), "");
    store = std::make_unique<CSceneStore>(library, dir);
    update->SetBackup(BackupInto(*store));
  }

  std::size_t Scenes() {
    const auto scenes = store->List();
    EXPECT_TRUE(scenes.Ok()) << scenes.error;
    return scenes.value.size();
  }

  /// LOCAL (confirmed) or UPDATE; runs until the update has ended. Returns the messages it showed.
  std::vector<std::string> RunLocal(UpdateKind kind = UpdateKind::Local) {
    std::vector<std::string> shown;
    bool finished = false;
    EXPECT_TRUE(update->Start(kind, simIp));
    EXPECT_TRUE(Drive(
        [&] {
          update->Tick();
          for (const UpdateEvent& e : update->TakeEvents()) {
            if (e.kind == UpdateEvent::Kind::Message) shown.push_back(e.text.en);
            if (e.kind == UpdateEvent::Kind::Question) update->Answer(false);
            finished = finished || e.kind == UpdateEvent::Kind::Finished;
          }
          return finished;
        },
        CConnectionSupervisor::kTickMs, 10));
    EXPECT_FALSE(update->Running());
    return shown;
  }

  /// CONNECT again after the update: the link is usable.
  void ExpectConnectsAgain() {
    EXPECT_FALSE(Editor().link.online) << "the link stays closed after an update";
    EXPECT_TRUE(ConnectAfterQueries(SimFrames("%Z,") + 1));
    EXPECT_TRUE(Editor().link.online);
  }

  const std::vector<std::uint8_t> digital = Pattern(3000, 1);
  const std::vector<std::uint8_t> dsp = Pattern(2048, 2);
  SimServerSettings simSettings;
  bool connect = true;
  std::filesystem::path dir;
  test::ScaledPacer pacer;
  std::unique_ptr<CUpdateController> update;
  CPresetDatabase library;
  std::unique_ptr<CSceneStore> store;
};

TEST_F(UpdateAgainstSim, BothImagesArriveWholeAndTheLinkConnectsAgain) {
  Begin("127.0.0.201", "127.0.0.202");
  const int stopsBefore = SimFrames("%Q,01,00,");
  EXPECT_EQ(RunLocal(), std::vector<std::string>{"Update successfully"});
  // Online: three pairs, then two for the receive thread, then one on the update's own socket.
  EXPECT_EQ(SimFrames("%Q,01,00,") - stopsBefore, 6 + 2 + 1);
  const std::vector<ReceivedImage> images = sim->ReceivedImages();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].target, 1);
  EXPECT_EQ(images[0].bytes, digital);
  EXPECT_EQ(images[1].target, 0);
  EXPECT_EQ(images[1].bytes, dsp);
  const UpdateView view = update->View();
  ASSERT_TRUE(view.versions && view.progress);
  EXPECT_EQ(view.versions->basic, "300");
  EXPECT_EQ(view.progress->blocksDone, 3) << "2,048 bytes and the checksum: three blocks";
  ExpectConnectsAgain();
}

// The backup keeps what the processor holds when the update starts, read afresh over the link
// before it lets go of the port: a value changed at the processor behind the editor's back is in
// it, a value the editor changed without telling the processor is not.
TEST_F(UpdateAgainstSim, TheBackupSceneHoldsWhatAFreshReadOfTheProcessorGave) {
  Begin("127.0.0.222", "127.0.0.223");
  UseStore();
  sim->Console("mute in 3 1");
  ASSERT_TRUE(sim->WaitFor([&] { return sim->StateSnapshot().in[2].mute == 1; }, kRealDeadlineMs));
  const int processorLevel = sim->StateSnapshot().in[2].level;
  Editor().in[2].level = processorLevel == 17 ? 18 : 17;
  ASSERT_EQ(Editor().in[2].mute, 0) << "the editor has not heard of the mute";
  const std::size_t before = sim->ReceivedFrames().size();
  EXPECT_EQ(RunLocal(), std::vector<std::string>{"Update successfully"});
  // The read goes on the link before it lets go of the port ("%Q" 00), the update's own version
  // query after it.
  const std::vector<std::string> frames = sim->ReceivedFrames();
  std::vector<std::string> order;
  for (std::size_t i = before; i < frames.size(); ++i)
    for (const char* letter : {"%Z,", "%Q,01,00,", "%S,"})
      if (frames[i].rfind(letter, 0) == 0 && (order.empty() || order.back() != letter)) order.emplace_back(letter);
  EXPECT_EQ(order, (std::vector<std::string>{"%Z,", "%Q,01,00,", "%Z,", "%S,"}));
  const UpdateView view = update->View();
  ASSERT_TRUE(view.backup);
  EXPECT_EQ(view.backup->status, BackupStatus::Saved);
  EXPECT_EQ(view.backup->id, 1);
  EXPECT_EQ(view.backup->name.rfind("BACKUP ", 0), 0u) << view.backup->name;
  EXPECT_EQ(view.backupUnknown, m_session->UnknownValues());
  const SceneImage kept = store->Read(1);
  ASSERT_TRUE(kept.Ok()) << kept.error;
  CDeviceState backup;
  backup.ResetToDefaults();
  ASSERT_TRUE(image::DecodeScene(kept.bytes, backup));
  EXPECT_EQ(backup.in[2].mute, 1);
  EXPECT_EQ(backup.in[2].level, processorLevel);
  EXPECT_EQ(Editor().in[2].mute, 0) << "the read went into a state of its own";
  EXPECT_EQ(sim->ReceivedImages().size(), 2u);
}

/// An update that sends nothing keeps no backup; one that sends while the editor is not connected
/// has no settings of the processor to keep and says so.
struct NoBackupCase {
  const char* name;
  const char* sim;
  const char* editor;
  UpdateKind kind = UpdateKind::Local;
  bool connect = true;
  std::string basicVersion = "300";  ///< empty: "%r" goes unanswered, so the update asks
  std::vector<std::string> shown;
  bool sent = false;
};

class NoBackupAgainstSim : public UpdateAgainstSim, public ::testing::WithParamInterface<NoBackupCase> {};

TEST_P(NoBackupAgainstSim, KeepsNoScene) {
  const NoBackupCase& c = GetParam();
  for (const char* v : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(v);
  simSettings.device.basicVersion = c.basicVersion;
  connect = c.connect;
  Begin(c.sim, c.editor);
  UseStore();
  test::TinyHttpServer http;
  http.Set("/version", {200, "##$$" + http.Url("/one.bin") + "%%%%" + http.Url("/two.bin") + "%%%%32$$##", 0});
  update->SetSettings({dir.string(), http.Url("/version")});
  const int queries = SimFrames("%Z,");
  EXPECT_EQ(RunLocal(c.kind), c.shown);
  EXPECT_EQ(Scenes(), 0u);
  EXPECT_EQ(SimFrames("%S,") > 0, c.sent);
  const UpdateView view = update->View();
  if (c.connect) {
    EXPECT_FALSE(view.backup) << "nothing was sent: nothing to keep";
    EXPECT_EQ(SimFrames("%Z,") - queries, 2) << "the fresh read, then the update's version query";
  } else {
    ASSERT_TRUE(view.backup);
    EXPECT_EQ(view.backup->status, BackupStatus::NotRead);
    EXPECT_EQ(SimFrames("%Z,") - queries, 1) << "only the update's version query";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Updates, NoBackupAgainstSim,
    ::testing::Values(NoBackupCase{"NotNewer",
                                   "127.0.0.228",
                                   "127.0.0.229",
                                   UpdateKind::Remote,
                                   true,
                                   "300",
                                   {"Software is the newst."},
                                   false},
                      NoBackupCase{
                          "QuestionCancelled", "127.0.0.230", "127.0.0.231", UpdateKind::Local, true, "", {}, false},
                      NoBackupCase{"NotConnected",
                                   "127.0.0.241",
                                   "127.0.0.242",
                                   UpdateKind::Local,
                                   false,
                                   "300",
                                   {"Update successfully"},
                                   true}),
    [](const ::testing::TestParamInfo<NoBackupCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateAgainstSim, WithoutImagesTheUpdateFailsAndKeepsNoScene) {
  Begin("127.0.0.233", "127.0.0.234");
  for (const char* name : {"Digital-ORVX64Q-3.bin", "DSP-ORVX64Q-3.bin"}) std::filesystem::remove(dir / name);
  std::ofstream(dir / "Digital-ORVX64Q.bin") << "half a pair";
  UseStore();
  const std::vector<std::string> shown = RunLocal();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("update fail\n\n", 0), 0u) << shown[0];
  // It names both files it looked for, the folder, and what is missing.
  EXPECT_NE(shown[0].find("Digital-ORVX64Q-3.bin, DSP-ORVX64Q-3.bin in " + dir.string()), std::string::npos)
      << shown[0];
  EXPECT_NE(shown[0].find("missing or unreadable: Digital-ORVX64Q-3.bin, DSP-ORVX64Q-3.bin."), std::string::npos)
      << shown[0];
  EXPECT_FALSE(update->View().backup);
  EXPECT_EQ(Scenes(), 0u) << "a scene was used up for an update that had nothing to send";
  EXPECT_EQ(SimFrames("%S,"), 0);
}

TEST_F(UpdateAgainstSim, WithoutAFreeSceneTheUpdateAsksAndCancelSendsNothing) {
  Begin("127.0.0.224", "127.0.0.225");
  UseStore();
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(store->Save(Editor()).Ok());
  std::vector<std::string> asked;
  EXPECT_TRUE(update->Start(UpdateKind::Local, simIp));
  bool finished = false;
  EXPECT_TRUE(Drive(
      [&] {
        update->Tick();
        for (const UpdateEvent& e : update->TakeEvents()) {
          if (e.kind == UpdateEvent::Kind::Question) {
            asked.push_back(e.text.en);
            update->Answer(false);
          }
          finished = finished || e.kind == UpdateEvent::Kind::Finished;
        }
        return finished;
      },
      CConnectionSupervisor::kTickMs, 10));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], captions::kNoBackupQuestion.en);
  EXPECT_TRUE(update->LastOutcome().declined);
  EXPECT_EQ(SimFrames("%S,"), 0);
  EXPECT_EQ(sim->ReceivedImages().size(), 0u);
  // The question comes once the versions are known, after the link let go of the port.
  ASSERT_TRUE(update->View().versions);
  ExpectConnectsAgain();
}

TEST_F(UpdateAgainstSim, ALostBlockAnswerFailsCleanly) {
  FirmwareFaults faults;
  faults.dropBlockReply = 1;  // of the three the Digital image takes
  Begin("127.0.0.203", "127.0.0.204", faults);
  EXPECT_EQ(RunLocal(), std::vector<std::string>{"update fail"});
  EXPECT_TRUE(sim->ReceivedImages().empty());
  EXPECT_EQ(SimFrames("%T,"), 2) << "blocks 0 and 1, none again, none after";
  ExpectConnectsAgain();
}

TEST_F(UpdateAgainstSim, ABadChecksumReportFailsCleanly) {
  FirmwareFaults faults;
  faults.badCrc = true;
  Begin("127.0.0.205", "127.0.0.206", faults);
  const std::vector<std::string> shown = RunLocal();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind("%U,01,03,", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1], "update fail");
  EXPECT_EQ(SimFrames("%S,"), 1) << "the DSP image is not started";
  ExpectConnectsAgain();
}

TEST_F(UpdateAgainstSim, RemoteUpdateStopsTheLinkOnceAndSendsTheDownloads) {
  for (const char* v : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(v);
  Begin("127.0.0.220", "127.0.0.221");
  test::TinyHttpServer http;
  http.Set("/one.bin", {200, std::string(dsp.begin(), dsp.end()), 0});
  http.Set("/two.bin", {200, std::string(digital.begin(), digital.end()), 0});
  http.Set("/version", {200, "##$$" + http.Url("/one.bin") + "%%%%" + http.Url("/two.bin") + "%%%%40$$##", 0});
  update->SetSettings({dir.string(), http.Url("/version")});
  const int stopsBefore = SimFrames("%Q,01,00,");
  EXPECT_EQ(RunLocal(UpdateKind::Remote), std::vector<std::string>{"Update successfully."});
  EXPECT_EQ(SimFrames("%Q,01,00,") - stopsBefore, 1 + 1) << "once on the link, once on the update's socket";
  EXPECT_EQ(SimFrames("%r,"), 0);
  const std::vector<ReceivedImage> images = sim->ReceivedImages();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].bytes, digital);
  EXPECT_EQ(images[1].bytes, dsp);
  EXPECT_EQ(update->View().versions->offered, "40");
  ExpectConnectsAgain();
}

}  // namespace
}  // namespace orvx
