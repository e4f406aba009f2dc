#include "vexa/objects/classes/system_strings.h"

#include <cstdio>

#include "ka/crc32.h"
#include "ka/geometry.h"
#include "ka/number_text.h"
#include "ka/text_utils.h"
#include "platform/fs/file_system.h"
#include "vexa/core/list_items.h"
#include "vexa/core/split_params.h"
#include "vexa/core/text_values.h"
#include "vexa/exercises/answer_matching.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/engine_probe/engine_probe.h"

namespace vx {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string ReplacePoints(std::string text, std::string_view separator) {
  std::string result;
  for (char c : text) {
    if (c == '.') {
      result += separator;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

char ParseCharArg(std::string_view text) {
  if (text.size() == 1) return text[0];
  if (text.size() == 3 && text[0] == '$') return static_cast<char>(ka::StrToInt(text) & 0xFF);
  return '\0';
}

int32_t StrIndex(std::string_view text, std::string_view part) {
  if (part.empty()) return -1;
  const size_t found = text.find(part);
  return found == std::string_view::npos ? -1 : static_cast<int32_t>(found);
}

std::string StrCopy(std::string_view text, int32_t index, int32_t count) {
  const int64_t start = index < 0 ? 0 : index;
  if (count <= 0 || start >= static_cast<int64_t>(text.size())) return {};
  return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

std::string StrDelete(std::string_view text, int32_t index, int32_t count) {
  std::string result(text);
  if (index < 0 || count <= 0 || index >= static_cast<int64_t>(text.size())) return result;
  result.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return result;
}

std::string StrReplace(std::string_view text, std::string_view search,
                       std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string result;
  size_t start = 0;
  for (size_t found; (found = text.find(search, start)) != std::string_view::npos;
       start = found + search.size()) {
    result += text.substr(start, found - start);
    result += replacement;
  }
  result += text.substr(start);
  return result;
}

std::string TrimBlanks(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string IntToHex(int32_t value, int32_t digits) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%X", static_cast<uint32_t>(value));
  std::string result(hex);
  if (digits > static_cast<int32_t>(result.size()))
    result.insert(0, static_cast<size_t>(digits) - result.size(), '0');
  return result;
}

int32_t Crc32Value(std::string_view text) {
  return static_cast<int32_t>(ka::Crc32(0, text.data(), text.size()));
}

std::string MulSceneVar(std::string_view value, std::string_view multiplier, int32_t decimals,
                        std::string_view separator) {
  const std::optional<double> a = ka::ParseReal(value);
  const std::optional<double> b = ka::ParseReal(multiplier);
  if (!a || !b) return {};
  return ReplacePoints(ka::FormatFixed(*a * *b, decimals), separator);
}

std::string DivSceneVar(std::string_view value, std::string_view divider, int32_t decimals,
                        std::string_view separator) {
  const std::optional<double> a = ka::ParseReal(value);
  const std::optional<double> b = ka::ParseReal(divider);
  if (!a || !b) return {};
  if (*b == 0) throw ka::EZeroDivide(std::string(ka::kZeroDivideText));
  return ReplacePoints(ka::FormatFixed(*a / *b, decimals), separator);
}

int32_t GetRandom(int32_t min, int32_t max) {
  if (IsEngineProbe(min, max)) return 1;
  return ka::RandomRange(min, max);
}

void TVxSystemObject::MsgGetRandom() {
  const int32_t max = PopInt();
  PushInt(GetRandom(PopInt(), max));
}

void TVxSystemObject::MsgStrIndex() {
  const std::string part = PopString();
  PushInt(StrIndex(PopString(), part));
}

void TVxSystemObject::MsgStrCopy() {
  const int32_t count = PopInt();
  const int32_t index = PopInt();
  PushString(StrCopy(PopString(), index, count));
}

void TVxSystemObject::MsgStrDelete() {
  const int32_t count = PopInt();
  const int32_t index = PopInt();
  PushString(StrDelete(PopString(), index, count));
}

void TVxSystemObject::MsgGetListItemCount() {
  const std::string separator = PopString();
  const std::string list = PopString();
  PushInt(GetListItemCount(list, ParseCharArg(separator)));
}

void TVxSystemObject::MsgGetListItem() {
  const int32_t index = PopInt();
  const std::string separator = PopString();
  const std::string list = PopString();
  PushString(GetListItem(list, ParseCharArg(separator), index));
}

void TVxSystemObject::MsgBestMatch() {
  const std::string answer = PopString();
  PushString(BestMatchingAlternative(PopString(), answer));
}

void TVxSystemObject::MsgIsMatch() {
  const std::string answer = PopString();
  PushBool(IsAnswerCorrect(PopString(), answer));
}

void TVxSystemObject::MsgStrReplace() {
  const std::string replacement = PopString();
  const std::string search = PopString();
  PushString(StrReplace(PopString(), search, replacement));
}

void TVxSystemObject::MsgSetListItem() {
  const std::string value = PopString();
  const int32_t index = PopInt();
  const std::string separator = PopString();
  const std::string list = PopString();
  PushString(SetListItem(list, ParseCharArg(separator), index, value));
}

void TVxSystemObject::MsgTokenize() {
  TVxStringListObject& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
  std::vector<std::string> tokens;
  SplitParams(PopString(), tokens);
  list.SetTexts(tokens);
}

void TVxSystemObject::MsgGetTableRow() {
  const std::string key = PopString();
  const TVxStringListObject& list =
      PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
  PushString(FindTableRow(list.Texts(), key));
}

void TVxSystemObject::MsgMulSceneVar() {
  const std::string separator = PopString();
  const int32_t decimals = PopInt();
  const std::string multiplier = PopString();
  PushString(MulSceneVar(PopString(), multiplier, decimals, separator));
}

void TVxSystemObject::MsgDivSceneVar() {
  const std::string separator = PopString();
  const int32_t decimals = PopInt();
  const std::string divider = PopString();
  PushString(DivSceneVar(PopString(), divider, decimals, separator));
}

void TVxSystemObject::MsgIntToHex() {
  const int32_t digits = PopInt();
  PushString(IntToHex(PopInt(), digits));
}

void TVxSystemObject::MsgMakeRandomPermutation() {
  const std::string separator = PopString();
  const int32_t digits = PopInt();
  const int32_t max = PopInt();
  PushString(MakeRandomPermutation(PopInt(), max, digits, separator));
}

void TVxSystemObject::MsgChangeFileExt() {
  const std::string extension = PopString();
  PushString(plat::ChangeFileExt(PopString(), extension));
}

void TVxSystemObject::MsgIntToStr() { PushString(std::to_string(PopInt())); }

void TVxSystemObject::MsgStrLen() { PushInt(static_cast<int32_t>(PopString().size())); }

void TVxSystemObject::MsgStrToInt() { PushInt(ka::StrToInt(PopString())); }

void TVxSystemObject::MsgChr() { PushString(std::string(1, static_cast<char>(PopInt() & 0xFF))); }

void TVxSystemObject::MsgTrim() { PushString(TrimBlanks(PopString())); }

void TVxSystemObject::MsgNormalize() { PushString(ka::CompactLower(PopString())); }

void TVxSystemObject::MsgCrc32() { PushInt(Crc32Value(PopString())); }

}  // namespace vx
