/*
 * Checks ParseAppOptions on argument lists given as string vectors. Each result carries either
 * filled options or a non-empty error text, so every test reads the error first. The cases cover
 * every option parsed together, lists that must be refused, --help winning over a bad value
 * elsewhere in the list, and the WxH form of the screenshot size. AppUsage is checked to name
 * every option.
 */
#include <gtest/gtest.h>

#include "session/AppOptions.h"

namespace orvx {
namespace {

TEST(AppOptionsTest, ParsesEveryOption) {
  const auto r = ParseAppOptions(
      {"--demo", "--local-ip", "127.0.0.1", "--data-dir", "/tmp/d", "--lang", "zh", "--screenshot", "/tmp/s"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.demo);
  EXPECT_EQ(r.options.localIp, "127.0.0.1");
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.language, Language::Chinese);
  EXPECT_EQ(r.options.screenshotDir, "/tmp/s");
  EXPECT_FALSE(r.options.deviceIp.has_value());

  const auto d = ParseAppOptions({"--device", "127.0.0.5", "--lang", "en"});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.options.deviceIp, "127.0.0.5");
  EXPECT_EQ(d.options.language, Language::English);
  // An empty argument list leaves language unset rather than picking one, so a forced language can
  // be told from none.
  EXPECT_FALSE(ParseAppOptions({}).options.language.has_value()) << "no --lang: language not forced";
}

TEST(AppOptionsTest, RefusesBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--device"},
      {"--device", "host.example"},
      {"--device", "300.1.1.1"},
      {"--local-ip", ""},
      {"--lang", "fr"},
      {"--screenshot"},
      {"--frobnicate"},
      {"--demo", "--device", "127.0.0.3"},
  };
  // Each bad list only has to fail somehow, and args[0] labels the failing case in the output. The
  // last entry shows --demo and --device are refused together.
  for (const auto& args : bad) EXPECT_NE(ParseAppOptions(args).error, "") << args[0];
  EXPECT_EQ(ParseAppOptions({"--frobnicate"}).error, "unknown option --frobnicate");
  EXPECT_NE(ParseAppOptions({"--search-subnet", "127.0"}).error.find("first three bytes"), std::string::npos);
}

TEST(AppOptionsTest, HelpWinsAndListsEveryOption) {
  // --help comes after an invalid --lang and still wins: help is set and the error stays empty.
  const auto r = ParseAppOptions({"--lang", "fr", "--help"});
  EXPECT_TRUE(r.options.help) << r.error;
  EXPECT_EQ(r.error, "");
  const std::string usage = AppUsage();
  for (const char* option : {"--demo", "--device", "--local-ip", "--search-subnet", "--data-dir", "--lang",
                             "--screenshot", "--screenshot-size", "--only", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(AppOptionsTest, ScreenshotSize) {
  const auto r = ParseAppOptions({"--screenshot-size", "1366x700"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshotWidth, 1366);
  EXPECT_EQ(r.options.screenshotHeight, 700);
  // Refused: a bare number, 600x480, three parts, and a missing width.
  for (const char* bad : {"1366", "600x480", "1366x768x2", "x768"})
    EXPECT_NE(ParseAppOptions({"--screenshot-size", bad}).error, "") << bad;
}

}  // namespace
}  // namespace orvx
