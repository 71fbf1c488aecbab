/*
 * CSceneRun opens the preset library and a scene store over it in the data directory, then runs
 * the one scene action the options choose. m_store points at a store local to Run, so it is valid
 * only while Run is running. List, rename, delete, export and import use the store alone. Save,
 * recall and a diff against "device" use the connected client, which may be null otherwise. Recall
 * refuses out-of-range scenes unless forced, pushes through the scene controller, waits for the
 * push, and checks the processor with CheckPushed. RefuseSceneBeforeConnect repeats the
 * out-of-range check before connecting.
 */
#include "CtlSceneCommands.h"
#include "CtlPresetCommands.h"

#include <filesystem>

#include "CtlJson.h"
#include "CtlParamCommands.h"
#include "CtlPushCheck.h"
#include "CtlUnknownValues.h"
#include "core/AtomicFile.h"
#include "core/NumberText.h"
#include "core/XdgPaths.h"
#include "core/StateImage.h"
#include "device/SceneRecall.h"
#include "session/SceneController.h"
#include "session/SceneJson.h"

namespace orvx {
namespace {

/// How long a recall's push may take beyond its own pauses before orvxctl stops waiting.
constexpr int kPushMarginMs = 10'000;

// Leaves out and note empty. The code defaults to kExitFailure.
CtlReply Failure(const std::string& error, int code = kExitFailure) {
  CtlReply r;
  r.code = code;
  r.error = error;
  return r;
}

// The exit code stays kExitOk. JSON prints as one line, and text gets a trailing newline.
CtlReply Printed(const std::string& text, const CtlJson& doc, bool json) {
  CtlReply r;
  r.out = json ? JsonLine(doc) : text + "\n";
  return r;
}

/// "3 values lie outside their ranges (in.level 1, ...)".
std::string OutOfRangeText(const LoadedScene& loaded) {
  std::vector<std::string> names;
  for (const ParamAddr& a : loaded.outOfRange) names.push_back(AddressedParam(a));
  const std::size_t n = loaded.outOfRange.size();
  // At most five names are shown: seven addresses print "7 values lie outside their ranges (a, b,
  // c, d, e and 2 more)".
  return std::to_string(n) + (n == 1 ? " value lies" : " values lie") + " outside their ranges (" +
         JoinedNames(names, 5) + ")";
}

std::string SceneTitle(const SceneRow& row) { return "scene " + std::to_string(row.id) + " \"" + row.name + "\""; }

/// One side of a diff: a state, what it is called, why there is none.
struct DiffSide {
  CDeviceState state;
  std::string title;
  std::string error;
  // How many values were clamped while loading this side. Diff puts the count in its note.
  int clamped = 0;
};

class CSceneRun {
public:
  // client may be null for commands that need no processor. Save, Recall and a "device" diff side
  // use it, so those need a client.
  CSceneRun(const CtlOptions& o, CCtlClient* client) : m_o(o), m_client(client) {}

  CtlReply Run() {
    if (const std::string error = OpenLibrary(m_o, m_db); !error.empty()) return Failure(error);
    // The store lives on Run's stack. m_store is valid only until Run returns.
    CSceneStore store(m_db, DataDirectoryPath(m_o.dataDir));
    m_store = &store;
    switch (m_o.scene) {
      case SceneAction::List: return List();
      case SceneAction::Save: return Save();
      case SceneAction::Recall: return Recall();
      case SceneAction::Rename: return Rename();
      case SceneAction::Delete: return Delete();
      case SceneAction::Export: return Export();
      case SceneAction::Import: return Import();
      case SceneAction::Diff: return Diff();
    }
    // Reached only for a SceneAction value outside the cases above.
    return Failure("unknown scene command", kExitBadArguments);
  }

private:
  CtlReply List() {
    const auto listed = m_store->List();
    if (!listed.Ok()) return Failure(listed.error);
    std::string text;
    CtlJson rows = CtlJson::array();
    for (const SceneRow& row : listed.value) {
      // The id, name and file are separated by two spaces.
      text += std::to_string(row.id) + "  " + row.name + "  " + row.fileName + "\n";
      rows.push_back({{"id", row.id}, {"name", row.name}, {"file", row.fileName}});
    }
    CtlReply r;
    // The JSON form is a bare array of rows.
    r.out = m_o.json ? JsonLine(rows) : text;
    // An empty list says where it looked: scenes in another data directory are not lost.
    if (listed.value.empty()) r.note = "no scenes in " + m_store->DataDirectory().string();
    return r;
  }

