#include "vexa/objects/engine_probe/engine_probe.h"

#include "ka/number_text.h"
#include "vexa/objects/protocol.h"

namespace vx {
namespace {

int32_t KeyValue(const ka::KeysFile& keys, const char* name, int32_t builtIn) {
  const std::optional<std::string> text = keys.Value(name);
  if (!text) return builtIn;
  try {
    return ka::StrToInt(*text);
  } catch (const ka::EConvertError&) {
    throw ka::EKeysFileError(keys.ErrorText(name, "needs a decimal integer"));
  }
}

}  // namespace

TVxEngineProbe EngineProbeFromKeysFile(const ka::KeysFile& keys) {
  return {KeyValue(keys, kEngineProbeMinKey, protocol::kEngineProbeMin),
          KeyValue(keys, kEngineProbeMaxKey, protocol::kEngineProbeMax)};
}

bool IsEngineProbe(int32_t min, int32_t max) {
  static const TVxEngineProbe probe = EngineProbeFromKeysFile(ka::ProcessKeysFile());
  return min == probe.min && max == probe.max;
}

}  // namespace vx
