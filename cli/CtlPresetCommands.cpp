/*
 * Serves the preset commands. List, rename and delete work on the preset library alone, while save
 * and recall need a connected client. Each command first opens the library in the data directory,
 * creating the directory if needed, and finds a preset by kind and ID through FindPreset. Save
 * refuses when any value the preset holds has an unknown origin. Recall builds the expected state,
 * sends the editor's recall plan through SendPlanUntilShown, and checks that every reported value
 * shows what was sent. RefusePresetUnreachable answers save and recall of presets that no report
 * or command reaches, before anything is sent.
 */
#include "CtlPresetCommands.h"

#include "CtlCommandWords.h"
#include "CtlJson.h"
#include "CtlParamCommands.h"
#include "dsp/PresetDatabase.h"
#include "session/DspActions.h"
#include "session/ParamReport.h"
#include "session/PresetList.h"
#include "session/PresetValues.h"
#include "core/XdgPaths.h"

#include <algorithm>
#include <filesystem>

namespace orvx {
namespace {

// Delay and reverb presets belong to their effect, not to a channel, so they print no record
// number and hold null in JSON.
bool OwnRecord(PresetKind kind) { return kind == PresetKind::Delay || kind == PresetKind::Reverb; }
// Limiter and GEQ presets address an output. Every other kind that is not its own record addresses
// an input.
bool OutputKind(PresetKind kind) { return kind == PresetKind::Limiter || kind == PresetKind::Geq; }

std::string Kind(const CtlOptions& o) { return PresetKindWord(o.presetKind); }

/// "input 3", "output 2", or the effect the delay and reverb presets belong to.
std::string RecordText(const CtlOptions& o) {
  if (OwnRecord(o.presetKind)) return "the " + Kind(o);
  // The record is 0-based: record 2 prints "input 3".
  return (OutputKind(o.presetKind) ? "output " : "input ") + std::to_string(o.record + 1);
}

CtlJson RecordJson(const CtlOptions& o) { return OwnRecord(o.presetKind) ? CtlJson(nullptr) : CtlJson(o.record + 1); }

CtlReply Failed(const std::string& error) { return {kExitFailure, {}, error, {}}; }

/// The stored preset with the ID, or the reply that refuses the command.
std::variant<PresetEntry, CtlReply> FindPreset(CPresetDatabase& db, const CtlOptions& o) {
  // A linear search through the whole list of the kind. A read failure gives kExitFailure, while
  // an ID not in the list gives kExitBadArguments.
  auto listed = db.List(o.presetKind);
  if (!listed.Ok()) return Failed("the presets could not be read: " + listed.error);
  for (const PresetEntry& e : listed.value)
    if (e.id == o.presetId) return e;
  return CtlReply{kExitBadArguments, {}, "no " + Kind(o) + " preset has the ID " + std::to_string(o.presetId), {}};
}

/// The preset as save, rename and recall print it.
std::string EntryOut(const CtlOptions& o, const PresetEntry& e, bool withRecord) {
  // Plain output is the preset's row. The JSON adds "record" only when withRecord is set.
  if (!o.json) return PresetRowText(e) + "\n";
  CtlJson doc{{"kind", Kind(o)}, {"id", e.id}, {"name", e.name}};
  if (withRecord) doc["record"] = RecordJson(o);
  return JsonLine(doc);
}

CtlReply List(CPresetDatabase& db, const CtlOptions& o) {
  auto listed = db.List(o.presetKind);
  if (!listed.Ok()) return Failed("the presets could not be read: " + listed.error);
  std::string out;
  CtlJson presets = CtlJson::array();
  for (const PresetEntry& e : listed.value) {
    // The plain text is built even when JSON is asked for, then replaced below.
    out += PresetRowText(e) + "\n";
    presets.push_back({{"id", e.id}, {"name", e.name}});
  }
  if (o.json) out = JsonLine({{"kind", Kind(o)}, {"presets", presets}});
  // An empty list says where it looked: a library in another data directory is not lost.
  std::string note;
  // The note goes with an exit of kExitOk: an empty library is not an error.
  if (listed.value.empty()) note = "no " + Kind(o) + " presets in " + DataDirectoryPath(o.dataDir);
  return {kExitOk, out, {}, note};
}

/// True when every value of the preset the processor reports shows what was sent.
/// The reported values of `held` the processor does not show as sent.
std::vector<std::string> NotShown(const CDeviceState& s, const CDeviceState& sent, const std::vector<ParamAddr>& held) {
  std::vector<std::string> missed;
  // Only values some report carries are compared. Each is compared with AfterWire of the sent
  // value, so rounding on the wire does not count as a miss.
  for (const ParamAddr& a : held)
    if (ReportOf(a) != ReportedBy::None && ReadParam(s, a) != AfterWire(a, ReadParam(sent, a)))
      missed.push_back(AddressedParam(a));
  return missed;
}

}  // namespace

std::string OpenLibrary(const CtlOptions& o, CPresetDatabase& db) {
  // The error_code form of create_directories does not throw, and an existing directory is not an
  // error.
  const std::string dir = DataDirectoryPath(o.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create the data directory " + dir + ": " + ec.message();
  const std::string error = db.Open(dir);
  // An empty string means the library is open, and callers test for empty().
  return error.empty() ? error : "the preset library in " + dir + " cannot be opened: " + error;
}

std::optional<CtlReply> RefusePresetUnreachable(const CtlOptions& o) {
  // Only save and recall can be refused here. Every other command passes.
  if (o.command != CtlCommand::PresetSave && o.command != CtlCommand::PresetRecall) return std::nullopt;
  const std::vector<ParamAddr> held = PresetAddressesOf(o.presetKind, o.record);
  if (o.command == CtlCommand::PresetSave) {
    // Save needs at least one value some report carries. Otherwise the saved preset would be the
    // editor's own values.
    const bool reported =
        std::any_of(held.begin(), held.end(), [](const ParamAddr& a) { return ReportOf(a) != ReportedBy::None; });
    if (reported) return std::nullopt;
    return CtlReply{kExitStateOnly,
                    {},
                    "the processor reports none of the " + Kind(o) + " values of " + RecordText(o) +
                        ": a preset saved from it would hold the editor's own; nothing was saved",
                    {}};
  }
  // Recall needs at least one value some command carries. Values without a command are allowed as
  // long as one other value has one.
  const bool carried =
      std::any_of(held.begin(), held.end(), [](const ParamAddr& a) { return !CommandsFor(a).empty(); });
  if (carried) return std::nullopt;
  return CtlReply{kExitStateOnly,
                  {},
                  "the " + Kind(o) + " values of " + RecordText(o) +
                      " are kept in the editor only: no command carries them to the processor; nothing was sent",
                  {}};
}

CtlReply RunPresetLibrary(const CtlOptions& o) {
  CPresetDatabase db;
  // Everything except list needs an existing ID. After the rename branch, any remaining command is
  // carried out as a delete.
  if (const std::string error = OpenLibrary(o, db); !error.empty()) return Failed(error);
  if (o.command == CtlCommand::PresetList) return List(db, o);
  auto found = FindPreset(db, o);
  if (auto* refusal = std::get_if<CtlReply>(&found)) return *refusal;
  PresetEntry entry = std::get<PresetEntry>(found);
  if (o.command == CtlCommand::PresetRename) {
    if (const std::string error = db.Rename(o.presetKind, entry.id, o.presetName); !error.empty())
      return Failed("the preset was not renamed: " + error);
    // The name is updated in the local copy so the output shows it without reading the library
    // again.
    entry.name = o.presetName;
    return {kExitOk, EntryOut(o, entry, false), {}, {}};
  }
  if (const std::string error = db.Delete(o.presetKind, entry.id); !error.empty())
    return Failed("the preset was not deleted: " + error);
  const std::string out = o.json ? JsonLine({{"kind", Kind(o)}, {"id", entry.id}, {"deleted", entry.name}})
                                 : "deleted " + PresetRowText(entry) + "\n";
  return {kExitOk, out, {}, {}};
}

CtlReply RunPresetSave(CCtlClient& client, const CtlOptions& o) {
  // A preset holds what the processor does: a value it neither reported nor was told by this PC
  // would be a start-up value passed off as the processor's.
  std::vector<std::string> unknown;
  // Every address of the preset is checked before the library is opened, so an unknown value stops
  // the save with nothing written.
  for (const ParamAddr& a : PresetAddressesOf(o.presetKind, o.record))
    if (client.Session().OriginOf(a).provenance == Provenance::Unknown) unknown.push_back(AddressedParam(a));
  if (!unknown.empty())
    return {kExitStateOnly,
            {},
            std::to_string(unknown.size()) + " " + Kind(o) + " values of " + RecordText(o) +
                " are not known (no report carries them, this PC never set them): " + JoinedNames(unknown) +
                "; nothing was saved",
            {}};
  CPresetDatabase db;
  if (const std::string error = OpenLibrary(o, db); !error.empty()) return Failed(error);
  // Stored with its name in one transaction: a failure leaves no preset behind.
  auto saved = db.Save(o.presetKind, PresetBlockOf(o.presetKind, client.State(), o.record), o.presetName);
  if (!saved.Ok()) return Failed("the preset was not saved: " + saved.error);
  return {kExitOk, EntryOut(o, saved.value, true), {}, {}};
}

CtlReply RunPresetRecall(CCtlClient& client, const CtlOptions& o) {
  CPresetDatabase db;
  if (const std::string error = OpenLibrary(o, db); !error.empty()) return Failed(error);
  auto found = FindPreset(db, o);
  if (auto* refusal = std::get_if<CtlReply>(&found)) return *refusal;
  const PresetEntry entry = std::get<PresetEntry>(found);

  CDeviceState& s = client.State();
  // This first recall change only builds the expected state. A failure ends the command with its
  // English text before anything is sent.
  auto first = PresetRecallChange(db, o.presetKind, entry.id, s, o.record);
  if (const auto* message = std::get_if<BilingualText>(&first)) return Failed(message->en);
  // What the processor is to show: the state with the preset's values in it.
  CDeviceState sent = s;
  for (const ParamWrite& w : std::get<ChangeRequest>(first).writes) WriteParam(sent, w.addr, w.value);

  // Captures by reference and rebuilds the change from the live state s on every attempt. If
  // rebuilding fails, the request carries only its origin and no writes.
  auto plan = [&] {  // the writes and frames the editor's recall makes
    PlanRequest request;
    auto change = PresetRecallChange(db, o.presetKind, entry.id, s, o.record);
    if (auto* recalled = std::get_if<ChangeRequest>(&change)) {
      DspAction action = PresetRecall(o.presetKind, std::move(recalled->writes), o.record);
      request.change.writes = std::move(action.writes);
      request.steps = std::move(action.steps);
    }
    request.change.origin = ChangeOrigin::Script;
    return request;
  };
  const std::vector<ParamAddr> held = PresetAddressesOf(o.presetKind, o.record);
  // `shown` compares the live state with `sent` after each refresh.
  if (!SendPlanUntilShown(client, plan, [&] { return NotShown(s, sent, held).empty(); })) {
    // Computed again to name what is missing. It can be empty when the last attempt's refresh
    // failed while the values already matched.
    const std::vector<std::string> missed = NotShown(s, sent, held);
    return {kExitNoAnswer,
            {},
            "the processor did not take the preset" + (missed.empty() ? std::string() : ": " + JoinedNames(missed)),
            {}};
  }
  // In JSON, recall prints the preset with its record. Plain text says where it went.
  if (o.json) return {kExitOk, EntryOut(o, entry, true), {}, {}};
  return {kExitOk, "recalled " + PresetRowText(entry) + " into " + RecordText(o) + "\n", {}, {}};
}

}  // namespace orvx
