/*
 * Fills a caption's %1 and %2 marks with run-time values, separately in its English and its
 * Chinese text, by replacing them in a copy of each string.
 */
#include "core/Captions.h"

#include <utility>

namespace orvx {
namespace {

std::string Filled(const char* caption, const std::string& one, const std::string& two) {
  std::string text = caption;
  // Only the first occurrence of each mark is replaced, %1 before %2; a text without a mark stays
  // as it is, so "%2 s" with two "5" gives "5 s".
  for (const auto& [mark, value] : {std::pair{std::string("%1"), one}, std::pair{std::string("%2"), two}}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace

BilingualText Filled(const Caption& caption, const std::string& one, const std::string& two) {
  return {Filled(caption.en, one, two), Filled(caption.zh, one, two)};
}

}  // namespace orvx
