#pragma once

// The gap-fill layout on fixed metrics, for tests and fuzzing: every character is 7 pixels wide
// and the text a chosen height. The canvas keeps what was drawn and every height the picture
// had; the gap maker keeps the gaps it made, as wide as the gap models make them.

#include <string>
#include <string_view>
#include <vector>

#include "vexa/exercises/gap_text_layout.h"
#include "vexa/exercises/multi_gap_model.h"
#include "vexa/exercises/write_gap_model.h"

namespace vexa_test {

inline constexpr int kFixedCharWidth = 7;
inline constexpr int kFixedTextHeight = 16;
inline constexpr int kFixedScrollBarWidth = 17;

inline int FixedTextWidth(std::string_view text) { return kFixedCharWidth * static_cast<int>(text.size()); }

class FixedMetricGapText final : public vx::TVxGapTextCanvas {
 public:
  struct Word {
    int x = 0, y = 0;
    std::string text;
    friend bool operator==(const Word&, const Word&) = default;
  };
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
  };

  explicit FixedMetricGapText(int textHeight = kFixedTextHeight) : textHeight_(textHeight) {}

  int TextWidth(std::string_view text) override { return FixedTextWidth(text); }
  int TextHeight() override { return textHeight_; }
  void NewPicture(int width, int height) override {
    width_ = width;
    heights_ = {height};
    words_.clear();
    blacks_.clear();
  }
  int PictureHeight() const override { return heights_.empty() ? 0 : heights_.back(); }
  void SetPictureHeight(int height) override { heights_.push_back(height); }
  void DrawWord(int x, int y, std::string_view word) override { words_.push_back({x, y, std::string(word)}); }
  void FillBlack(int left, int top, int right, int bottom) override { blacks_.push_back({left, top, right, bottom}); }

  int Width() const { return width_; }
  // Every height the picture had, from the new picture's to the last.
  const std::vector<int>& Heights() const { return heights_; }
  const std::vector<Word>& Words() const { return words_; }
  const std::vector<Box>& Blacks() const { return blacks_; }

 private:
  int textHeight_;
  int width_ = 0;
  std::vector<int> heights_;
  std::vector<Word> words_;
  std::vector<Box> blacks_;
};

class RecordingGapMaker final : public vx::TVxGapMaker {
 public:
  struct Gap {
    vx::TVxMarkupToken::Kind kind = vx::TVxMarkupToken::Kind::WriteGap;
    std::string items;
    std::string initialText;
    int width = 0;
    int x = -1, y = -1;  // -1 until placed
    std::string comment;
  };

  int MakeGap(const vx::TVxGapTag& tag) override {
    Gap gap;
    gap.kind = tag.kind;
    gap.items = tag.items;
    gap.initialText = tag.initialText;
    gap.width = tag.kind == vx::TVxMarkupToken::Kind::WriteGap
                    ? vx::TVxWriteGapModel(tag.items).Width(FixedTextWidth)
                    : vx::TVxMultiGapModel(tag.items).Width(FixedTextWidth, kFixedScrollBarWidth);
    gaps_.push_back(gap);
    return gap.width;
  }
  void PlaceGap(int x, int y, std::string_view comment) override {
    gaps_.back().x = x;
    gaps_.back().y = y;
    gaps_.back().comment = std::string(comment);
  }

  const std::vector<Gap>& Gaps() const { return gaps_; }

 private:
  std::vector<Gap> gaps_;
};

}  // namespace vexa_test
