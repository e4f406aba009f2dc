// The media players against libmpv used bare, in one run:
// - opening a 10-second WAV through the device player, from Open to notification 1, against
//   libmpv's loadfile until the file has loaded;
// - an exact seek through the device player, from Seek to notification 7, against libmpv's exact
//   seek until playback restarts;
// - one 640 x 480 video frame rendered and painted through the player's window on Qt's offscreen
//   platform, against libmpv's software render of the frame into memory.
// Both sides play without sound output, as fast as the media decode.

#include <benchmark/benchmark.h>

#include <mpv/client.h>
#include <mpv/render.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/qt_application_start.h"
#include "platform/media/media_engine.h"
#include "platform/media/mpv_media_engine.h"
#include "support/audio_fixtures.h"
#include "support/scratch_directory.h"
#include "support/video_fixtures.h"
#include "vexa/media/std_media_player.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;
constexpr int kVideoWidth = 640;
constexpr int kVideoHeight = 480;

const vexa_test::ScratchDirectory& Media() {
  static const vexa_test::ScratchDirectory media;
  static const bool written = [] {
    media.Write("talk.wav", vexa_test::WavFile(vexa_test::Tone(10 * kRate, 1, kRate), 1, kRate));
    media.Write("talk.y4m", vexa_test::Y4mVideo(kVideoWidth, kVideoHeight, 25,
                                                {plat::kRed, plat::kGreen, plat::kBlue, plat::kWhite}));
    return true;
  }();
  (void)written;
  return media;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// libmpv as a program would use it without our layers: paused, silent, its video rendered in
// software into memory.
class BareMpv {
 public:
  BareMpv() : mpv_(mpv_create()) {
    for (const char* option : {"config=no", "terminal=no", "idle=yes", "keep-open=yes", "pause=yes", "ao=null",
                               "ao-null-untimed=yes", "vo=libmpv", "video-timing-offset=0"}) {
      const std::string text(option);
      const size_t equals = text.find('=');
      mpv_set_option_string(mpv_, text.substr(0, equals).c_str(), text.substr(equals + 1).c_str());
    }
    mpv_initialize(mpv_);
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_create(&render_, mpv_, parameters);
  }
  ~BareMpv() {
    mpv_render_context_free(render_);
    mpv_terminate_destroy(mpv_);
  }

  void Command(std::vector<const char*> arguments) {
    arguments.push_back(nullptr);
    mpv_command(mpv_, arguments.data());
  }
  // Waits for an event, rendering the video's frames as they come so that playback goes on.
  void WaitFor(mpv_event_id id) {
    while (true) {
      if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) Render();
      if (mpv_wait_event(mpv_, 0.001)->event_id == id) return;
    }
  }
  void Load(const std::string& path) {
    Command({"loadfile", path.c_str(), "replace"});
    WaitFor(MPV_EVENT_FILE_LOADED);
  }
  void Render() {
    int size[2] = {kVideoWidth, kVideoHeight};
    char format[] = "bgr0";
    size_t stride = kVideoWidth * 4;
    int block = 0;
    mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, pixels_.data()},
                                     {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, parameters);
  }

 private:
  mpv_handle* mpv_;
  mpv_render_context* render_ = nullptr;
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(kVideoWidth * kVideoHeight);
};

// The device player on the libmpv engine, silent; keeps the engine it was given.
class Player {
 public:
  Player() {
    plat::SetMediaEngineFactoryForTesting([this] {
      auto engine = plat::NewMpvMediaEngine(plat::MpvAudio::Silent);
      engine_ = engine.get();
      return engine;
    });
    player_ = std::make_unique<vx::TVxStdMediaPlayer>(nullptr, ka::AudioPlayer(), Media().Path());
    plat::SetMediaEngineFactoryForTesting(nullptr);
    player_->SetNotifyHandler([this](vx::TVxCustomMediaPlayer&, vx::MediaNotifyCode code) {
      if (code == awaited_) notified_ = Clock::now();
    });
  }

  vx::TVxStdMediaPlayer& operator*() { return *player_; }
  vx::TVxStdMediaPlayer* operator->() { return player_.get(); }
  plat::MediaEngine& Engine() { return *engine_; }

  // From now until the code is notified.
  template <class Operation>
  double TimeUntil(vx::MediaNotifyCode code, Operation operation) {
    awaited_ = code;
    const Clock::time_point start = Clock::now();
    operation();
    return Seconds(notified_ - start);
  }

 private:
  plat::MediaEngine* engine_ = nullptr;
  std::unique_ptr<vx::TVxStdMediaPlayer> player_;
  vx::MediaNotifyCode awaited_ = vx::MediaNotifyCode::Opened;
  Clock::time_point notified_;
};

void BM_PlayerOpensWav(benchmark::State& state) {
  Player player;
  player->SetFileName("talk.wav");
  for (auto _ : state) {
    player->Close();
    state.SetIterationTime(player.TimeUntil(vx::MediaNotifyCode::Opened, [&] { player->Open(); }));
  }
}

void BM_BareMpvLoadsWav(benchmark::State& state) {
  BareMpv mpv;
  const std::string path = Media() / "talk.wav";
  mpv.Load(path);
  for (auto _ : state) {
    mpv.Command({"stop"});
    mpv.WaitFor(MPV_EVENT_END_FILE);
    const Clock::time_point start = Clock::now();
    mpv.Load(path);
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}

// Between two places of the clip, so that every seek moves.
int32_t SeekTarget(int64_t iteration) { return iteration % 2 == 0 ? 7000 : 2000; }

void BM_PlayerSeeksExactly(benchmark::State& state) {
  Player player;
  player->SetFileName("talk.wav");
  player->Open();
  int64_t iteration = 0;
  for (auto _ : state) {
    const int32_t target = SeekTarget(iteration++);
    state.SetIterationTime(player.TimeUntil(vx::MediaNotifyCode::SeekDone, [&] { player->Seek(target); }));
  }
}

void BM_BareMpvSeeksExactly(benchmark::State& state) {
  BareMpv mpv;
  mpv.Load(Media() / "talk.wav");
  int64_t iteration = 0;
  for (auto _ : state) {
    const std::string seconds = std::to_string(SeekTarget(iteration++) / 1000);
    const Clock::time_point start = Clock::now();
    mpv.Command({"seek", seconds.c_str(), "absolute+exact"});
    mpv.WaitFor(MPV_EVENT_SEEK);
    mpv.WaitFor(MPV_EVENT_PLAYBACK_RESTART);
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}

void BM_PlayerPaintsVideoFrame(benchmark::State& state) {
  Player player;
  player->SetBounds(0, 0, kVideoWidth, kVideoHeight);
  player->show();
  player->SetFileName("talk.y4m");
  player->Open();
  player->Preview();
  QCoreApplication::processEvents();  // the window is shown and painted once
  for (auto _ : state) {
    player.Engine().RenderFrame();
    player->repaint();
  }
}

void BM_BareMpvRendersVideoFrame(benchmark::State& state) {
  BareMpv mpv;
  mpv.Load(Media() / "talk.y4m");
  mpv.WaitFor(MPV_EVENT_PLAYBACK_RESTART);
  for (auto _ : state) mpv.Render();
}

BENCHMARK(BM_PlayerOpensWav)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMpvLoadsWav)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerSeeksExactly)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareMpvSeeksExactly)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerPaintsVideoFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareMpvRendersVideoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt starts as the program starts it, which leaves the C numbers that libmpv needs.
  const std::unique_ptr<QApplication> application = plat::NewQtApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
