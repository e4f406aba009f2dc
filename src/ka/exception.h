#pragma once

// Base of every exception the engine raises with a text of its own. The message is 8-bit
// (Windows-1252) text, shown as it stands in error boxes.

#include <stdexcept>
#include <string>

namespace ka {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace ka
