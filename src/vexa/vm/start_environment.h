#pragma once

// What the director's Start needs of the rest of the engine: the media directory, the current
// directory, the resource manager's existence test and stream opening, and the resources built
// into the program. The shell supplies the real one; tests supply their own.

#include <memory>
#include <string>
#include <string_view>

#include "ka/base/stream.h"

namespace vx {

class StartEnvironment {
 public:
  virtual ~StartEnvironment() = default;

  virtual std::string MediaDirectory() = 0;
  virtual bool DirectoryExists(std::string_view path) = 0;
  // False when the directory cannot be made current.
  virtual bool SetCurrentDirectory(std::string_view path) = 0;

  // The resource manager: the existence test and a new stream that the caller owns.
  virtual bool ResourceExists(std::string_view name) = 0;
  virtual std::unique_ptr<ka::Stream> OpenResource(std::string_view name) = 0;

  // A raw-data resource built into the program.
  virtual std::unique_ptr<ka::Stream> OpenBuiltinResource(std::string_view name) = 0;
};

}  // namespace vx
