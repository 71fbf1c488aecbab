/*
 * Judges a name in two stages: CheckName converts typed UTF-8 to GBK and treats an empty
 * conversion as NotShown, then CheckNameBytes judges only the length of the bytes.
 */
#include "session/ChannelName.h"

#include "core/DeviceState.h"
#include "core/TextCodec.h"

namespace orvx {

NameResult CheckName(std::string_view utf8) {
  if (utf8.empty()) return NameResult::Empty;
  const std::string gbk = Utf8ToGbk(utf8);
  if (gbk.empty()) return NameResult::NotShown;
  return CheckNameBytes(gbk);
}

NameResult CheckNameBytes(std::string_view gbk) {
  if (gbk.empty()) return NameResult::Empty;
  if (gbk.size() > static_cast<std::size_t>(kNameLimitBytes)) return NameResult::TooLong;
  return NameResult::Stored;
}

}  // namespace orvx
