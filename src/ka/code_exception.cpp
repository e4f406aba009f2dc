/*
 * Formats the code into the base's message and keeps the number itself.
 */
#include "ka/code_exception.h"

#include <string>

namespace ka {

EKaCodeException::EKaCodeException(int32_t code)
    : Exception("Error code = " + std::to_string(code)), code_(code) {}

}  // namespace ka
