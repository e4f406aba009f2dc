#include "vexa/shell/shell_environment.h"

#include <gtest/gtest.h>

#include "vexa/vm/builtin_bytecode.h"
#include "vexa/vm/director.h"
#include "vexa/vm/vxbc_file.h"

namespace vx {
namespace {

TEST(ShellEnvironment, BuiltinResourceIsTheCompiledCourseProgram) {
  ShellEnvironment environment;
  const std::unique_ptr<ka::Stream> stream = environment.OpenBuiltinResource(kBuiltinBytecodeName);
  ASSERT_NE(stream, nullptr);
  std::string bytes(static_cast<size_t>(stream->Size()), '\0');
  stream->ReadBuffer(bytes.data(), stream->Size());
  const std::span<const uint8_t> image = BuiltinBytecode();
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(image.data()), image.size()));
  EXPECT_TRUE(bytes.starts_with(kVxbcMagic));
}

}  // namespace
}  // namespace vx
