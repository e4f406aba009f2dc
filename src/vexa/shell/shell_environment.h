#pragma once

// What the director starts the course program with in the running player: the ini settings'
// media directory, the process's current directory, the resource manager, and the built-in
// course program "BYTECODE_BIN" that the build compiles from bytecode/.

#include "vexa/vm/start_environment.h"

namespace vx {

class ShellEnvironment final : public StartEnvironment {
 public:
  std::string MediaDirectory() override;
  bool DirectoryExists(std::string_view path) override;
  bool SetCurrentDirectory(std::string_view path) override;
  bool ResourceExists(std::string_view name) override;
  std::unique_ptr<ka::Stream> OpenResource(std::string_view name) override;
  // "BYTECODE_BIN", the only resource built into the program; the internal-error halt for any
  // other name.
  std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view name) override;
};

}  // namespace vx
