/*
 * Tests the simulator's console, its command-line options and the replies of CSimDevice.
 * ApplyConsoleLine parses one typed line and changes the CSimDevice state. It returns a
 * ConsoleResult that tells the caller whether to send a level report, restart, stay silent for a
 * while or change the link faults. ParseSimOptions turns argument words into SimOptions, a
 * one-line error string or CommandLineHelp. CSimDevice::HandleCommand takes one complete frame and
 * returns the frames to answer with, together with the effect the command had.
 */
#include "ConsoleCommand.h"
#include "SimDevice.h"
#include "SimOptions.h"
#include "WireText.h"

#include "link/Commands.h"
#include "link/FrameChecksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace orvx {
namespace {

TEST(ConsoleCommand, LinesChangeTheProcessorAndSayWhetherToReport) {
  // Each case gives a console line, whether the result asks for a "P" report, a getter for the
  // field the line should change, and the value expected there.
  struct Case {
    const char* line;
    bool sendsP;
    std::function<int(const CDeviceState&)> field;
    int expected;
  };
  const std::vector<Case> cases = {
      {"level in 3 40", true, [](auto& s) { return s.in[2].level; }, 40},
      {"level out 8 0", true, [](auto& s) { return s.out[7].level; }, 0},
      {"mute out 2 1", true, [](auto& s) { return s.out[1].mute; }, 1},
      {"mute in 4 1", false, [](auto& s) { return s.in[3].mute; }, 1},  // "P" has no input mutes
      {"line out 1 1", true, [](auto& s) { return s.out[0].lineLevel; }, 1},
      {"units 3", true, [](auto& s) { return s.unitCount; }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new device per case, so no case sees another's changes.
    CSimDevice d({});
    const ConsoleResult r = ApplyConsoleLine(c.line, d);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.sendLevels, c.sendsP);
    EXPECT_EQ(c.field(d.State()), c.expected);
  }
}

TEST(ConsoleCommand, BadLinesAreRefusedAndChangeNothing) {
  // Each line is out of range, short, malformed or unknown. Input 13, output 9, level 71, "units
  // 5", a wait of 60001, a drop of 101 and a restart of 3601 are refused. "line" is refused for
  // inputs, "faults" is refused without exactly five numbers after a direction, and "restart" is
  // refused with a bad word or a negative or extra number.
  for (const char* line : {"level in 13 40",
                           "level in 3 71",
                           "level in 3",
                           "mute out 9 1",
                           "line in 1 1",
                           "units 5",
                           "talk out 1 50",
                           "silence -1",
                           "wait 60001",
                           "bogus",
                           "level in x 4",
                           "faults in 1 2 3 4",
                           "faults out 1 2 3 4 101",
                           "faults both 1 2 3 4 5",
                           "faults",
                           "drop 101",
                           "drop",
                           "restart x",
                           "restart 1 2",
                           "restart lost 2",
                           "restart -1",
                           "restart 3601"}) {
    SCOPED_TRACE(line);
    CSimDevice d({});
    const CDeviceState before = d.State();
    const ConsoleResult r = ApplyConsoleLine(line, d);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The channel arrays are compared byte for byte, so a change to any field, even one no case
    // reads, fails the test.
    EXPECT_EQ(std::memcmp(d.State().in, before.in, sizeof before.in), 0);
    EXPECT_EQ(std::memcmp(d.State().out, before.out, sizeof before.out), 0);
  }
  CSimDevice d({});
  // An empty line and a line starting with # are accepted and change nothing.
  EXPECT_TRUE(ApplyConsoleLine("", d).ok);
  EXPECT_TRUE(ApplyConsoleLine("# a comment", d).ok);
}

TEST(ConsoleCommand, ARestartKeepsTheValuesOrLosesThoseSetSinceTheStart) {
  SimDeviceSettings settings;
  settings.namesUtf8 = {"Lectern"};
  settings.unitCount = 2;
  struct Case {
    const char* line;
    int downMs;
    int level;  ///< input 3's afterwards: 40 was set at the console, the start value is 70
  };
  // A bare number after "restart" is seconds of silence: 12 becomes 12000 ms. "lost" puts back the
  // values from the settings, while without it the values set at the console survive.
  for (const Case& c : {Case{"restart", 0, 40}, Case{"restart 12", 12000, 40}, Case{"restart lost", 0, 70},
                        Case{"restart 5 lost", 5000, 70}}) {
    SCOPED_TRACE(c.line);
    CSimDevice d(settings);
    ASSERT_TRUE(ApplyConsoleLine("level in 3 40", d).ok);
    ASSERT_TRUE(ApplyConsoleLine("name in 1 Chair", d).ok);
    const ConsoleResult r = ApplyConsoleLine(c.line, d);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.restart);
    EXPECT_EQ(r.silenceMs, c.downMs);
    EXPECT_EQ(d.State().in[2].level, c.level);
    // The name follows the same rule as the level. After "lost" it is the "Lectern" given in the
    // settings, otherwise the "Chair" set at the console.
    EXPECT_EQ(NameBytes(d.State().in[0].shortName), c.level == 70 ? "Lectern" : "Chair");
    // The unit count from the settings survives every kind of restart.
    EXPECT_EQ(d.State().unitCount, 2);
  }
}

