#pragma once

// Letter-by-letter spelling: one clip per character code, "say_097.aud" for "a".

#include <string>
#include <string_view>

#include "ka/audio_player.h"
#include "vexa/res/res_manager.h"

namespace vx {

// The screen's hourglass: shown over whatever cursor is current, then taken away again, which
// brings that cursor back.
class TVxHourglass {
 public:
  virtual ~TVxHourglass() = default;
  virtual void Show() = 0;
  virtual void Restore() = 0;
};

// The clip name of a character code: "say_", three decimal digits, ".aud".
std::string SpellingClipName(unsigned char code);

// Speaks the normalised text (NormalizeAnswer) one character after the other, each clip found by
// the resource manager and played to its end, under the hourglass. A character without a clip, or
// whose clip fails, is skipped. An empty normalised text does nothing at all. Errors of the
// resource manager end the spelling, with the cursor restored.
void SpellText(std::string_view text, TVxHourglass& hourglass,
               TVxResManager& resources = ResManager(),
               ka::TKaAudioPlayer& player = ka::AudioPlayer());

}  // namespace vx
