#include "vexa/media/spell_text.h"

#include "ka/text_utils.h"
#include "vexa/exercises/answer_matching.h"

namespace vx {
namespace {

constexpr std::string_view kClipPrefix = "say_";
constexpr std::string_view kClipExtension = ".aud";
constexpr int kCodeDigits = 3;

// Restores the cursor however the spelling ends.
class HourglassScope {
 public:
  explicit HourglassScope(TVxHourglass& hourglass) : hourglass_(hourglass) { hourglass_.Show(); }
  ~HourglassScope() { hourglass_.Restore(); }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  TVxHourglass& hourglass_;
};

}  // namespace

std::string SpellingClipName(unsigned char code) {
  return std::string(kClipPrefix) + ka::IntToStrZero(code, kCodeDigits) +
         std::string(kClipExtension);
}

void SpellText(std::string_view text, TVxHourglass& hourglass, TVxResManager& resources,
               ka::TKaAudioPlayer& player) {
  std::string normalized = NormalizeAnswer(text);
  if (normalized.empty()) return;
  HourglassScope busy(hourglass);
  for (char c : normalized) {
    bool isOgg = false;
    std::string location =
        resources.FindAudioFile(SpellingClipName(static_cast<unsigned char>(c)), isOgg);
    // A failed clip is skipped like a missing one: the next letter follows at once.
    if (!location.empty()) player.Play(location, true);
  }
}

}  // namespace vx