  CtlReply Save() {
    CSceneController scenes(m_client->Session(), m_store);
    // A non-empty refusal text means the save did not happen.
    if (const BilingualText refused = scenes.Save(m_o.sceneName); !refused.Empty()) return Failure(refused.en);
    const SceneRow& row = scenes.Saved();
    // Values of unknown origin do not stop the save. They are named in the JSON "unknown" key and
    // in the note.
    const std::vector<std::string> unknown = UnknownNames(scenes.SavedUnknown());
    CtlReply r = Printed("saved " + SceneTitle(row) + " as " + row.fileName,
                         {{"id", row.id}, {"name", row.name}, {"file", row.fileName}, {"unknown", unknown}}, m_o.json);
    if (!unknown.empty()) r.note = NotKnownNote(unknown);
    return r;
  }

  CtlReply Recall() {
    CSceneController scenes(m_client->Session(), m_store);
    auto prepared = scenes.PrepareRecall(m_o.sceneId);
    if (const auto* refused = std::get_if<BilingualText>(&prepared)) return Failure(refused->en);
    const RecallPreview& preview = std::get<RecallPreview>(prepared);
    // A damaged or foreign file is not sent unless the operator insists.
    if (!preview.loaded.outOfRange.empty() && !m_o.force)
      return Failure(SceneTitle(preview.scene) + ": " + OutOfRangeText(preview.loaded) +
                         "; nothing was sent (--force clamps them into their ranges and sends the scene)",
                     kExitOutOfRange);
    if (const BilingualText refused = scenes.Recall(preview, m_o.changesOnly); !refused.Empty())
      return Failure(refused.en);
    // The state copied right after Recall, before the push is pumped, is the expected state for
    // the budget's plan and for CheckPushed.
    const CDeviceState pushed = m_client->State();
    // The budget is the recall plan's own pauses plus the margin: pauses of 2,000 ms give 12,000
    // ms.
    const int budgetMs = PlanPauseMs(SceneRecallPlan(pushed, m_client->Session().Renderer())) + kPushMarginMs;
    // Pumps until the controller stops running the recall. Running out of time ends the command
    // with kExitNoAnswer.
    if (!m_client->Pump(budgetMs, [&] { return !scenes.RecallRunning(); }))
      return Failure("the push did not finish in time", kExitNoAnswer);
    // The number of datagrams sent, read once the push has finished, is used in the messages
    // below.
    const int sent = scenes.RecallProgress().sent;
    // The processor is read again: every value a report carries must be what was pushed.
    if (const std::string missed = CheckPushed(*m_client, pushed); !missed.empty())
      return Failure("sent " + std::to_string(sent) + " datagrams of " + SceneTitle(preview.scene) + ", but " + missed,
                     kExitNoAnswer);
    CtlReply r;
    // The clamped count goes into the caption's number.
    if (preview.loaded.clamped > 0) r.note = Numbered(captions::kSceneValuesClamped.en, preview.loaded.clamped);
    const std::string text = "recalled " + SceneTitle(preview.scene) + ": " + std::to_string(preview.changes.size()) +
                             " values changed, " + std::to_string(sent) + " datagrams sent" +
                             (m_o.changesOnly ? " (the changes only)" : "");
    r.out = m_o.json ? JsonLine({{"id", preview.scene.id},
                                 {"name", preview.scene.name},
                                 {"changes", preview.changes.size()},
                                 {"clamped", preview.loaded.clamped},
                                 {"datagrams", sent},
                                 {"changesOnly", m_o.changesOnly}})
                     : text + "\n";
    return r;
  }

  CtlReply Rename() {
    // The name is checked by the editor's rule before the store is touched.
    if (const BilingualText refused = CheckSceneName(m_o.sceneName); !refused.Empty())
      return Failure(refused.en, kExitBadArguments);
    if (const std::string error = m_store->Rename(m_o.sceneId, m_o.sceneName); !error.empty()) return Failure(error);
    return Printed("renamed scene " + std::to_string(m_o.sceneId) + " to \"" + m_o.sceneName + "\"",
                   {{"id", m_o.sceneId}, {"name", m_o.sceneName}}, m_o.json);
  }

  CtlReply Delete() {
    // When the file went to the trash, trashed holds its path; otherwise it is empty and nothing
    // is added to the text.
    const SceneDeleted deleted = m_store->Delete(m_o.sceneId);
    if (!deleted.Ok()) return Failure(deleted.error);
    std::string text = "deleted scene " + std::to_string(m_o.sceneId);
    if (!deleted.trashed.empty()) text += "; its file is in the trash: " + deleted.trashed.string();
    CtlReply r = Printed(text, {{"id", m_o.sceneId}, {"trashed", deleted.trashed.string()}}, m_o.json);
    // Any note from the delete is passed on as the reply's remark.
    r.note = deleted.note;
    return r;
  }

