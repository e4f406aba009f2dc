#pragma once

// The button captions of a choice box and how the box arranges them; shared by the real box
// and by the test double so that both count buttons alike.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The result of button i (counted from 1) is kChoiceResultBase + i; kNoChoice means no box
// was shown.
inline constexpr int kChoiceResultBase = 10;
inline constexpr int kNoChoice = 0;

// The captions of a "|"-separated button list, in order. One leading "|" is dropped and a
// final "|" is optional; every other piece, empty ones included, is one caption. An empty list
// and the list "|" give none.
std::vector<std::string> SplitChoiceCaptions(std::string_view buttons);

// Buttons per row for a box of count buttons: 1 for one, 2 for two or four, 3 for three and
// for five to nine, 4 for ten or more.
int ChoiceBoxColumns(int count);

}  // namespace plat
