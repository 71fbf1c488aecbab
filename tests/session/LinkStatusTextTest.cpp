/*
 * Checks that LinkStatusText renders a status line in the chosen language: the caption's word
 * alone for ONLINE and OFFLINE, and, for the asking caption, the address plus the seconds without
 * a report, here 25 and 3600.
 */
#include "session/LinkStatusText.h"

#include <gtest/gtest.h>

namespace orvx {
namespace {

TEST(LinkStatusText, SaysWhatTheLinkDoesInEitherLanguage) {
  struct Case {
    LinkStatusLine status;
    Language language;
    const char* shown;
  };
  const Case cases[] = {
      {{&captions::kOnline, "127.0.0.2", 0}, Language::English, "ONLINE"},
      {{&captions::kOffline, "127.0.0.2", 0}, Language::Chinese, "离线"},
      {{&captions::kOfflineAsking, "127.0.0.2", 25},
       Language::English,
       "OFFLINE, asking 127.0.0.2 again (no report for 25 s)"},
      {{&captions::kOfflineAsking, "192.168.1.106", 3600},
       Language::Chinese,
       "离线，正在重新询问 192.168.1.106（3600 秒无报告）"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkStatusText(c.status, c.language), c.shown);
}

}  // namespace
}  // namespace orvx
