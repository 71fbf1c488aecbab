/*
 * Reads the parameter table to tell which report returns a value, which values a full report
 * fixes, and how sending rounds one.
 */
#include "session/ParamReport.h"

namespace orvx {

ReportedBy ReportOf(const ParamAddr& a) {
  if (!IsValidAddr(a)) return ReportedBy::None;
  const ReportColumn& c = Param(a.id).report;
  if (c.records != 0 && a.record >= c.records) return ReportedBy::None;
  if (c.indices != 0 && a.index >= c.indices) return ReportedBy::None;
  return c.by;
}

bool FixedByFullReport(const ParamAddr& a) {
  if (a.id == ParamId::InPeqOn) return a.record < kWireInputs;
  if (a.id == ParamId::InHpfKind || a.id == ParamId::InLpfKind) return a.record < kFilterInputs;
  return false;
}

ParamValue AfterWire(const ParamAddr& a, ParamValue v) {
  const ParamDef& d = Param(a.id);
  // Rounds down to a step counted from rawMin: with step 2 and rawMin 0, raw 151 becomes 150.
  v.raw -= (v.raw - d.rawMin) % d.wireStep;
  return v;
}

}  // namespace orvx
