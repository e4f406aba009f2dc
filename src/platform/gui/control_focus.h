#pragma once

// Giving the keyboard focus to a control of a window: a control that is hidden or disabled, by
// itself or through a parent inside its window, cannot take it.

#include <string>
#include <string_view>

#include "ka/base/exception.h"

namespace plat {

inline constexpr std::string_view kCannotFocusText = "Cannot focus a disabled or invisible window";

class EFocusError : public ka::Exception {
 public:
  EFocusError() : ka::Exception(std::string(kCannotFocusText)) {}
};

}  // namespace plat
