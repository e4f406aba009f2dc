#include "vexa/exercises/gap_text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/picture/picture_error.h"

namespace vx {
namespace {

constexpr std::string_view kBlank = " ";

// One run of the layout; coordinates are pixels of the picture, kept in 64 bits so that no
// text can overflow them before the picture's size is refused.
class GapTextLayout {
 public:
  GapTextLayout(const TVxGapLayoutSettings& settings, TVxGapTextCanvas& canvas, TVxGapMaker& gaps)
      : settings_(settings), canvas_(canvas), gaps_(gaps) {}

  void Run(const std::vector<std::string>& lines) {
    textHeight_ = canvas_.TextHeight();
    linePitch_ = GapTextLinePitch(settings_.lineSpacing, textHeight_);
    // A control narrower than the scroll bar still gets a picture to lay out into.
    width_ = std::max(int64_t{settings_.clientWidth} - settings_.scrollBarWidth, int64_t{1});
    const int64_t height =
        std::max<int64_t>(settings_.clientHeight,
                          static_cast<int64_t>(lines.size()) * linePitch_ + 2 * kGapTextMargin);
    CheckPictureSize(height);
    canvas_.NewPicture(static_cast<int>(width_), static_cast<int>(height));
    right_ = width_ - kGapTextMargin;
    y_ = kGapTextMargin;
    for (const std::string& line : lines) LayOutLine(line);
    if (canvas_.PictureHeight() > settings_.clientHeight) SetPictureHeight(y_ + kGapTextMargin);
  }

 private:
  void LayOutLine(std::string_view line) {
    x_ = kGapTextMargin;
    extra_ = 0;
    TVxGapMarkupReader reader(line);
    while (const std::optional<TVxMarkupToken> token = reader.Next()) {
      if (token->kind == TVxMarkupToken::Kind::Word) {
        LayOutWord(token->text);
      } else {
        LayOutGap(*token);
      }
    }
    y_ += linePitch_ + extra_;
  }

  void LayOutGap(const TVxMarkupToken& token) {
    extra_ = kGapLineExtra;
    if (token.kind == TVxMarkupToken::Kind::DroppedGap) return;
    TVxGapTag tag{token.kind, GapTagAttribute(token.text, kGapItemsAttribute), {}};
    if (token.kind == TVxMarkupToken::Kind::WriteGap) {
      tag.initialText = GapTagAttribute(token.text, kGapInitialTextAttribute);
    }
    const int64_t gapWidth = gaps_.MakeGap(tag);
    const int64_t width = gapWidth + canvas_.TextWidth(kBlank);
    // Tested even at the start of a line: a gap too wide for any line leaves an empty one.
    if (x_ + width > right_) NewLine();
    gaps_.PlaceGap(static_cast<int>(x_), static_cast<int>(y_), Comment(token.text));
    EnsurePictureHeight(y_ + linePitch_ + kGapLineExtra);
    const int64_t underline = y_ + textHeight_;
    canvas_.FillBlack(static_cast<int>(x_), static_cast<int>(underline),
                      static_cast<int>(x_ + gapWidth), static_cast<int>(underline + 1));
    x_ += width;
  }

  void LayOutWord(std::string_view word) {
    // A word at the start of a line stays there, however wide it is.
    if (x_ != kGapTextMargin && x_ + canvas_.TextWidth(word) >= right_) {
      NewLine();
      extra_ = 0;
    }
    EnsurePictureHeight(y_ + linePitch_ + extra_ + kGapTextMargin);
    canvas_.DrawWord(static_cast<int>(x_), static_cast<int>(y_), word);
    x_ += canvas_.TextWidth(std::string(word) + std::string(kBlank));
  }

  void NewLine() {
    x_ = kGapTextMargin;
    y_ += linePitch_ + extra_;
  }

  std::string_view Comment(std::string_view tag) const {
    const std::string_view comment = GapTagAttribute(tag, kGapCommentAttribute);
    if (comment.empty() && settings_.spellByDefault) return kSpellComment;
    return comment;
  }

  // Grows by a fifth at least, so that a long text reallocates its picture only a few times.
  void EnsurePictureHeight(int64_t height) {
    const int64_t old = canvas_.PictureHeight();
    if (old < height) SetPictureHeight(std::max(height, old * 6 / 5));
  }

  void SetPictureHeight(int64_t height) {
    CheckPictureSize(height);
    canvas_.SetPictureHeight(static_cast<int>(height));
  }

  void CheckPictureSize(int64_t height) const {
    if (height > 0 && width_ * height > plat::kMaxPicturePixels) throw EVxGapTextTooLarge();
  }

  const TVxGapLayoutSettings& settings_;
  TVxGapTextCanvas& canvas_;
  TVxGapMaker& gaps_;
  int64_t textHeight_ = 0;
  int64_t linePitch_ = 0;
  int64_t width_ = 0;
  int64_t right_ = 0;
  int64_t x_ = 0;
  int64_t y_ = 0;
  int64_t extra_ = 0;
};

}  // namespace

int64_t GapTextLinePitch(double lineSpacing, int textHeight) {
  // Spacing times height first, so that whole percentages give exact halves that round to even.
  const double pitch = std::nearbyint(lineSpacing * textHeight / 100);
  // Far beyond any picture either way; the picture's size check refuses such a text.
  const double limit = static_cast<double>(plat::kMaxPicturePixels) + 1;
  if (!(pitch <= limit)) return static_cast<int64_t>(limit);
  return static_cast<int64_t>(std::max(pitch, -limit));
}

void LayoutGapText(const std::vector<std::string>& lines, const TVxGapLayoutSettings& settings,
                   TVxGapTextCanvas& canvas, TVxGapMaker& gaps) {
  GapTextLayout(settings, canvas, gaps).Run(lines);
}

}  // namespace vx
