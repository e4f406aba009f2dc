#pragma once

// The process-wide clip player: short clips (clicks, spoken words, letters, feedback) go to the
// WAV output or the Ogg library by the clip's extension.

#include <cstdint>
#include <string>
#include <string_view>

namespace ka {

// The two outputs behind the clip player, in the calls the player makes of them.
class TKaClipOutputs {
 public:
  virtual ~TKaClipOutputs() = default;

  // The PlaySound-style WAV service: play a file (waiting or not) and say whether it did; stop.
  virtual bool PlayWav(std::string_view path, bool wait) = 0;
  virtual void StopWav() = 0;

  // The Ogg library: OggPlaySound(location, wait, 0, 0, 0, 0) with wait -1 or 0, OggGetError,
  // OggStopSound(0).
  virtual int32_t OggPlaySound(const std::string& location, int32_t wait) = 0;
  virtual int32_t OggGetError() = 0;
  virtual void OggStopSound() = 0;
};

// The outputs of the running program: the WAV layer and liboggaudio.so.
TKaClipOutputs& SystemClipOutputs();

class TKaAudioPlayer {
 public:
  explicit TKaAudioPlayer(TKaClipOutputs& outputs = SystemClipOutputs()) : outputs_(outputs) {}

  // Plays one clip: a file path or an archive location ("archive@offset,size") of an Ogg item.
  // True when the clip started, with wait when it was played to its end. A ".wav" clip first ends
  // all output; an Ogg clip (".ogg", or any location holding both "@" and ",") ends WAV output
  // only; any other clip plays nothing, ends all output and gives false. Never raises.
  bool Play(std::string_view location, bool wait);

  // Ends WAV and Ogg output.
  void StopAll();

 private:
  TKaClipOutputs& outputs_;
};

// The player of the process on the system's outputs.
TKaAudioPlayer& AudioPlayer();

// The revision that the Ogg library reports; the program needs 5 or more.
int32_t OggGetRevision();

}  // namespace ka
