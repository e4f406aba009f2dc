#include "cr/crossword_data.h"

#include <algorithm>
#include <cstdint>

#include "cr/cr_utils.h"
#include "ka/assertion.h"
#include "ka/base/memory_stream.h"
#include "ka/base/text_lines.h"
#include "ka/number_text.h"
#include "ka/text_utils.h"
#include "platform/text/ansi_text.h"

namespace cr {
namespace {

constexpr std::string_view kCommentPrefix = "//";
constexpr std::string_view kGridSection = "grid";
constexpr std::string_view kEmphasizeSection = "emphasize";
constexpr std::string_view kCuesSection = "cues";

constexpr char kLabelCellChar = '*';
constexpr char kBlackCellChar = '.';
constexpr char kLabelsStart = '<';
constexpr char kLabelsEnd = '>';
constexpr std::string_view kLabelSeparator = "|";
constexpr std::string_view kAreaSeparator = ",";
constexpr std::string_view kCueSeparator = "=";

// The label items of a row's rest: "<" dropped, ">" read as "|", split at "|".
std::vector<std::string> RowLabels(std::string_view rest) {
  std::string text;
  for (char c : rest) {
    if (c == kLabelsStart) continue;
    text += c == kLabelsEnd ? kLabelSeparator.front() : c;
  }
  std::vector<std::string> labels;
  ka::SplitByString(text, kLabelSeparator, labels);
  return labels;
}

TCrCell LabelCell(const std::vector<std::string>& labels, size_t index) {
  TCrCell cell;
  cell.Label.SetText(index < labels.size() && !labels[index].empty()
                         ? std::string_view(labels[index])
                         : kMissingLabelText);
  return cell;
}

TCrCell LetterCell(char c) {
  TCrCell cell;
  if (c == kBlackCellChar) {
    cell.Current = ' ';
    cell.Solution = ' ';
    return cell;
  }
  // A character whose upper case differs from it is a lower-case letter, for the learner to type.
  const char upper = plat::AnsiToUpper(c);
  cell.Kind = upper != c ? ckOpen : ckGiven;
  cell.Current = upper != c ? ' ' : c;
  cell.Solution = upper;
  return cell;
}

}  // namespace

std::string EmphasizeAreaClippedText(std::string_view line, int width, int height) {
  return "Crossword: the [emphasize] area \"" + std::string(line) +
         "\" reaches outside the grid of " + std::to_string(width) + " x " +
         std::to_string(height) + " cells and is clipped to it.";
}

void TCrCrosswordData::LoadFromStream(ka::Stream& stream, const TCrLoadNotice& onNotice) {
  cues_.clear();
  ka::MemoryStream text;
  text.CopyFrom(stream, 0);
  std::vector<std::string> lines = ka::SplitTextLines(text.Bytes());
  RemoveBlankAndPrefixedLines(lines, kCommentPrefix);
  ReadGrid(GetSection(lines, kGridSection));
  ReadEmphasized(GetSection(lines, kEmphasizeSection), onNotice);
  cues_ = GetSection(lines, kCuesSection);
}

void TCrCrosswordData::ReadGrid(const std::vector<std::string>& rows) {
  ka::Assert(!rows.empty(), kCrDataUnit, kGridHasRowsLine);
  const size_t width = std::min(rows.front().find(kLabelsStart), rows.front().size());
  ka::Assert(width >= 1, kCrDataUnit, kGridHasWidthLine);
  // Every row is checked, in order, before the cells are made, so that a few bytes of text
  // cannot ask for millions of cells: each row holds at least its width in characters.
  for (const std::string& row : rows) {
    ka::Assert(row.size() >= width, kCrDataUnit, kRowHasCellsLine);
    ka::Assert(std::string_view(row).substr(0, width).find(' ') == std::string_view::npos,
               kCrDataUnit, kRowCellsNotBlankLine);
  }
  grid_.SetWidth(static_cast<int>(width));
  grid_.SetHeight(static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    const std::string_view row = rows[y];
    const std::vector<std::string> labels = RowLabels(row.substr(width));
    size_t labelIndex = 0;
    for (size_t x = 0; x < width; ++x) {
      const TCrCell cell =
          row[x] == kLabelCellChar ? LabelCell(labels, labelIndex++) : LetterCell(row[x]);
      grid_.SetCell(static_cast<int>(x), static_cast<int>(y), cell);
    }
  }
}

void TCrCrosswordData::ReadEmphasized(const std::vector<std::string>& lines,
                                      const TCrLoadNotice& onNotice) {
  for (const std::string& line : lines) {
    std::vector<std::string> parts;
    ka::SplitByString(line, kAreaSeparator, parts);
    ka::Assert(parts.size() == 4, kCrDataUnit, kAreaHasFourPartsLine);
    const int64_t x = ka::StrToInt(parts[0]);
    const int64_t y = ka::StrToInt(parts[1]);
    const int64_t w = ka::StrToInt(parts[2]);
    const int64_t h = ka::StrToInt(parts[3]);
    if (w <= 0 || h <= 0) continue;
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + w, grid_.Width());
    const int64_t bottom = std::min<int64_t>(y + h, grid_.Height());
    if ((left != x || top != y || right != x + w || bottom != y + h) && onNotice) {
      onNotice(EmphasizeAreaClippedText(line, grid_.Width(), grid_.Height()));
    }
    for (int64_t cy = top; cy < bottom; ++cy) {
      for (int64_t cx = left; cx < right; ++cx) {
        TCrCell cell = grid_.GetCell(static_cast<int>(cx), static_cast<int>(cy));
        if (cell.Kind == ckBlack) throw ka::Exception(std::string(kEmphasizeBlackAreaText));
        cell.Emphasized = true;
        grid_.SetCell(static_cast<int>(cx), static_cast<int>(cy), cell);
      }
    }
  }
}

std::string TCrCrosswordData::Cue(std::string_view word) const {
  const std::string prefix = plat::AnsiUpperCase(word) + std::string(kCueSeparator);
  const int line = FindLinePrefix(cues_, prefix);
  if (line < 0) return {};
  return cues_[static_cast<size_t>(line)].substr(prefix.size());
}

std::unique_ptr<TCrCrosswordData> DefaultCrosswordData() {
  auto data = std::make_unique<TCrCrosswordData>();
  ka::MemoryStream text{std::string(kDefaultCrosswordText)};
  data->LoadFromStream(text);
  return data;
}

}  // namespace cr
