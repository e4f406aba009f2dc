/*
 * Asks the environment's locale for its decimal point, with "." when that locale cannot be
 * constructed.
 */
#include "platform/text/locale_numbers.h"

#include <locale>
#include <stdexcept>

namespace plat {

char LocaleDecimalSeparator() {
  try {
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::runtime_error&) {
    return '.';
  }
}

}  // namespace plat
