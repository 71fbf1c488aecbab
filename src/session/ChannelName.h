#pragma once
/// The rule of a name the processor's code page holds: a channel's name, and the names of presets
/// and scenes, which follow it. At most 8 bytes counted in GBK (8 Latin or 4 Chinese characters),
/// never empty, every character one the code page has. The editor and `orvxctl` both judge a name
/// here, whatever the text is stored as afterwards (GBK in the device record, UTF-8 in the
/// library).

#include <string_view>

namespace orvx {

enum class NameResult {
  Stored,
  TooLong,
  Empty,
  NotShown,  ///< nothing of it is in the processor's code page
};

/// `utf8` as typed: the one count of a name's bytes in the processor's code page.
NameResult CheckName(std::string_view utf8);
/// The same rule on a name already in the processor's code page.
NameResult CheckNameBytes(std::string_view gbk);

}  // namespace orvx
