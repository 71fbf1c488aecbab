/*
 * Manages the scenes of the session's store: it lists them for the scene keys, saves, renames and
 * deletes them, and recalls them in two steps. PrepareRecall reads a scene file, loads it against
 * the current state and lists what would change; Recall adopts it into the state, switches off
 * control groups, tells the views, and when online submits either the changed frames or a full
 * scene plan. Every call that changes the store runs Refresh afterwards, so m_scenes follows the
 * store.
 */
#include "session/SceneController.h"

#include <algorithm>

#include "device/SceneRecall.h"
#include "session/ChangedFrames.h"
#include "session/TypedValue.h"

namespace orvx {
namespace {

/// A scene's name follows the rule of a channel's name.
constexpr ParamAddr kNameRule{ParamId::InName, 0, 0};

BilingualText NoStore() { return BilingualText::Of(captions::kNoSceneStore); }

}  // namespace

// An empty result means the name is accepted.
BilingualText CheckSceneName(std::string_view utf8Name) {
  const TypedResult checked = ParseTypedValue(kNameRule, utf8Name);
  if (const auto* refusal = std::get_if<TypedRefusal>(&checked)) return {refusal->en, refusal->zh};
  return {};
}

BilingualText CSceneController::Refresh() {
  m_scenes.clear();
  if (!m_store) return NoStore();
  auto listed = m_store->List();
  if (!listed.Ok()) return BilingualText::Same(listed.error);
  m_scenes = std::move(listed.value);
  // Scenes beyond the number of keys are dropped from the list, in the order the store lists them.
  if (m_scenes.size() > static_cast<std::size_t>(kSceneKeys)) m_scenes.resize(kSceneKeys);
  return {};
}

std::string CSceneController::KeyCaption(int key) const {
  // A key without a scene has an empty caption, and SceneOnKey gives 0 for it.
  if (key < 0 || key >= static_cast<int>(m_scenes.size())) return {};
  const SceneRow& row = m_scenes[static_cast<std::size_t>(key)];
  return std::to_string(row.id) + ":" + row.name;
}

std::int64_t CSceneController::SceneOnKey(int key) const {
  if (key < 0 || key >= static_cast<int>(m_scenes.size())) return 0;
  return m_scenes[static_cast<std::size_t>(key)].id;
}

BilingualText CSceneController::Save(std::string_view utf8Name) {
  if (!m_store) return NoStore();
  // An empty name is not checked and goes to the store as it is.
  if (!utf8Name.empty()) {
    if (BilingualText refused = CheckSceneName(utf8Name); !refused.Empty()) return refused;
  }
  const SceneSaved saved = m_store->Save(m_session.State(), utf8Name);
  // Refreshed whether or not the save succeeded.
  Refresh();
  m_saved = saved.row;
  // Saved from a processor: what it never reported and this PC never set is a start-up value.
  m_savedUnknown = m_session.State().link.online ? m_session.UnknownValues() : std::vector<ParamAddr>{};
  // A full store is reported before any error text.
  if (saved.full) return BilingualText::Of(captions::kScenesFull);
  return saved.Ok() ? BilingualText{} : BilingualText::Same(saved.error);
}

BilingualText CSceneController::Rename(std::int64_t id, std::string_view utf8Name) {
  if (!m_store) return NoStore();
  if (BilingualText refused = CheckSceneName(utf8Name); !refused.Empty()) return refused;
  const std::string error = m_store->Rename(id, utf8Name);
  Refresh();
  return error.empty() ? BilingualText{} : BilingualText::Same(error);
}

BilingualText CSceneController::Delete(std::int64_t id) {
  if (!m_store) return NoStore();
  const SceneDeleted deleted = m_store->Delete(id);
  Refresh();
  if (!deleted.Ok()) return BilingualText::Same(deleted.error);
  // A successful delete may still carry a note, shown as the result.
  return deleted.note.empty() ? BilingualText{} : BilingualText::Same(deleted.note);
}

std::variant<RecallPreview, BilingualText> CSceneController::PrepareRecall(std::int64_t id) const {
  if (!m_store) return NoStore();
  const auto found = m_store->Find(id);
  if (!found.Ok()) return BilingualText::Same(found.error);
  if (!found.value) return BilingualText::Same("There is no scene " + std::to_string(id));
  const SceneImage image = ReadSceneFile(found.value->fileName);
  if (!image.Ok()) return BilingualText::Same(image.error);
  auto loaded = LoadSceneImage(image.bytes, m_session.State());
  if (!loaded) return BilingualText::Same("Scene " + std::to_string(id) + " cannot be loaded");
  RecallPreview preview{*found.value, std::move(*loaded), {}};
  // From the current state to the scene's, so `changes` lists what a recall would alter.
  preview.changes = DiffStates(m_session.State(), preview.loaded.state);
  return preview;
}

std::vector<ValueDifference> CSceneController::WithNotKnown(std::vector<ValueDifference> changes,
                                                            const CDeviceState& scene) const {
  // What the processor holds of a value nobody knows may differ from the scene: it is always sent.
  for (const ParamAddr& a : m_unknownBeforeRecall) {
    const bool listed =
        std::any_of(changes.begin(), changes.end(), [&](const ValueDifference& d) { return d.addr == a; });
    // A missing address is added with the scene's value on both sides, so the plan includes its
    // frame.
    if (!listed) changes.push_back({a, ReadParam(scene, a), ReadParam(scene, a)});
  }
  return changes;
}

BilingualText CSceneController::Recall(const RecallPreview& preview, bool changesOnly) {
  CChangePath& path = m_session.Changes();
  if (path.Busy()) return BilingualText::Of(captions::kPlanRunning);
  CDeviceState& state = m_session.State();
  // Taken before AdoptScene overwrites the state, and only for a changes-only recall, the one that
  // reads it.
  m_unknownBeforeRecall = changesOnly ? m_session.UnknownValues() : std::vector<ParamAddr>{};
  AdoptScene(state, preview.loaded.state);
  // A linked group would spread the scene's values of one member over the others.
  std::fill(std::begin(state.controlGroupOn), std::end(state.controlGroupOn), 0);
  path.StateReplaced(change::kAll);
  // Reset before the offline return, so RecallProgress reports no plan when nothing was sent.
  m_recallPlan = 0;
  if (!state.link.online) return {};
  // The scene's values are read from the state just adopted.
  FramePlan plan = changesOnly ? ChangedFramesPlan(WithNotKnown(preview.changes, state), state,
                                                   [this]() -> IGlyphRenderer& { return m_session.Glyphs(); })
                               : SceneRecallPlan(state, m_session.Glyphs());
  m_recallPlan = path.SubmitPlan(std::move(plan), true);
  return {};
}

PlanProgress CSceneController::RecallProgress() const {
  return m_recallPlan == 0 ? PlanProgress{} : m_session.Changes().ProgressOf(m_recallPlan);
}

// Running only while a plan id is held and its progress is not done.
bool CSceneController::RecallRunning() const { return m_recallPlan != 0 && !RecallProgress().Done(); }

}  // namespace orvx
