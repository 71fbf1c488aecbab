/*
 * Turns command-line words into a parameter address and, for commands that carry one, a value.
 * ReadParamWords looks up the parameter name, then reads a 1-based number for the record word and
 * one for the index word when the parameter has them, and stores the 0-based address in the
 * options. It then hands the next word to ParseCtlValue, which chooses text, raw or display-unit
 * parsing. Every failure comes back as an English message rather than a flag, so the caller can
 * print it as it stands. On success no message is returned and the options hold the address and
 * value.
 */
#include "CtlParamArgs.h"

#include "core/NumberText.h"
#include "core/TextParse.h"
#include "session/TypedValue.h"

#include <cmath>

namespace orvx {
namespace {

// Formats a raw number in the parameter's English display form, so range messages show the
// operator's units, not wire values.
std::string Shown(const ParamAddr& a, std::int32_t raw) { return FormatParam(a, {raw, {}}, Language::English); }

/// A number in the operator's units maps into the raw range (ParseParam itself clamps, as a value
/// box does; a script is told instead).
bool NumberInRange(const ParamAddr& a, const std::string& text) {
  const ParamDef& d = Param(a.id);
  const DisplayRule& r = d.display;
  const auto shown = ParseTypedNumber(text, r.unit, r.prefix);
  if (!shown) return false;
  // The display number goes back to raw: with scale 0.5 and offset 0, a typed 3 becomes round(3 /
  // 0.5) - 0 = 6. That raw value is then checked against rawMin and this record's own maximum from
  // RawMaxFor.
  const double raw = std::round(*shown / r.scale) - r.offset;
  return raw >= d.rawMin && raw <= RawMaxFor(d, a.record);
}

/// What may be typed: the number range, or the captions of a switch or list.
std::string Choices(const ParamAddr& a) {
  const ParamDef& d = Param(a.id);
  // A number shows as "min .. max" in display units. A List takes its captions from ItemsFor for
  // this record, while any other kind uses the fixed items. The captions are joined with "|".
  if (d.display.kind == DisplayKind::Number) return Shown(a, d.rawMin) + " .. " + Shown(a, RawMaxFor(d, a.record));
  std::string text;
  for (const Caption& c : d.display.kind == DisplayKind::List ? ItemsFor(d, a.record) : d.display.items)
    text += (text.empty() ? "" : "|") + std::string(Text(c, Language::English));
  return text;
}

// A 1-based word bounded to 1..last. A non-numeric or out-of-range word gives nothing, which
// ReadParamWords turns into a message.
std::optional<int> Count(const std::string& word, int last) { return ParseNumber<int>(word, 1, last); }

}  // namespace

// The word the operator types before the record number. An empty word (Device scope) means there
// is no record to choose, so ReadParamWords reads no number for it and AddressedParam prints none.
std::string_view RecordWord(const ParamDef& def) {
  switch (def.scope) {
    case ParamScope::Input: return "CH";
    case ParamScope::Output: return "OUT";
    case ParamScope::Device: return {};
    case ParamScope::MuteGroup:
    case ParamScope::ControlGroup: return "GROUP";
    case ParamScope::Unit: return "UNIT";
  }
  return {};
}

// A parameter with zero indices has no index word, whatever indexWord holds.
std::string_view IndexWord(const ParamDef& def) { return def.indices == 0 ? std::string_view() : def.indexWord; }

// For example, the name followed by "CH" and the index word. It is used in "missing ..." messages
// to show the whole form that must be typed.
std::string AddressForm(const ParamDef& def) {
  std::string form = def.name;
  for (std::string_view word : {RecordWord(def), IndexWord(def)}) {
    if (!word.empty()) form += " " + std::string(word);
  }
  return form;
}

std::variant<ParamValue, std::string> ParseCtlValue(const ParamAddr& a, std::string_view text, bool raw) {
  const ParamDef& d = Param(a.id);
  const std::string name = d.name;
  if (d.display.kind == DisplayKind::Text) {
    // The editor's rule and words (a channel's 8 bytes, a group name's field).
    TypedResult typed = ParseTypedValue(a, text);
    if (const auto* refusal = std::get_if<TypedRefusal>(&typed)) return refusal->en;
    return std::get<ParamValue>(std::move(typed));
  }
  const std::int32_t max = RawMaxFor(d, a.record);
  // With raw set, the word is read as the wire value, bounded by rawMin and the record's maximum,
  // with no unit parsing.
  if (raw) {
    const auto v = ParseNumber<std::int32_t>(text, d.rawMin, max);
    if (!v) return "raw " + name + " must be " + std::to_string(d.rawMin) + ".." + std::to_string(max);
    return ParamValue{*v, {}};
  }
  // The same normalized text is used both for parsing and for the range check below.
  const std::string typed = PlainMinus(text);
  const auto v = ParseParam(a, typed);
  const std::string range = Choices(a);
  if (!v) return "cannot read \"" + std::string(text) + "\" as " + name + " (" + range + ")";
  // ParseParam clamps, so a parse can succeed on an out-of-range number; numbers are checked again
  // here. Lists and switches are not checked again.
  if (d.display.kind == DisplayKind::Number && !NumberInRange(a, typed))
    return name + " must be " + range + ", not " + std::string(text);
  return *v;
}

std::optional<std::string> ReadParamWords(const std::vector<std::string>& words, std::size_t& i, bool withValue,
                                          CtlOptions& o) {
  if (i >= words.size()) return std::string("missing parameter name (see orvxctl params)");
  const ParamDef* def = FindParam(words[i]);
  if (!def) return "unknown parameter " + words[i] + " (see orvxctl params)";
  // i advances past each word consumed, so the caller sees where reading stopped.
  ++i;
  ParamAddr a{def->id, 0, 0};
  struct Part {
    std::string_view word;
    int count;
    int& into;
  };
  // The record part comes first, then the index part. `into` is bound to the fields of a, so each
  // number read lands straight in the address.
  for (const Part& p : {Part{RecordWord(*def), def->records, a.record}, Part{IndexWord(*def), def->indices, a.index}}) {
    if (p.word.empty()) continue;
    const std::string range = std::string(p.word) + " 1.." + std::to_string(p.count);
    if (i >= words.size()) return "missing " + std::string(p.word) + " for " + AddressForm(*def) + " (" + range + ")";
    const auto n = Count(words[i], p.count);
    if (!n) return std::string(def->name) + ": " + range + ", not " + words[i];
    // The operator counts from 1 and the address from 0: typing 3 stores 2.
    p.into = *n - 1;
    ++i;
  }
  // The address is stored before any value is read, so a command without a value ends here with it
  // set.
  o.addr = a;
  if (!withValue) return std::nullopt;
  if (i >= words.size()) return "missing value for " + AddressForm(*def);
  auto v = ParseCtlValue(a, words[i++], o.raw);
  if (auto* error = std::get_if<std::string>(&v)) return *error;
  o.paramValue = std::get<ParamValue>(v);
  return std::nullopt;
}

}  // namespace orvx