  CtlReply Export() {
    const auto found = m_store->Find(m_o.sceneId);
    if (!found.Ok()) return Failure(found.error);
    if (!found.value) return Failure("There is no scene " + std::to_string(m_o.sceneId));
    // The scene's bytes are read from the file the row names.
    const SceneImage image = ReadSceneFile(found.value->fileName);
    if (!image.Ok()) return Failure(image.error);
    const std::string doc = SceneImageToJson(image.bytes, found.value->name, found.value->id);
    // The file is written atomically, so a failed export does not leave a half-written target.
    if (!WriteFileAtomically(m_o.sceneFile, doc)) return Failure("Cannot write " + m_o.sceneFile);
    return Printed("exported " + SceneTitle(*found.value) + " to " + m_o.sceneFile,
                   {{"id", found.value->id}, {"file", m_o.sceneFile}}, m_o.json);
  }

  CtlReply Import() {
    const auto text = ReadWholeFile(m_o.sceneFile);
    if (!text) return Failure("Cannot read " + m_o.sceneFile);
    // --force and --partial go to the parser. Its outOfRange count picks between kExitOutOfRange
    // and kExitFailure.
    const SceneFromJson doc = SceneImageFromJson(*text, {m_o.force, m_o.partial});
    if (!doc.Ok())
      return Failure(m_o.sceneFile + ": " + doc.error, doc.outOfRange > 0 ? kExitOutOfRange : kExitFailure);
    // The document's name follows the rule of a scene's name, as typed in the editor.
    if (!doc.name.empty()) {
      if (const BilingualText refused = CheckSceneName(doc.name); !refused.Empty())
        return Failure(m_o.sceneFile + ": the name \"" + doc.name + "\": " + refused.en, kExitBadArguments);
    }
    const SceneSaved saved = m_store->SaveImage(doc.image, doc.name);
    // A full store is reported with its own caption before any other save error.
    if (saved.full) return Failure(captions::kScenesFull.en);
    if (!saved.Ok()) return Failure(saved.error);
    CtlReply r = Printed("imported " + m_o.sceneFile + " as " + SceneTitle(saved.row),
                         {{"id", saved.row.id},
                          {"name", saved.row.name},
                          {"file", saved.row.fileName},
                          {"filled", doc.filled},
                          {"outOfRange", doc.outOfRange}},
                         m_o.json);
    if (doc.filled > 0)
      r.note = std::to_string(doc.filled) + " values the document lacks were given their start-up values";
    // Both notes can apply, joined by "; ".
    if (doc.outOfRange > 0)
      r.note += (r.note.empty() ? "" : "; ") + std::to_string(doc.outOfRange) +
                " values outside their ranges are stored as they are: a recall refuses them without --force";
    return r;
  }

  /// The state a scene image becomes when recalled here: over the processor's when connected, else
  /// over the start-up values.
  DiffSide Loaded(std::span<const std::uint8_t> image, std::string title) {
    DiffSide side;
    side.title = std::move(title);
    // Start-up values, used as the base only when there is no client.
    CDeviceState base;
    base.ResetToDefaults();
    const auto loaded = LoadSceneImage(image, m_client ? m_client->State() : base);
    // The error side keeps its title in the message.
    if (!loaded) return {{}, {}, side.title + " is not a scene", 0};
    side.state = loaded->state;
    side.clamped = loaded->clamped;
    return side;
  }

  DiffSide Side(const std::string& word) {
    // The "device" side copies the connected state, so it needs a client.
    if (word == "device") return {m_client->State(), "device " + m_o.deviceIp, {}, 0};
    // The side's kind is chosen by suffix: ".json" and ".dat" are files, and any other word is a
    // scene ID.
    if (word.ends_with(".json")) {
      const auto text = ReadWholeFile(word);
      if (!text) return {{}, {}, "Cannot read " + word, 0};
      // Parsed with the default options, unlike Import, which passes --force and --partial.
      const SceneFromJson doc = SceneImageFromJson(*text);
      if (!doc.Ok()) return {{}, {}, word + ": " + doc.error, 0};
      return Loaded(doc.image, word);
    }
    if (word.ends_with(".dat")) {
      const SceneImage image = ReadSceneFile(word);
      if (!image.Ok()) return {{}, {}, image.error, 0};
      return Loaded(image.bytes, word);
    }
    const std::int64_t id = std::stoll(word);
    const auto found = m_store->Find(id);
    if (!found.Ok()) return {{}, {}, found.error, 0};
    if (!found.value) return {{}, {}, "There is no scene " + word, 0};
    const SceneImage image = ReadSceneFile(found.value->fileName);
    if (!image.Ok()) return {{}, {}, image.error, 0};
    return Loaded(image.bytes, SceneTitle(*found.value));
  }

