#pragma once
/// Captions of the bilingual tables as Qt strings.

#include <QString>

#include "core/Captions.h"

namespace orvx {

namespace captions {
/// The keys of every dialog and message box.
inline constexpr Caption kOk{"OK", "确定"};
inline constexpr Caption kCancel{"Cancel", "取消"};
}  // namespace captions

inline QString CaptionText(const Caption& caption, Language language) {
  return QString::fromUtf8(Text(caption, language));
}

}  // namespace orvx
