/*
 * Builds the bilingual note a page shows for values that no processor command carries.
 * KeptOnlyNote collects each such parameter kind once, in first-seen order. KindName strips the
 * "%d" placeholders from the kind's caption so it reads the same for every band or channel.
 */
#include "session/KeptOnlyNote.h"

#include <algorithm>
#include <string>

namespace orvx {
namespace {

constexpr Caption kSome{"Not sent to the processor (kept here and in scenes): ",
                        "不发送到处理器（保存在编辑器和场景中）："};
constexpr Caption kAll{"Nothing on this page is sent to the processor: the editor and scenes keep these values.",
                       "本页的数值不发送到处理器：由编辑器和场景保存。"};

/// A caption of a kind of value, without the band or channel number it takes ("BAND GAIN").
std::string KindName(ParamId id, Language language) {
  std::string text = Text(Param(id).caption, language);
  for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d")) text.erase(at, 2);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

BilingualText KeptOnlyNote(const std::vector<ParamAddr>& addrs) {
  std::vector<ParamId> kept;
  for (const ParamAddr& a : addrs) {
    if (!CommandsFor(a).empty() || std::find(kept.begin(), kept.end(), a.id) != kept.end()) continue;
    kept.push_back(a.id);
  }
  // When every address has a command, the page shows no note.
  if (kept.empty()) return {};
  // This checks all addresses, not just the collected kinds. When none is carried, the page-wide
  // sentence replaces the list of names.
  const bool all = std::all_of(addrs.begin(), addrs.end(), [](const ParamAddr& a) { return CommandsFor(a).empty(); });
  if (all) return BilingualText(kAll);
  BilingualText note(kSome);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    note.en += (i ? ", " : "") + KindName(kept[i], Language::English);
    note.zh += (i ? "、" : "") + KindName(kept[i], Language::Chinese);
  }
  return note;
}

}  // namespace orvx
