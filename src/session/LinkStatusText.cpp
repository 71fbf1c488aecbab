/*
 * Fills a status caption with its address and silent seconds, in one language.
 */
#include "session/LinkStatusText.h"

namespace orvx {

std::string LinkStatusText(const LinkStatusLine& status, Language language) {
  return Filled(*status.text, status.address, std::to_string(status.silentSeconds)).In(language);
}

}  // namespace orvx
