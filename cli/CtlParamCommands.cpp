/*
 * Runs get and set of one parameter on a connected client. RunGet reads the value and where it
 * came from, formats it through FormatParamValue, and flags values no report carries. RunSet sends
 * the change through the session's change path, refreshes the processor's state, and compares it
 * with the value expected after the wire's rounding. It repeats up to kVerifyAttempts times before
 * reporting that the change was not taken. SendPlanUntilShown follows the same send, refresh and
 * check loop for a whole plan, rebuilt on each attempt.
 */
#include "CtlParamCommands.h"

#include "CtlOutput.h"
#include "CtlParamArgs.h"
#include "CtlJson.h"
#include "session/ParamReport.h"

namespace orvx {
namespace {

std::string Addressed(const ParamAddr& a) { return AddressedParam(a); }

std::string Value(const ParamAddr& a, const ParamValue& v) { return FormatParam(a, v, Language::English); }

/// Sets the value again when the state no longer holds it (a report brought the old one back),
/// otherwise repeats the frames that carry it.
ChangeResult Send(CChangePath& changes, const ParamAddr& a, const ParamValue& v) {
  const ChangeResult r = changes.Set(a, v, ChangeOrigin::Script);
  if (r == ChangeResult::Unchanged) changes.Resend(a);
  return r;
}

}  // namespace

std::string AddressedParam(const ParamAddr& a) {
  const ParamDef& d = Param(a.id);
  std::string text = d.name;
  // Record and index print 1-based, matching what ReadParamWords accepts: record 2, index 1 prints
  // "name 3 2".
  if (!RecordWord(d).empty()) text += " " + std::to_string(a.record + 1);
  if (!IndexWord(d).empty()) text += " " + std::to_string(a.index + 1);
  return text;
}

std::string JoinedNames(const std::vector<std::string>& names, std::size_t most) {
  std::string text;
  // With 10 names and most 8, the first eight are joined by ", " and " and 2 more" follows. With
  // exactly eight or fewer names there is no tail.
  for (std::size_t i = 0; i < names.size() && i < most; ++i) text += (i > 0 ? ", " : "") + names[i];
  if (names.size() > most) text += " and " + std::to_string(names.size() - most) + " more";
  return text;
}

bool SendPlanUntilShown(CCtlClient& client, const std::function<PlanRequest()>& plan,
                        const std::function<bool()>& shown) {
  CChangePath& changes = client.Session().Changes();
  for (int attempt = 0; attempt < kVerifyAttempts; ++attempt) {
    // plan() runs on every attempt, so each plan is built from the state as the previous refresh
    // left it.
    changes.ApplyPlan(plan());
    // Waits up to kPlanWaitMs for the change path to go idle. The result is not checked here: the
    // refresh and `shown` decide.
    client.Pump(kPlanWaitMs, [&] { return !changes.Busy(); });
    // A failed refresh, or a state that does not yet show the change, uses up one attempt. After
    // kVerifyAttempts the function returns false.
    if (client.Refresh(kVerifyWaitMs) && shown()) return true;
  }
  return false;
}

std::optional<CtlReply> RefuseUnreachable(const CtlOptions& o) {
  // Only set is refused. A get of the same value goes on.
  if (o.command == CtlCommand::Set && CommandsFor(o.addr).empty())
    return CtlReply{kExitStateOnly,
                    {},
                    Addressed(o.addr) +
                        " is kept in the editor only: no command carries it "
                        "to the processor; nothing was sent",
                    {}};
  return std::nullopt;
}

std::string FormatParamValue(const CDeviceState& s, const CtlOptions& o, const ValueOrigin& origin) {
  // The legacy form keeps FormatValue's own layout and ignores origin.
  if (o.legacy) return FormatValue(s, o, o.json);
  const ParamAddr& a = o.addr;
  const ParamDef& d = Param(a.id);
  const ParamValue v = ReadParam(s, a);
  const bool text = d.display.kind == DisplayKind::Text;
  // Plain output prints the raw number only when raw was asked for and the value is not text. Text
  // values always print in display form.
  if (!o.json) return (o.raw && !text ? std::to_string(v.raw) : Value(a, v)) + "\n";
  // The record, index and raw keys are always present, holding null when the parameter has no such
  // part, so the JSON keys never change.
  auto numberOr = [](bool has, int n) { return has ? CtlJson(n) : CtlJson(nullptr); };
  return JsonLine({{"param", d.name},
                   {"record", numberOr(!RecordWord(d).empty(), a.record + 1)},
                   {"index", numberOr(!IndexWord(d).empty(), a.index + 1)},
                   {"raw", numberOr(!text, v.raw)},
                   {"value", Value(a, v)},
                   {"provenance", ProvenanceWord(origin.provenance)},
                   {"setAt", origin.setAt > 0 ? CtlJson(LocalTimeText(origin.setAt)) : CtlJson(nullptr)}});
}

CtlReply RunGet(CCtlClient& client, const CtlOptions& o) {
  const ValueOrigin origin = client.Session().OriginOf(o.addr);
  CtlReply reply{kExitOk, FormatParamValue(client.State(), o, origin), {}, {}};
  // A value no report carries is what this PC last set, or not known at all.
  if (origin.provenance == Provenance::SetFromThisPc)
    reply.note =
        "the processor does not report " + Addressed(o.addr) + "; set from this PC at " + LocalTimeText(origin.setAt);
  else if (origin.provenance == Provenance::Unknown) {
    // The unknown value is still printed on stdout, but the exit code and error say it is only the
    // start-up value.
    reply.code = kExitStateOnly;
    reply.error = "the processor does not report " + Addressed(o.addr) +
                  " and this PC never set it: the start-up value, not known";
  }
  return reply;
}

CtlReply RunSet(CCtlClient& client, const CtlOptions& o) {
  const ParamAddr& a = o.addr;
  CChangePath& changes = client.Session().Changes();
  const ReportedBy by = ReportOf(a);
  // The value the processor is expected to hold: clamped as the change path would, then passed
  // through AfterWire's rounding. Comparing the state with the request itself would never match a
  // value kept in coarser steps.
  const ParamValue wanted = AfterWire(a, ClampParam(a, o.paramValue));
  for (int attempt = 0; attempt < kVerifyAttempts; ++attempt) {
    // Each attempt sends again through Send, so a frame lost on the previous attempt goes out once
    // more.
    if (Send(changes, a, o.paramValue) == ChangeResult::Refused) {
      // A value rule said no (a Dante source or a unit entry already taken, 48V past input 8, a
      // control group member of the other kind): in the editor's words, and nothing was sent.
      const Caption* why = changes.LastRefusal();
      return {kExitBadArguments, {}, why ? std::string(why->en) : "refused: " + Addressed(a), {}};
    }
    // The refresh's second argument is whether the value is reported by ReportedBy::Y. A failed
    // refresh moves on to the next attempt.
    if (!client.Refresh(kVerifyWaitMs, by == ReportedBy::Y)) continue;
    // The processor answered the "%Z" queued after the change, so the change has left.
    if (by == ReportedBy::None)
      return {kExitUnconfirmed,
              {},
              "sent " + Addressed(a) + " " + Value(a, o.paramValue) +
                  ", but the processor does not report it back: not confirmed (kept in this PC's record of the "
                  "processor)",
              {}};
    // A state that does not yet show the expected value moves on to the next attempt, which sends
    // again.
    if (ReadParam(client.State(), a) != wanted) continue;
    CtlReply reply{kExitOk, FormatParamValue(client.State(), o, client.Session().OriginOf(a)), {}, {}};
    // When the wire's rounding changed the value, the reply says what is held.
    if (wanted != ClampParam(a, o.paramValue))
      reply.note = "the processor keeps " + Addressed(a) + " in coarser steps: " + Value(a, o.paramValue) +
                   " is held as " + Value(a, wanted);
    return reply;
  }
  // Reached only after every attempt either failed to refresh or did not show the value.
  return {kExitNoAnswer, {}, "the processor did not take the change", {}};
}

}  // namespace orvx
