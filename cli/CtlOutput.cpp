/*
 * Turns processor state and results into output for the terminal, either as plain text lines or as
 * one JSON line per call. It covers status, a single value in the older form, one frame of meters,
 * and errors. Channel names are decoded from the processor's code page to UTF-8 in both forms,
 * while the firmware version is printed as its raw bytes.
 */
#include "CtlOutput.h"

#include "CtlJson.h"
#include "core/NumberText.h"
#include "core/TextCodec.h"
#include "link/ReportParser.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace orvx {
namespace {

// Names are stored in the processor's code page; NameBytes takes the bytes, and GbkToUtf8 decodes
// them for printing.
std::string NameUtf8(const Name& n) { return GbkToUtf8(NameBytes(n)); }

// Inputs use kWireInputs names and outputs kOutputRecords, in record order starting at record 0.
std::vector<std::string> Names(const CDeviceState& s, bool inputs) {
  std::vector<std::string> names;
  const int count = inputs ? kWireInputs : kOutputRecords;
  for (int i = 0; i < count; ++i) names.push_back(NameUtf8(inputs ? s.in[i].shortName : s.out[i].shortName));
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  // The separator goes only between names, so one name prints alone and no names give an empty
  // string.
  for (const std::string& name : names) out += (out.empty() ? "" : " | ") + name;
  return out;
}

}  // namespace

// The JSON and text forms carry the same facts: link state, names, unit count, link diagnostics,
// and where the values came from.
std::string FormatStatus(const CDeviceState& s, const std::string& deviceIp, const LinkDiagnostics& link, bool json) {
  const std::string version = NameBytes(s.firmwareVersion);
  std::ostringstream o;
  if (json) {
    o << JsonLine({{"device", deviceIp},
                   {"online", s.link.online},
                   {"firmware", version},
                   {"names", {{"inputs", Names(s, true)}, {"outputs", Names(s, false)}}},
                   {"unitCount", s.unitCount},
                   {"diagnostics",
                    {{"clampedValues", link.clampedValues},
                     {"droppedFrames", link.droppedFrames},
                     {"lostFrames", link.lostFrames}}},
                   {"values",
                    {{"reported", link.provenance.reported},
                     {"setFromThisPc", link.provenance.setFromThisPc},
                     {"unknown", link.provenance.unknown}}}});
  } else {
    o << "device:   " << deviceIp << "\n"
      << "status:   " << (s.link.online ? "ONLINE" : "OFFLINE") << "\n"
      << "firmware: " << version << "\n"
      << "inputs:   " << Joined(Names(s, true)) << "\n"
      << "outputs:  " << Joined(Names(s, false)) << "\n"
      << "units:    " << s.unitCount << "\n"
      << "received: " << link.clampedValues << " values clamped to their range, " << link.droppedFrames
      << " frames dropped (other hosts, after a stop), " << link.lostFrames << " lost (inbox full)\n"
      << "values:   " << link.provenance.reported << " reported, " << link.provenance.setFromThisPc
      << " set from this PC, " << link.provenance.unknown
      << " unknown (no report carries them, none set from this PC)\n";
  }
  return o.str();
}

std::string FormatValue(const CDeviceState& s, const CtlOptions& opt, bool json) {
  // opt.number counts from 1; the record index r counts from 0, so "in 3" reads s.in[2].
  const int r = opt.number - 1;
  CtlJson doc{{"channel", opt.input ? "in" : "out"}, {"number", opt.number}};
  std::string text;
  switch (opt.property) {
    case CtlProperty::Level: {
      const int level = opt.input ? s.in[r].level : s.out[r].level;
      doc["level"] = level;
      doc["db"] = level - kLevelZeroDb;
      // The dB figure is a whole number, the level less kLevelZeroDb.
      text = std::to_string(level) + " (" + std::to_string(level - kLevelZeroDb) + " dB)";
      break;
    }
    case CtlProperty::Mute: {
      const int mute = opt.input ? s.in[r].mute : s.out[r].mute;
      doc["mute"] = mute;
      text = std::to_string(mute);
      break;
    }
    case CtlProperty::Name: {
      text = NameUtf8(opt.input ? s.in[r].shortName : s.out[r].shortName);
      doc["name"] = text;
      break;
    }
  }
  // The text form carries only the value; the JSON form also names the channel and its number.
  return json ? JsonLine(doc) : text + "\n";
}

std::string FormatMeters(const CDeviceState& s, double elapsedS, bool json) {
  if (json) {
    std::vector<int> inputs, outputs;
    std::vector<std::string> gates;
    for (int i = 0; i < kWireInputs; ++i) inputs.push_back(MeterForDisplay(s.in[i].meter));
    for (int i = 0; i < kOutputRecords; ++i) outputs.push_back(MeterForDisplay(s.out[i].meter));
    for (int i = 0; i < kAutomixInputs; ++i) gates.push_back(IsChannelActive(s.in[i]) ? "ACTIVE" : "WAITING");
    // The time is rounded to hundredths: 1.236 s becomes round(123.6) / 100, which is 1.24.
    return JsonLine(
        {{"t", std::round(elapsedS * 100) / 100}, {"inputs", inputs}, {"outputs", outputs}, {"gates", gates}});
  }
  std::ostringstream o;
  o << FormatFixed(elapsedS, 2) << "s in";
  // Each meter is padded to a width of two, so the columns of successive lines stay aligned.
  for (int i = 0; i < kWireInputs; ++i) o << " " << std::setw(2) << MeterForDisplay(s.in[i].meter);
  o << " | out";
  for (int i = 0; i < kOutputRecords; ++i) o << " " << std::setw(2) << MeterForDisplay(s.out[i].meter);
  o << " | gates ";
  // Only the first kAutomixInputs inputs have a gate, shown as 'A' for active or '.' for waiting.
  for (int i = 0; i < kAutomixInputs; ++i) o << (IsChannelActive(s.in[i]) ? 'A' : '.');
  o << "\n";
  return o.str();
}

std::string FormatError(const std::string& message, int code, bool json) {
  // The JSON form also carries the exit code; the text form carries only the message, behind the
  // program's name.
  if (json) return JsonLine({{"error", message}, {"code", code}});
  return "orvxctl: " + message + "\n";
}

}  // namespace orvx
