#include "ka/audio_player.h"

#include "ka/file_utils.h"
#include "platform/fs/file_system.h"
#include "platform/oggaudio/oggaudio.h"
#include "platform/sound/wav_sound.h"

namespace ka {
namespace {

// OggPlaySound's wait argument.
constexpr int32_t kOggWait = -1;
constexpr int32_t kOggNoWait = 0;

class SystemOutputs : public TKaClipOutputs {
 public:
  bool PlayWav(std::string_view path, bool wait) override { return plat::PlayWavSound(path, wait); }
  void StopWav() override { plat::StopWavSound(); }

  int32_t OggPlaySound(const std::string& location, int32_t wait) override {
    // The library opens files by their native names; the window suffix is plain ASCII.
    return ::OggPlaySound(plat::NativePath(location).c_str(), wait, 0, 0, 0, 0);
  }
  int32_t OggGetError() override { return ::OggGetError(); }
  void OggStopSound() override { ::OggStopSound(0); }
};

bool IsArchiveLocation(std::string_view location) {
  return location.find('@') != std::string_view::npos &&
         location.find(',') != std::string_view::npos;
}

}  // namespace

TKaClipOutputs& SystemClipOutputs() {
  static SystemOutputs outputs;
  return outputs;
}

bool TKaAudioPlayer::Play(std::string_view location, bool wait) {
  std::string extension = LowerExt(location);
  if (extension == ".wav") {
    StopAll();
    return outputs_.PlayWav(location, wait);
  }
  if (extension == ".ogg" || IsArchiveLocation(location)) {
    outputs_.StopWav();
    if (outputs_.OggPlaySound(std::string(location), wait ? kOggWait : kOggNoWait) != 0)
      return true;
    outputs_.OggGetError();  // fetched after every failure; the caller learns only that it failed
    outputs_.OggStopSound();
    return false;
  }
  StopAll();
  return false;
}

void TKaAudioPlayer::StopAll() {
  outputs_.StopWav();
  outputs_.OggStopSound();
}

TKaAudioPlayer& AudioPlayer() {
  // Constructing the player calls SystemClipOutputs() first, so the outputs are destroyed after
  // the player that refers to them.
  static TKaAudioPlayer player;
  return player;
}

int32_t OggGetRevision() { return ::OggGetRev(); }

}  // namespace ka
