/*
 * Checks the header text that DescribeLink builds from a LinkStatus and from whether reports
 * arrive, and the reasons ConnectFailureReason gives when a connect fails, each in English and
 * Chinese. The header always carries the processor's address, and while connecting it adds the
 * attempt number out of the maximum passed in.
 */
#include "session/LinkDescription.h"

#include <gtest/gtest.h>

#include "link/ConnectFailureText.h"

namespace orvx {
namespace {

// The header names the processor in every state, and the attempt while one runs.
TEST(LinkDescription, TheHeaderNamesTheProcessorAndTheAttempt) {
  struct Case {
    bool online;
    bool connecting;
    int retryCount;
    bool reportsArriving;
    const Caption* word;
    const char* en;
    const char* zh;
  };
  // A retryCount of 0 reads attempt 1 and 1 reads attempt 2, so the shown attempt is the count
  // plus one. A count of 7 would be attempt 8 and is held at 3, the maximum passed to
  // DescribeLink. The last row shows that an open link with no reports arriving still gets the
  // offline word.
  const Case cases[] = {
      {false, false, 0, false, &captions::kOffline, "127.0.0.2", "127.0.0.2"},
      {false, true, 0, false, &captions::kOffline, "CONNECTING 127.0.0.2 (attempt 1 of 3)",
       "正在连接 127.0.0.2（第 1 次，共 3 次）"},
      {false, true, 1, false, &captions::kOffline, "CONNECTING 127.0.0.2 (attempt 2 of 3)",
       "正在连接 127.0.0.2（第 2 次，共 3 次）"},
      {false, true, 7, false, &captions::kOffline, "CONNECTING 127.0.0.2 (attempt 3 of 3)",
       "正在连接 127.0.0.2（第 3 次，共 3 次）"},
      {true, false, 1, true, &captions::kOnline, "127.0.0.2", "127.0.0.2"},
      {true, false, 0, false, &captions::kOffline, "127.0.0.2", "127.0.0.2"},  // silent, link open
  };
  for (const Case& c : cases) {
    LinkStatus link;
    link.deviceIp = "127.0.0.2";
    link.online = c.online;
    link.connecting = c.connecting;
    link.retryCount = c.retryCount;
    const LinkStatusView view = DescribeLink(link, c.reportsArriving, 3);
    EXPECT_EQ(view.word, c.word) << c.en;
    EXPECT_EQ(view.line.en, c.en);
    EXPECT_EQ(view.line.zh, c.zh);
  }
}

// "CANNOT CONNECT." says which address went unanswered and what to check, in both languages.
TEST(LinkDescription, CannotConnectNamesTheAddressAndTheChecks) {
  // In both languages the text must name the unanswered address, the local port 39030 and the
  // processor's port 39031.
  const BilingualText none = ConnectFailureReason(ConnectFailure::NoAnswer, "127.0.0.9", 3, 39030, 39031, 3000);
  for (const std::string& text : {none.en, none.zh}) {
    EXPECT_NE(text.find("127.0.0.9"), std::string::npos) << text;
    EXPECT_NE(text.find("39030"), std::string::npos) << "the local port another program may hold: " << text;
    EXPECT_NE(text.find("39031"), std::string::npos) << "the processor's port, for the firewall: " << text;
  }
  // A link that is still open gets its own wording, which must differ from the no-answer text.
  const BilingualText old = ConnectFailureReason(ConnectFailure::OldLinkStillOpen, "127.0.0.9", 3, 39030, 39031, 3000);
  EXPECT_NE(old.en.find("after 3 s"), std::string::npos) << old.en;
  EXPECT_NE(old.en.find("Nothing was sent to 127.0.0.9"), std::string::npos) << old.en;
  EXPECT_NE(old.en, none.en);
}

}  // namespace
}  // namespace orvx
