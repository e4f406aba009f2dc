#pragma once

// Tables of tab-separated rows, the name=value property text of script objects, and random
// permutations written as separator lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The first row that equals key or begins with key and a tab; the empty text when none does.
std::string FindTableRow(const std::vector<std::string>& list, std::string_view key);

// Property text: lines name=value ending with CR LF or LF. Names compare without regard to
// case and the first line with a name decides.
std::string GetTextValue(std::string_view text, std::string_view name);

// The property text with the first line of the name given value: its value replaced (the name
// stays as written there), or name=value appended when there is none. An empty value removes that
// line instead. Every line of the result, the last one included, ends with CR LF.
std::string SetTextValue(std::string_view text, std::string_view name, std::string_view value);

// Every integer from low to high once, in an order drawn from the process's random generator,
// each written by IntToStrZero(value, digits) and joined by separator; empty when high < low.
std::string MakeRandomPermutation(int32_t low, int32_t high, int digits,
                                  std::string_view separator);

}  // namespace vx
