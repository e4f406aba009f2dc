#pragma once

// The error of an item index outside a list, as the platform's lists raise it.

#include <cstdint>
#include <string>

#include "ka/base/exception.h"

namespace ka {

class EListError : public Exception {
 public:
  // "List index out of bounds (index)".
  explicit EListError(int64_t index)
      : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace ka
