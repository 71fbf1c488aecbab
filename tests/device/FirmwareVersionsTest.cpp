/*
 * Checks the firmware-update helpers the update screens rely on. It covers comparing version
 * strings as numbers, choosing the local image pair from the basic version, and printing version
 * labels with a point in any locale. It also covers parsing the remote version page between its
 * markers and the ordered release steps that free the port before a local or remote update. Each
 * test calls one free function and compares its whole result, so no state passes between tests
 * except the C locale that the label test puts back.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "device/FirmwareVersions.h"
#include "device/RemoteVersionPage.h"
#include "device/UpdatePortRelease.h"
#include "device/UpdateTexts.h"

namespace orvx {
namespace {

// A text comparison would call "9" newer than "10" and "032" different from "32"; here both sides
// are read as numbers. An empty local version counts as older than "1", and an empty remote
// version is never newer.
TEST(FirmwareVersions, AreComparedAsNumbers) {
  EXPECT_TRUE(RemoteIsNewer("9", "10")) << "10 is newer than 9";
  EXPECT_FALSE(RemoteIsNewer("10", "9"));
  EXPECT_FALSE(RemoteIsNewer("32", "32"));
  EXPECT_FALSE(RemoteIsNewer("32", "032"));
  EXPECT_TRUE(RemoteIsNewer("", "1"));
  EXPECT_FALSE(RemoteIsNewer("33", ""));
}

// The boundary lies between 299 and 300: 300 picks the pair with the "-3" suffix, while 299 and
// the unknown basic version pick the plain names.
TEST(FirmwareVersions, TheBasicVersionChoosesTheImagePair) {
  EXPECT_EQ(LocalImageNames(300).digital, "Digital-ORVX64Q-3.bin");
  EXPECT_EQ(LocalImageNames(300).dsp, "DSP-ORVX64Q-3.bin");
  EXPECT_EQ(LocalImageNames(299).digital, "Digital-ORVX64Q.bin");
  EXPECT_EQ(LocalImageNames(VersionNumber(kUnknownBasicVersion)).dsp, "DSP-ORVX64Q.bin");
}

// The German locale is set only if the system has it; otherwise the test still runs in the current
// locale and only checks the format there.
TEST(FirmwareVersions, LabelsUseTheFullWidthColonAndAPointWhateverTheLocale) {
  // A comma-decimal locale must not turn 3.2 into 3,2 (printf would).
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // The second argument is the raw version and the third its scale: "32" in tenths prints as 3.2,
  // and "300" in hundredths prints as 3.0.
  EXPECT_EQ(VersionLabel(captions::kHardwareVersion, "32", kTenths, Language::English), "Hardware version：3.2");
  EXPECT_EQ(VersionLabel(captions::kHardwareVersion, "32", kTenths, Language::Chinese), "固件版本：3.2");
  EXPECT_EQ(VersionLabel(captions::kBasicVersion, "300", kHundredths, Language::English), "Basic version：3.0");
  EXPECT_EQ(VersionLabel(captions::kLocalVersion, kShippedVersion, kTenths, Language::Chinese), "本地升级版本：3.0");
  // A version that is not a number prints as 0.0 rather than failing.
  EXPECT_EQ(VersionLabel(captions::kRemoteVersion, "x", kTenths, Language::English), "Remote version：0.0");
  // The "C" locale is put back only when this test changed it, so later tests in the same process
  // format numbers as before.
  if (german) std::setlocale(LC_ALL, "C");
}

// The page text, whether parsing must succeed, and the three fields expected when it does; for
// refused pages the fields are left empty and never read.
struct PageCase {
  std::string text;
  bool usable;
  RemoteVersionPage page;
};

class VersionPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(VersionPage, NamesTwoAddressesAndTheVersionOrIsRefused) {
  const auto page = ParseVersionPage(GetParam().text);
  ASSERT_EQ(page.has_value(), GetParam().usable) << GetParam().text;
  // A refused page has no fields to compare; the ASSERT above has already checked that refusal was
  // expected.
  if (!page) return;
  EXPECT_EQ(page->firstAddress, GetParam().page.firstAddress);
  EXPECT_EQ(page->secondAddress, GetParam().page.secondAddress);
  EXPECT_EQ(page->version, GetParam().page.version);
}

// The page lies between "##$$" and "$$##", with fields separated by "%%%%". The second case shows
// that surrounding HTML, line breaks and spaces around each field are dropped.
INSTANTIATE_TEST_SUITE_P(
    Pages, VersionPage,
    ::testing::Values(PageCase{"##$$a%%%%b%%%%32$$##", true, {"a", "b", "32"}},
                      PageCase{"<html><body>\n##$$ http://h/d.bin %%%%\nhttp://h/g.bin%%%% 33\n$$##</body>",
                               true,
                               {"http://h/d.bin", "http://h/g.bin", "33"}},
                      PageCase{"$$##a%%%%b%%%%32##$$", false, {}},   // markers the wrong way round
                      PageCase{"##$$a%%%%b%%%%32", false, {}},       // no end marker
                      PageCase{"a%%%%b%%%%32$$##", false, {}},       // no start marker
                      PageCase{"##$$ab$$##", false, {}},             // no separator
                      PageCase{"##$$a%%%%b$$##", false, {}},         // no version
                      PageCase{"##$$%%%%b%%%%32$$##", false, {}},    // no first address
                      PageCase{"##$$a%%%%b%%%%3.2$$##", false, {}},  // a version that is not digits
                      PageCase{"##$$a%$$##", false, {}},             // fewer than three characters between the markers
                      PageCase{"Error", false, {}}, PageCase{"", false, {}}));

// The expected list takes pairs of StopReports steps with 200 ms, then 100 ms, of waiting after
// the second of each. It marks the link disconnected before the last pair and ends with
// StopReceiving and a 500 ms wait.
TEST(UpdatePortRelease, LocalStopsTheLinkInThreePairsThenTheReceiver) {
  using A = ReleaseAction;
  const std::vector<ReleaseStep> online = UpdatePortRelease(UpdateKind::Local, {true, false, true});
  const std::vector<ReleaseStep> expected{{A::StopReports, 0},      {A::StopReports, 200}, {A::StopReports, 0},
                                          {A::StopReports, 200},    {A::StopReports, 0},   {A::StopReports, 0},
                                          {A::MarkDisconnected, 0}, {A::StopReports, 100}, {A::StopReports, 0},
                                          {A::StopReceiving, 500}};
  EXPECT_EQ(online, expected);
  // With only the second flag set, a single StopSearch step is left; with no flags set, nothing
  // needs releasing.
  EXPECT_EQ(UpdatePortRelease(UpdateKind::Local, {false, true, false}),
            (std::vector<ReleaseStep>{{A::StopSearch, 500}}));
  EXPECT_TRUE(UpdatePortRelease(UpdateKind::Local, {}).empty());
}

TEST(UpdatePortRelease, RemoteStopsTheLinkOnceAndWaitsASecond) {
  using A = ReleaseAction;
  const std::vector<ReleaseStep> online = UpdatePortRelease(UpdateKind::Remote, {true, false, true});
  EXPECT_EQ(online,
            (std::vector<ReleaseStep>{{A::StopReports, 0}, {A::StopReceiving, 0}, {A::MarkDisconnected, 1000}}));
  // Only the last step carries a pause here, so the pause the caller must wait comes to that
  // step's 1000 ms.
  EXPECT_EQ(ReleasePauseMs(online), 1000);
  // An attempt still trying to connect holds the port too.
  EXPECT_EQ(UpdatePortRelease(UpdateKind::Remote, {false, false, true}),
            (std::vector<ReleaseStep>{{A::StopReceiving, 500}}));
}

}  // namespace
}  // namespace orvx
