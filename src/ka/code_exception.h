#pragma once

#include <cstdint>

#include "ka/base/exception.h"

namespace ka {

// An exception that carries an integer error code; its message is "Error code = " and the code.
class EKaCodeException : public Exception {
 public:
  explicit EKaCodeException(int32_t code);
  int32_t Code() const { return code_; }

 private:
  int32_t code_;
};

}  // namespace ka
