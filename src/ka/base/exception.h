#pragma once

// Base of every exception the engine raises with a text of its own. The message is 8-bit
// (Windows-1252) text, shown as it stands in error boxes; it is kept whole, NUL bytes included,
// while what() stops at the first NUL as C strings do.

#include <stdexcept>
#include <string>

namespace ka {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace ka