TEST(ConsoleCommand, FaultsSetOneDirectionOrBothOff) {
  CSimDevice d({});
  // The five numbers are percentages for loss, dup, reorder, corrupt and split, divided by 100: 10
  // becomes 0.1. Only the named direction is set, and the other stays empty.
  ConsoleResult r = ApplyConsoleLine("faults in 10 20 30 40 50", d);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.inboundFaults.has_value());
  EXPECT_FALSE(r.outboundFaults.has_value());
  EXPECT_DOUBLE_EQ(r.inboundFaults->loss, 0.1);
  EXPECT_DOUBLE_EQ(r.inboundFaults->dup, 0.2);
  EXPECT_DOUBLE_EQ(r.inboundFaults->reorder, 0.3);
  EXPECT_DOUBLE_EQ(r.inboundFaults->corrupt, 0.4);
  EXPECT_DOUBLE_EQ(r.inboundFaults->split, 0.5);
  r = ApplyConsoleLine("faults out 0 0 0 100 0", d);
  ASSERT_TRUE(r.outboundFaults.has_value());
  EXPECT_FALSE(r.inboundFaults.has_value());
  EXPECT_DOUBLE_EQ(r.outboundFaults->corrupt, 1.0);
  // "faults off" returns both directions, each with nothing enabled, so the caller clears both.
  r = ApplyConsoleLine("faults off", d);
  ASSERT_TRUE(r.inboundFaults && r.outboundFaults);
  EXPECT_FALSE(r.inboundFaults->Any() || r.outboundFaults->Any());
}

TEST(ConsoleCommand, NameKeepsSpacesAndTheEightByteLimit) {
  CSimDevice d({});
  ASSERT_TRUE(ApplyConsoleLine("name in 1 Lectern Left", d).ok);
  // Spaces inside the name survive parsing. The name is then cut to 8 bytes: "Lectern Left"
  // becomes "Lectern " with its trailing space.
  EXPECT_EQ(NameBytes(d.State().in[0].shortName), "Lectern ");
  ASSERT_TRUE(ApplyConsoleLine("name out 2 中文名字长", d).ok);
  // The five Chinese characters take two bytes each once converted, 10 in all, so the stored name
  // is cut to 8 bytes.
  EXPECT_EQ(NameBytes(d.State().out[1].shortName).size(), 8u);
}

TEST(SimDevice, AnswersOnlyAfterTheIgnoredQueries) {
  SimDeviceSettings settings;
  // With ignoreZ 1, the first "Z" query gets no frames and is flagged as ignored. The second gets
  // a "%Z," frame and a "%Y," frame.
  settings.ignoreZ = 1;
  settings.firmwareVersion = "19";
  CSimDevice d(settings);
  const SimReply first = d.HandleCommand(FrameZ());
  EXPECT_TRUE(first.ignoredQuery);
  EXPECT_TRUE(first.frames.empty());
  const SimReply second = d.HandleCommand(FrameZ());
  ASSERT_EQ(second.frames.size(), 2u);
  EXPECT_EQ(second.frames[0].substr(0, 3), "%Z,");
  // end()[-2] picks the next-to-last element of the "%Z," frame, which carries the firmware
  // version from the settings.
  EXPECT_EQ(SplitElements(second.frames[0]).end()[-2], "19");
  EXPECT_EQ(second.frames[1].substr(0, 3), "%Y,");
}

