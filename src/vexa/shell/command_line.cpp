/*
 * Recognises the version request only when it stands alone among the arguments.
 */
#include "vexa/shell/command_line.h"

namespace vx {

bool IsVersionRequest(const std::vector<std::string>& arguments) {
  return arguments.size() == 1 && arguments.front() == kVersionArgument;
}

}  // namespace vx
