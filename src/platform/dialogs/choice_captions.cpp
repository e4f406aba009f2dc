#include "platform/dialogs/choice_captions.h"

namespace plat {

std::vector<std::string> SplitChoiceCaptions(std::string_view buttons) {
  std::vector<std::string> captions;
  if (!buttons.empty() && buttons.front() == '|') buttons.remove_prefix(1);
  if (buttons.empty()) return captions;
  // Every caption ends at a "|"; the last one may end at the end of the text instead.
  std::string list(buttons);
  if (list.back() != '|') list += '|';
  size_t start = 0;
  for (size_t bar = list.find('|'); bar != std::string::npos; bar = list.find('|', start)) {
    captions.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  return captions;
}

int ChoiceBoxColumns(int count) {
  if (count >= 10) return 4;
  if (count == 2 || count == 4) return 2;
  if (count >= 3) return 3;
  return 1;
}

}  // namespace plat
