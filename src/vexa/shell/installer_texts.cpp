/*
 * Pads the number to two digits: text 7 has the key "setText01_07".
 */
#include "vexa/shell/installer_texts.h"

#include "ka/text_utils.h"

namespace vx {

std::string InstallerTextKey(int number) { return "setText01_" + ka::IntToStrZero(number, 2); }

}  // namespace vx
