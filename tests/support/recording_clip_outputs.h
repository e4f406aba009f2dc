#pragma once

// A stand-in for the clip player's outputs: writes every call into a log that the test may share
// with other doubles, and fails the locations it is told to.

#include <set>
#include <string>
#include <vector>

#include "ka/audio_player.h"

namespace vexa_test {

class RecordingClipOutputs : public ka::TKaClipOutputs {
 public:
  explicit RecordingClipOutputs(std::vector<std::string>& log) : log_(log) {}

  // Locations whose clips do not play.
  std::set<std::string> failing;

  bool PlayWav(std::string_view path, bool wait) override {
    log_.push_back("wav " + std::string(path) + (wait ? " wait" : ""));
    return !failing.contains(std::string(path));
  }
  void StopWav() override { log_.push_back("stop wav"); }
  int32_t OggPlaySound(const std::string& location, int32_t wait) override {
    log_.push_back("ogg " + location + " " + std::to_string(wait));
    return failing.contains(location) ? 0 : 1;
  }
  int32_t OggGetError() override {
    log_.push_back("ogg error");
    return 2;
  }
  void OggStopSound() override { log_.push_back("stop ogg"); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace vexa_test
