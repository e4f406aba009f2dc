// The configuration reader on arbitrary "vexa.cfg" text: it either reads a configuration whose
// scene size can make a window, or fails with one of the engine's own errors (a malformed line,
// a bad Boolean or number, a scene size out of range, an unclosed quote); nothing else escapes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ka/base/exception.h"
#include "ka/base/text_lines.h"
#include "vexa/shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const vx::TVxConfig config(ka::SplitTextLines(text));
    if (config.SceneWidth() < vx::kMinSceneSize || config.SceneWidth() > vx::kMaxSceneSize ||
        config.SceneHeight() < vx::kMinSceneSize || config.SceneHeight() > vx::kMaxSceneSize) {
      __builtin_trap();
    }
    for (int number = 1; number <= vx::kInstallerTextCount; ++number) (void)config.InstallerText(number).size();
  } catch (const ka::Exception&) {
  }
  return 0;
}