TEST(SimDevice, AnswersTheSearchProbeAndTheBasicVersionQuery) {
  CSimDevice d({});
  // The search probe gets one "R" frame whose field 2 reads as zero.
  const SimReply search = d.HandleCommand(FrameR());
  ASSERT_EQ(search.frames.size(), 1u);
  const auto fields = SplitElements(search.frames[0]);
  ASSERT_GE(fields.size(), 3u);
  EXPECT_EQ(fields[0], "R");
  EXPECT_EQ(fields[2], "00") << "field 2 read as a decimal number is 0";
  // The "%r" query gets one frame whose field 2 is the basic version, "300" when the settings give
  // none.
  const SimReply basic = d.HandleCommand(CompleteFrame("%r,01,00,"));
  ASSERT_EQ(basic.frames.size(), 1u);
  EXPECT_EQ(SplitElements(basic.frames[0])[2], "300");
}

TEST(SimDevice, NamesFromOptionsAreStoredAsGbk) {
  SimDeviceSettings settings;
  settings.namesUtf8 = {"Lectern", "", "中文"};
  CSimDevice d(settings);
  EXPECT_EQ(NameBytes(d.State().in[0].shortName), "Lectern");
  // The Chinese name is stored as the converted bytes, not its UTF-8 bytes.
  EXPECT_EQ(NameBytes(d.State().in[2].shortName), "\xD6\xD0\xCE\xC4");
  // Only the first three names are given, so input 4 keeps its default.
  EXPECT_EQ(NameBytes(d.State().in[3].shortName), "CH 4") << "missing names keep their defaults";
}

TEST(SimDevice, UnitsAreAssignedCalledAndReportedInTheNames) {
  SimDeviceSettings settings;
  settings.unitCount = 3;
  CSimDevice d(settings);
  CDeviceState editor;
  editor.ResetToDefaults();
  const std::uint8_t slots[kUnitSlotBytes] = {3, 0, 0, 0, 17};  // CH03, NULL, NULL, NULL, D01
  std::copy(std::begin(slots), std::end(slots), editor.unitSlots[1]);
  // FrameX carries the editor's slot row for unit 2 (unitSlots[1]), and the device applies it.
  EXPECT_EQ(d.HandleCommand(FrameX(editor, 2)).effect.kind, CommandKind::Applied);
  // FrameW(2) calls unit 2. It is reported as a UnitCall effect and answered with no frames.
  const SimReply call = d.HandleCommand(FrameW(2));
  EXPECT_EQ(call.effect.kind, CommandKind::UnitCall);
  EXPECT_EQ(call.effect.unit, 2);
  EXPECT_TRUE(call.frames.empty()) << "a unit call is not answered";

  const SimReply full = d.HandleCommand(FrameZ());
  ASSERT_EQ(full.frames.size(), 2u);
  const auto y = SplitElements(full.frames[1]);
  // The "%Y," frame has six elements. Element 2 holds every unit's slot bytes in hex, 10
  // characters per unit, with a zero slot written as FF. Unit 2's row {3, 0, 0, 0, 17} becomes
  // "03FFFFFF11", 17 being 11 in hex.
  ASSERT_EQ(y.size(), 6u);
  EXPECT_EQ(y[2].substr(10, 10), "03FFFFFF11") << "unit 2's slots, empty ones as FF";
  EXPECT_EQ(y[2].substr(0, 10), "FFFFFFFFFF");
  EXPECT_EQ(y[4], "3") << "the units present";
  // The console's "units" changes the count that later "Z" answers report in element 4.
  ASSERT_TRUE(ApplyConsoleLine("units 1", d).ok);
  EXPECT_EQ(SplitElements(d.HandleCommand(FrameZ()).frames[1])[4], "1");
}

TEST(SimOptions, DefaultsStayOnLoopback) {
  // With no words at all, parsing succeeds.
  const auto parsed = ParseSimOptions({});
  ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed));
  const SimOptions& o = std::get<SimOptions>(parsed);
  EXPECT_EQ(o.server.ip, "127.0.0.2");
  EXPECT_EQ(o.server.port, 39030);
  EXPECT_EQ(o.server.replyPort, 39030) << "the processor answers on the editor's port";
  EXPECT_EQ(o.server.rate, 20);
  EXPECT_EQ(o.server.device.firmwareVersion, "32");
  EXPECT_FALSE(o.server.faults.Any());
}