  CtlReply Diff() {
    const DiffSide from = Side(m_o.diffFrom);
    if (!from.error.empty()) return Failure(from.error);
    const DiffSide to = Side(m_o.diffTo);
    if (!to.error.empty()) return Failure(to.error);
    // The processor is known by its reports and by what this PC set; the rest of its state is not
    // known, and never reads as equal.
    const bool device = m_o.diffFrom == "device" || m_o.diffTo == "device";
    int notKnownAlike = 0;
    const auto diffs =
        device ? DiffWithProcessor(from.state, to.state, m_o.diffFrom == "device", KnownOnProcessor(), &notKnownAlike)
               : DiffStates(from.state, to.state);
    CtlReply r;
    for (const DiffSide* side : {&from, &to}) {
      if (side->clamped > 0)
        r.note += side->title + ": " + Numbered(captions::kSceneValuesClamped.en, side->clamped) + " ";
    }
    // The count DiffWithProcessor left in notKnownAlike, in the chosen language.
    if (notKnownAlike > 0) r.note += Numbered(Text(captions::kNotKnownCount, m_o.language), notKnownAlike);
    if (!m_o.json) {
      r.out = FormatDiff(diffs, from.state, from.title, to.title, m_o.language);
      return r;
    }
    CtlJson list = CtlJson::array();
    // The rows run parallel to diffs and are read with the same index.
    const std::vector<DiffRow> rows = DiffRows(diffs, from.state, m_o.language);
    for (std::size_t i = 0; i < diffs.size(); ++i) {
      const ParamDef& d = Param(diffs[i].addr.id);
      CtlJson item = {
          {"page", rows[i].page}, {"channel", rows[i].channel}, {"parameter", rows[i].parameter}, {"param", d.name}};
      // The record is written 1-based and only for non-Device scope. The index is written only
      // when the parameter has indices.
      if (d.scope != ParamScope::Device) item["record"] = diffs[i].addr.record + 1;
      if (d.indices > 0) item["index"] = diffs[i].addr.index + 1;
      item["from"] = rows[i].from;
      item["to"] = rows[i].to;
      if (d.display.kind != DisplayKind::Text) {
        // A raw value is null on a side whose value is not known. Text parameters have no raw
        // keys.
        item["fromRaw"] = diffs[i].fromNotKnown ? CtlJson(nullptr) : CtlJson(diffs[i].from.raw);
        item["toRaw"] = diffs[i].toNotKnown ? CtlJson(nullptr) : CtlJson(diffs[i].to.raw);
      }
      list.push_back(std::move(item));
    }
    r.out = JsonLine({{"from", from.title},
                      {"to", to.title},
                      {"count", diffs.size()},
                      {"notKnownAlike", notKnownAlike},
                      {"differences", list}});
    return r;
  }

  /// Whether the connected processor's value at an address is known (reported or set from this PC).
  KnownFn KnownOnProcessor() const {
    // Captures this and dereferences m_client. It is only called from a diff with a "device" side,
    // which needs a client.
    return [this](const ParamAddr& a) { return m_client->Session().OriginOf(a).provenance != Provenance::Unknown; };
  }

  const CtlOptions& m_o;
  CCtlClient* m_client;
  CPresetDatabase m_db;
  CSceneStore* m_store = nullptr;
};

}  // namespace

// The temporary CSceneRun lives for the whole Run call, which m_store relies on.
CtlReply RunScene(const CtlOptions& o, CCtlClient* client) { return CSceneRun(o, client).Run(); }

std::optional<CtlReply> RefuseSceneBeforeConnect(const CtlOptions& o) {
  // Only a scene recall without --force is checked. Everything else passes.
  if (o.command != CtlCommand::Scene || o.scene != SceneAction::Recall || o.force) return std::nullopt;
  CPresetDatabase db;
  if (!OpenLibrary(o, db).empty()) return std::nullopt;  // said again once connected
  CSceneStore store(db, DataDirectoryPath(o.dataDir));
  const auto found = store.Find(o.sceneId);
  // A missing scene or unreadable file is also left for the connected run to report.
  if (!found.Ok() || !found.value) return std::nullopt;
  const SceneImage image = ReadSceneFile(found.value->fileName);
  if (!image.Ok()) return std::nullopt;
  CDeviceState base;
  base.ResetToDefaults();
  // Loaded over start-up values, since no processor state exists yet. Whether a value is out of
  // range depends on the image alone.
  const auto loaded = LoadSceneImage(image.bytes, base);
  if (!loaded || loaded->outOfRange.empty()) return std::nullopt;
  // Refused before anything reaches the processor, the handshake included.
  return Failure(SceneTitle(*found.value) + ": " + OutOfRangeText(*loaded) +
                     "; nothing was sent (--force clamps them into their ranges and sends the scene)",
                 kExitOutOfRange);
}

}  // namespace orvx
