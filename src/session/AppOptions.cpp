/*
 * Builds the editor's command line. DescribeOptions adds every option to a CLI::App, each with a
 * target or callback that writes into one AppOptions, so one description serves both the help text
 * and parsing. AppUsage runs it against a local AppOptions only to render help. ParseAppOptions
 * runs it against the result's options and lets ParseCommandLine report a help request or an
 * error. It then rejects --demo combined with --device.
 */
#include "session/AppOptions.h"

#include <cstdio>

#include "CommandLine.h"

namespace orvx {
namespace {

/// "1366x768": the window size of the screenshots, 640x480 up to 8192x8192.
std::optional<std::string> ReadScreenshotSize(const std::string& v, AppOptions& o) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // Exactly three conversions must succeed. A fourth into `rest` means trailing text: "1920x1080p"
  // yields 4 and is refused. "1920x1080" yields 3 with x == 'x' and passes the 640..8192 by
  // 480..8192 bounds; "800X600" fails the 'x' test.
  if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 640 || h < 480 || w > 8192 ||
      h > 8192)
    return "'" + v + "' is not WIDTHxHEIGHT, at least 640x480";
  // Both fields are written only after every check has passed, so a refused size leaves the
  // earlier values untouched.
  o.screenshotWidth = w;
  o.screenshotHeight = h;
  return std::nullopt;
}

/// Every option of the editor, read into `o`.
void DescribeOptions(CLI::App& app, AppOptions& o) {
  ShapeCommandLine(app);
  app.add_flag_callback(
      "--demo", [&o] { o.demo = true; }, "start orvx-sim on 127.0.0.2 and connect to it");
  AddAddressOption(app, "--device", o.deviceIp, "processor address for this run (the saved one otherwise)");
  AddAddressOption(app, "--local-ip", o.localIp, "local address the link binds");
  AddSubnetOption(app, "--search-subnet", o.searchSubnet,
                  "subnet the SYSTEM page's search probes (default: the PC's active\nnon-loopback interface; the "
                  "demo searches 127.0.0; screenshots\nsearch only a subnet named here or the demo's)");
  AddTextOption(app, "--data-dir", "DIR", o.dataDir,
                "presets, scenes and firmware (default $XDG_DATA_HOME/orvx-editor)");
  AddWordOption(
      app, "--lang", "en|zh",
      [&o](const std::string& v) -> std::optional<std::string> {
        if (v == "en")
          o.language = Language::English;
        else if (v == "zh")
          o.language = Language::Chinese;
        else
          return "'" + v + "' is not en or zh";
        // Returning nullopt accepts the word; a returned string is the error text shown for it, as
        // in ReadScreenshotSize.
        return std::nullopt;
      },
      "caption language");
  AddTextOption(app, "--screenshot", "DIR", o.screenshotDir, "render every view to DIR as PNG files and exit");
  AddWordOption(
      app, "--screenshot-size", "WxH", [&o](const std::string& v) { return ReadScreenshotSize(v, o); },
      "window size of the screenshots (default 1920x1080)");
  AddTextOption(app, "--only", "NAME", o.screenshotOnly, "render only the views whose file name contains NAME");
}

}  // namespace

std::string AppUsage() {
  // Only the help text is wanted here, so the values the descriptions bind to are thrown away with
  // this local.
  AppOptions unused;
  CLI::App app(
      "orvx-editor: the ORVX-64Q editor: every setting of the processor and its conference units,\nlive meters, "
      "presets and scenes.",
      "orvx-editor");
  DescribeOptions(app, unused);
  return app.help();
}

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
  AppOptionsResult r;
  CLI::App app("", "orvx-editor");
  DescribeOptions(app, r.options);
  // An empty outcome means parsing succeeded. Otherwise it holds either CommandLineHelp, which
  // sets help without an error, or an error string; both return before the combination check.
  if (auto outcome = ParseCommandLine(app, args)) {
    if (std::holds_alternative<CommandLineHelp>(*outcome))
      r.options.help = true;
    else
      r.error = std::get<std::string>(*outcome);
    return r;
  }
  // This is checked only after parsing, because each option fills its field independently;
  // deviceIp is set only when --device was given.
  if (r.options.demo && r.options.deviceIp) r.error = "--demo and --device cannot be combined";
  return r;
}

}  // namespace orvx
