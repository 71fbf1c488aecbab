/*
 * Turns the addresses of values a saved scene could not learn from the processor into their names,
 * in order, and into one note for people that counts them all and hands the names to JoinedNames
 * with a limit of five.
 */
#include "CtlUnknownValues.h"

#include "CtlParamCommands.h"

namespace orvx {

std::vector<std::string> UnknownNames(const std::vector<ParamAddr>& unknown) {
  std::vector<std::string> names;
  names.reserve(unknown.size());
  for (const ParamAddr& a : unknown) names.push_back(AddressedParam(a));
  return names;
}

std::string NotKnownNote(const std::vector<std::string>& unknown) {
  return std::to_string(unknown.size()) +
         " values are not known on the processor (no report carries them, this PC never set them): the scene "
         "holds their start-up values (" +
         JoinedNames(unknown, 5) + "; --json lists them all)";
}

}  // namespace orvx
