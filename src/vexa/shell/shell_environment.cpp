#include "vexa/shell/shell_environment.h"

#include "ka/base/memory_stream.h"
#include "ka/internal_check.h"
#include "platform/fs/file_system.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/builtin_bytecode.h"
#include "vexa/vm/director.h"

namespace vx {

std::string ShellEnvironment::MediaDirectory() { return GetMediaDir(); }

bool ShellEnvironment::DirectoryExists(std::string_view path) {
  return plat::DirectoryExists(path);
}

bool ShellEnvironment::SetCurrentDirectory(std::string_view path) {
  return plat::SetCurrentDirectory(path);
}

bool ShellEnvironment::ResourceExists(std::string_view name) {
  return ResManager().ResourceExists(name);
}

std::unique_ptr<ka::Stream> ShellEnvironment::OpenResource(std::string_view name) {
  return ResManager().OpenResource(name);
}

std::unique_ptr<ka::Stream> ShellEnvironment::OpenBuiltinResource(std::string_view name) {
  ka::InternalCheck(name == kBuiltinBytecodeName, "no built-in resource of that name");
  const std::span<const uint8_t> image = BuiltinBytecode();
  return std::make_unique<ka::MemoryStream>(
      std::string(reinterpret_cast<const char*>(image.data()), image.size()));
}

}  // namespace vx