TEST(SimOptions, ParsesEveryOptionAndRefusesBadValues) {
  // --loss, --dup, --reorder, --corrupt and --split set server.faults. --drop and --in-reorder set
  // the inbound side, loss and reorder. --fault takes a comma-separated list of firmware faults.
  const auto parsed = ParseSimOptions({"--ip",
                                       "127.0.0.23",
                                       "--port",
                                       "0",
                                       "--version",
                                       "19",
                                       "--names",
                                       "A,B",
                                       "--rate",
                                       "1000",
                                       "--loss",
                                       "0.2",
                                       "--dup",
                                       "0.05",
                                       "--reorder",
                                       "0.05",
                                       "--corrupt",
                                       "0.05",
                                       "--split",
                                       "0.1",
                                       "--seed",
                                       "42",
                                       "--duration",
                                       "1.5",
                                       "--ignore-z",
                                       "1",
                                       "--quiet",
                                       "--reply-port",
                                       "40001",
                                       "--units",
                                       "3",
                                       "--basic-version",
                                       "299",
                                       "--fault",
                                       "drop-block=4,bad-crc,no-result",
                                       "--drop",
                                       "0.3",
                                       "--in-reorder",
                                       "0.4"});
  ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed)) << std::get<std::string>(parsed);
  const SimOptions& o = std::get<SimOptions>(parsed);
  EXPECT_EQ(o.server.ip, "127.0.0.23");
  EXPECT_EQ(o.server.port, 0);
  EXPECT_EQ(o.server.device.firmwareVersion, "19");
  EXPECT_EQ(o.server.device.namesUtf8, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(o.server.rate, 1000);
  EXPECT_DOUBLE_EQ(o.server.faults.loss, 0.2);
  EXPECT_DOUBLE_EQ(o.server.faults.split, 0.1);
  EXPECT_DOUBLE_EQ(o.server.inbound.loss, 0.3);
  EXPECT_DOUBLE_EQ(o.server.inbound.reorder, 0.4);
  EXPECT_DOUBLE_EQ(o.server.inbound.dup, 0.0);
  EXPECT_EQ(o.server.seed, 42u);
  EXPECT_DOUBLE_EQ(o.durationS, 1.5);
  EXPECT_EQ(o.server.device.ignoreZ, 1);
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.server.replyPort, 40001);
  EXPECT_EQ(o.server.device.unitCount, 3);
  EXPECT_EQ(o.server.device.basicVersion, "299");
  EXPECT_EQ(o.server.device.firmwareFaults.dropBlockReply, 4);
  EXPECT_TRUE(o.server.device.firmwareFaults.badCrc);
  EXPECT_TRUE(o.server.device.firmwareFaults.noResult);

  // Each bad list is refused with an error that names the option and, for an option given a value,
  // the bad word. The error must be a single line. "--version" with no word is refused, and
  // "--script" does not take the following option as its value.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--ip", "localhost"},
                                                                                   {"--port", "70000"},
                                                                                   {"--rate", "0"},
                                                                                   {"--loss", "1.5"},
                                                                                   {"--in-dup", "-0.1"},
                                                                                   {"--version", "3,2"},
                                                                                   {"--version"},
                                                                                   {"--seed", "-1"},
                                                                                   {"--script", "--quiet"},
                                                                                   {"--frobnicate", "1"},
                                                                                   {"--talkers", "13"},
                                                                                   {"--units", "5"},
                                                                                   {"--reply-port", "65536"},
                                                                                   {"--basic-version", "3.0"},
                                                                                   {"--fault", "drop-block"},
                                                                                   {"--fault", "slow"}}) {
    const auto refused = ParseSimOptions(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << bad[0];
    const std::string& error = std::get<std::string>(refused);
    EXPECT_NE(error.find(bad[0]), std::string::npos) << "the option is named: " << error;
    // The unknown option is only named; its value need not appear in the error.
    if (bad.size() > 1 && bad[0] != "--frobnicate") {
      EXPECT_NE(error.find(bad[1]), std::string::npos) << "and the bad word: " << error;
    }
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(SimOptions, HelpListsEveryOptionAndWinsOverABadWord) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--port", "70000", "--help"}, {"--version", "-h"}}) {
    const auto parsed = ParseSimOptions(words);
    ASSERT_TRUE(std::holds_alternative<CommandLineHelp>(parsed)) << words[0];
    const std::string& help = std::get<CommandLineHelp>(parsed).text;
    EXPECT_NE(help.find("usage: orvx-sim [OPTIONS]"), std::string::npos) << help;
    for (const char* option :
         {"--ip",    "--port",   "--reply-port", "--version", "--names",         "--rate", "--talkers",
          "--loss",  "--dup",    "--reorder",    "--corrupt", "--split",         "--seed", "--ignore-z",
          "--units", "--script", "--duration",   "--quiet",   "--basic-version", "--fault"})
      EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(help.find("Console (stdin)"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvx
