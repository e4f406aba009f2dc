#include "platform/media/mpv_media_engine.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "platform/fs/file_system.h"
#include "platform/media/media_path.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kOpenLimit = std::chrono::seconds(10);
constexpr auto kSeekLimit = std::chrono::seconds(5);
constexpr auto kCloseLimit = std::chrono::seconds(5);
// libmpv may not be called from its frame callback, so nothing can wake a wait when a frame is
// ready: waits look for one this often. Video waits for each frame to be rendered.
constexpr double kWaitSliceSeconds = 0.002;

struct Option {
  const char* name;
  const char* value;
};

// Local playback of the one file named, paused at its start and kept open at its end. An option
// this libmpv does not know fails the start: none of them may be left out.
constexpr Option kOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"access-references", "no"},
    // Containers of audio and video only: the demuxers that read lists or references (concat,
    // HLS, DASH, image sequences, session descriptions) would open further files.
    {"demuxer-lavf-o",
     "protocol_whitelist=[file],format_whitelist=[wav,w64,aiff,au,caf,voc,mp3,aac,ac3,eac3,flac,"
     "ogg,ape,wv,mpc,"
     "amr,asf,avi,mov,matroska,flv,rm,mpeg,mpegts,mpegvideo,m4v,h264,hevc,dv,nut,yuv4mpegpipe]"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"resume-playback", "no"},
    {"input-default-bindings", "no"},
    {"osc", "no"},
    {"terminal", "no"},
    {"keep-open", "yes"},
    {"idle", "yes"},
    {"pause", "yes"},
    {"audio-fallback-to-null", "yes"},
    {"vo", "libmpv"},
    // Frames are handed over at their time; rendering them never waits on the GUI thread.
    {"video-timing-offset", "0"},
};

// Observed properties, told apart by their reply numbers.
constexpr uint64_t kEofReachedReply = 1;
constexpr uint64_t kPausedForCacheReply = 2;
constexpr uint64_t kVideoWidthReply = 3;
constexpr uint64_t kVideoHeightReply = 4;

// libmpv has events waiting.
QEvent::Type WakeupEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// A play ended; the value is the PlayEnd.
QEvent::Type PlayEndedEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// Buffering started (value 1) or ended (0).
QEvent::Type BufferingEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class ValueEvent final : public QEvent {
 public:
  ValueEvent(Type type, int value) : QEvent(type), value_(value) {}
  int Value() const { return value_; }

 private:
  int value_;
};

// Seconds as libmpv's commands read them, whatever the locale.
std::string SecondsText(int32_t milliseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
  return text;
}

int32_t ToMilliseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<int32_t>(std::min(seconds * 1000.0, 2147483647.0));
}

std::string EndFileText(const mpv_event_end_file& end) {
  return mpv_error_string(end.reason == MPV_END_FILE_REASON_ERROR ? end.error
                                                                  : MPV_ERROR_LOADING_FAILED);
}

class MpvMediaEngine final : public MediaEngine {
 public:
  explicit MpvMediaEngine(MpvAudio audio) : audio_(audio), receiver_(*this) {}
  ~MpvMediaEngine() override;
  MpvMediaEngine(const MpvMediaEngine&) = delete;
  MpvMediaEngine& operator=(const MpvMediaEngine&) = delete;

  std::string Open(std::string_view path) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void Play() override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }
  void Seek(int32_t milliseconds) override;
  void ShowFirstFrame() override { Seek(0); }
  int32_t PositionMs() const override;
  int32_t LengthMs() const override;
  void SetFrameSize(int width, int height) override;
  const Bitmap& Frame() const override { return frame_; }
  void RenderFrame() override;

 private:
  // Receives the events posted from libmpv's threads and from the engine itself.
  class Receiver final : public QObject {
   public:
    explicit Receiver(MpvMediaEngine& engine) : engine_(engine) {}
    bool event(QEvent* event) override { return engine_.Deliver(*event) || QObject::event(event); }

   private:
    MpvMediaEngine& engine_;
  };

  static void OnWakeup(void* engine) { static_cast<MpvMediaEngine*>(engine)->PostWakeup(); }
  static void OnRenderUpdate(void* engine) {
    auto* self = static_cast<MpvMediaEngine*>(engine);
    self->framePending_ = true;
    self->PostWakeup();
  }
  // From any thread.
  void PostWakeup() {
    if (!wakeupPosted_.exchange(true))
      QCoreApplication::postEvent(&receiver_, new QEvent(WakeupEventType()));
  }

  bool Start();
  bool Configure();
  bool Deliver(const QEvent& event);
  // Handles every event waiting.
  void Drain();
  void Handle(const mpv_event& event);
  void HandleProperty(uint64_t reply, const mpv_event_property& property);
  // Handles events until done accepts one (true) or the limit passes (false), running no Qt event.
  template <class Done>
  bool WaitFor(Done done, Clock::duration limit);
  // libmpv answers no question while its video output waits for a frame to be rendered, so a
  // frame that waits is rendered before any question and while waiting for events.
  void RenderPendingFrame() const;
  void Render() const;
  void ClearFrame();
  void EndPlay(PlayEnd end);
  int32_t PlayingPosition() const;

  bool Flag(const char* name) const;
  void SetFlag(const char* name, bool value);
  double Number(const char* name) const;
  void Command(std::initializer_list<const char*> arguments);

  MpvAudio audio_;
  Receiver receiver_;
  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  bool startFailed_ = false;
  std::atomic<bool> wakeupPosted_ = false;
  mutable std::atomic<bool> framePending_ = false;
  int64_t entry_ = 0;  // libmpv's playlist entry of the open file
  bool loading_ = false;
  bool open_ = false;
  bool playing_ = false;
  bool buffering_ = false;
  // Where playback stands while nothing plays: libmpv's own position may then still move on to
  // what its audio output has buffered (its silent output does so), and a video sought to its
  // end shows its last frame, short of the length.
  int32_t heldPosition_ = 0;
  int64_t videoWidth_ = 0;  // 0 for media without video
  int64_t videoHeight_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  mutable Bitmap frame_;
};

MpvMediaEngine::~MpvMediaEngine() {
  if (!mpv_) return;
  // No callback runs once these return, so the receiver may go with the engine.
  mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  if (render_) {
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
  }
  mpv_terminate_destroy(mpv_);
}

bool MpvMediaEngine::Start() {
  if (mpv_) return true;
  if (startFailed_) return false;
  mpv_ = mpv_create();
  if (mpv_ && Configure()) return true;
  if (render_) mpv_render_context_free(render_);
  if (mpv_) mpv_terminate_destroy(mpv_);
  render_ = nullptr;
  mpv_ = nullptr;
  startFailed_ = true;
  return false;
}

bool MpvMediaEngine::Configure() {
  for (const Option& option : kOptions) {
    if (mpv_set_option_string(mpv_, option.name, option.value) < 0) return false;
  }
  if (audio_ == MpvAudio::Silent && (mpv_set_option_string(mpv_, "ao", "null") < 0 ||
                                     mpv_set_option_string(mpv_, "ao-null-untimed", "yes") < 0)) {
    return false;
  }
  if (mpv_initialize(mpv_) < 0) return false;
  if (mpv_observe_property(mpv_, kEofReachedReply, "eof-reached", MPV_FORMAT_FLAG) < 0 ||
      mpv_observe_property(mpv_, kPausedForCacheReply, "paused-for-cache", MPV_FORMAT_FLAG) < 0 ||
      mpv_observe_property(mpv_, kVideoWidthReply, "dwidth", MPV_FORMAT_INT64) < 0 ||
      mpv_observe_property(mpv_, kVideoHeightReply, "dheight", MPV_FORMAT_INT64) < 0) {
    return false;
  }
  char softwareApi[] = MPV_RENDER_API_TYPE_SW;
  mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, softwareApi},
                                   {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_create(&render_, mpv_, parameters) < 0) {
    render_ = nullptr;
    return false;
  }
  mpv_render_context_set_update_callback(render_, &MpvMediaEngine::OnRenderUpdate, this);
  mpv_set_wakeup_callback(mpv_, &MpvMediaEngine::OnWakeup, this);
  return true;
}

std::string MpvMediaEngine::Open(std::string_view path) {
  Close();
  if (!Start()) return std::string(kMediaEngineUnavailableText);
  // Only an absolute path is surely taken for a local file.
  if (path.empty() || path.front() != '/') return std::string(kMediaFileNotFoundText);
  SetFlag("pause", true);
  const std::string native = NativePath(path);
  const char* command[] = {"loadfile", native.c_str(), "replace", nullptr};
  if (mpv_command(mpv_, command) < 0) return mpv_error_string(MPV_ERROR_LOADING_FAILED);
  int64_t entry = 0;
  std::string error;
  loading_ = true;
  const bool settled = WaitFor(
      [&](const mpv_event& event) {
        if (event.event_id == MPV_EVENT_START_FILE) {
          entry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
          return false;
        }
        if (entry == 0) return false;  // the end of the file open before
        if (event.event_id == MPV_EVENT_FILE_LOADED) return true;
        if (event.event_id != MPV_EVENT_END_FILE) return false;
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        if (end.playlist_entry_id != entry) return false;
        error = EndFileText(end);
        return true;
      },
      kOpenLimit);
  loading_ = false;
  if (!settled || !error.empty()) {
    // Also drops whatever a file that was a list of others would have libmpv load next.
    Command({"stop"});
    ClearFrame();
    return settled ? error : std::string(kMediaOpenTimeoutText);
  }
  entry_ = entry;
  open_ = true;
  buffering_ = false;
  heldPosition_ = 0;
  return {};
}

void MpvMediaEngine::Close() {
  if (!open_) return;
  if (playing_) EndPlay(PlayEnd::Interrupted);
  Command({"stop"});
  // Handle drops the file when its end comes.
  WaitFor([this](const mpv_event&) { return !open_; }, kCloseLimit);
  open_ = false;
  entry_ = 0;
  ClearFrame();
}

void MpvMediaEngine::Play() {
  if (!open_) return;
  if (playing_) EndPlay(PlayEnd::Interrupted);
  playing_ = true;
  const int32_t length = LengthMs();
  if (length > 0 && heldPosition_ >= length) {
    EndPlay(PlayEnd::Completed);
    return;
  }
  SetFlag("pause", false);
  // libmpv may already stand at the end it reports no change of.
  if (Flag("eof-reached")) {
    SetFlag("pause", true);
    heldPosition_ = length;
    EndPlay(PlayEnd::Completed);
  }
}

void MpvMediaEngine::Stop() {
  if (!open_) return;
  if (playing_) heldPosition_ = PlayingPosition();
  SetFlag("pause", true);
  if (playing_) EndPlay(PlayEnd::Interrupted);
}

void MpvMediaEngine::Seek(int32_t milliseconds) {
  if (!open_) return;
  Stop();
  const int32_t target = std::max(milliseconds, 0);
  const int32_t length = LengthMs();
  const std::string seconds = SecondsText(target);
  Command({"seek", seconds.c_str(), "absolute+exact"});
  // The restart that counts follows the seek's own event; an earlier one may still be waiting.
  bool sought = false;
  WaitFor(
      [&](const mpv_event& event) {
        if (!open_) return true;
        if (event.event_id == MPV_EVENT_SEEK) sought = true;
        return sought && event.event_id == MPV_EVENT_PLAYBACK_RESTART;
      },
      kSeekLimit);
  RenderPendingFrame();
  heldPosition_ = length > 0 ? std::min(target, length) : target;
}

int32_t MpvMediaEngine::PositionMs() const {
  if (!open_) return 0;
  return playing_ ? PlayingPosition() : heldPosition_;
}

int32_t MpvMediaEngine::PlayingPosition() const {
  const int32_t length = LengthMs();
  if (Flag("eof-reached")) return length;
  const int32_t position = ToMilliseconds(Number("time-pos"));
  return length > 0 ? std::min(position, length) : position;
}

int32_t MpvMediaEngine::LengthMs() const { return open_ ? ToMilliseconds(Number("duration")) : 0; }

void MpvMediaEngine::SetFrameSize(int width, int height) {
  if (width == frameWidth_ && height == frameHeight_) return;
  frameWidth_ = width;
  frameHeight_ = height;
  RenderFrame();
}

void MpvMediaEngine::RenderFrame() {
  if (open_ && videoWidth_ > 0) Render();
}

void MpvMediaEngine::Render() const {
  // A frame may come before its file has opened, never after it closed.
  if (!render_ || (!open_ && !loading_)) return;
  const int width = frameWidth_ > 0 ? frameWidth_ : static_cast<int>(videoWidth_);
  const int height = frameHeight_ > 0 ? frameHeight_ : static_cast<int>(videoHeight_);
  if (width <= 0 || height <= 0) return;
  if (frame_.Width() != width || frame_.Height() != height)
    frame_ = Bitmap(QImage(width, height, QImage::Format_RGB32));
  QImage& image = frame_.Image();
  // Qt's 32-bit RGB keeps blue, green, red and one unused byte in this order in memory.
  char format[] = "bgr0";
  int size[2] = {width, height};
  size_t stride = static_cast<size_t>(image.bytesPerLine());
  int blockForTargetTime = 0;
  mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                   {MPV_RENDER_PARAM_SW_FORMAT, format},
                                   {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                   {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
                                   {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
                                   {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_render(render_, parameters) < 0) return;
  if (OnFrameChanged) OnFrameChanged();
}

bool MpvMediaEngine::Deliver(const QEvent& event) {
  if (event.type() == WakeupEventType()) {
    wakeupPosted_ = false;
    Drain();
    return true;
  }
  if (event.type() == PlayEndedEventType()) {
    // A copy: the handler may replace itself.
    const auto onPlayEnded = OnPlayEnded;
    if (onPlayEnded)
      onPlayEnded(static_cast<PlayEnd>(static_cast<const ValueEvent&>(event).Value()));
    return true;
  }
  if (event.type() == BufferingEventType()) {
    const auto onBuffering = OnBuffering;
    if (onBuffering) onBuffering(static_cast<const ValueEvent&>(event).Value() != 0);
    return true;
  }
  return false;
}

void MpvMediaEngine::Drain() {
  RenderPendingFrame();
  while (mpv_) {
    const mpv_event* event = mpv_wait_event(mpv_, 0);
    if (event->event_id == MPV_EVENT_NONE) return;
    Handle(*event);
  }
}

void MpvMediaEngine::Handle(const mpv_event& event) {
  if (event.event_id == MPV_EVENT_PROPERTY_CHANGE) {
    HandleProperty(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
    return;
  }
  if (event.event_id == MPV_EVENT_END_FILE) {
    const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
    if (entry_ == 0 || end.playlist_entry_id != entry_) return;
    // Closed, or gone on its own while playing: then it failed.
    if (playing_) EndPlay(PlayEnd::Failed);
    open_ = false;
    entry_ = 0;
    ClearFrame();
  }
}

void MpvMediaEngine::HandleProperty(uint64_t reply, const mpv_event_property& property) {
  if (reply == kVideoWidthReply || reply == kVideoHeightReply) {
    const int64_t value =
        property.format == MPV_FORMAT_INT64 ? *static_cast<const int64_t*>(property.data) : 0;
    (reply == kVideoWidthReply ? videoWidth_ : videoHeight_) = value;
    return;
  }
  if (property.format != MPV_FORMAT_FLAG || !open_) return;
  const bool value = *static_cast<const int*>(property.data) != 0;
  // The change may have waited while a seek already took the position back.
  if (reply == kEofReachedReply && value && playing_ && Flag("eof-reached")) {
    SetFlag("pause", true);
    heldPosition_ = LengthMs();
    EndPlay(PlayEnd::Completed);
  } else if (reply == kPausedForCacheReply && value != buffering_) {
    // libmpv also reports the value it starts a file with.
    buffering_ = value;
    QCoreApplication::postEvent(&receiver_, new ValueEvent(BufferingEventType(), value ? 1 : 0));
  }
}

template <class Done>
bool MpvMediaEngine::WaitFor(Done done, Clock::duration limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (true) {
    RenderPendingFrame();
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const mpv_event* event = mpv_wait_event(mpv_, std::min(left, kWaitSliceSeconds));
    if (event->event_id == MPV_EVENT_NONE) continue;
    Handle(*event);
    if (done(*event)) return true;
  }
}

void MpvMediaEngine::RenderPendingFrame() const {
  if (!framePending_.exchange(false) || !render_) return;
  if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) Render();
}

void MpvMediaEngine::ClearFrame() {
  if (frame_.Empty()) return;
  frame_ = Bitmap();
  if (OnFrameChanged) OnFrameChanged();
}

void MpvMediaEngine::EndPlay(PlayEnd end) {
  playing_ = false;
  QCoreApplication::postEvent(&receiver_,
                              new ValueEvent(PlayEndedEventType(), static_cast<int>(end)));
}

bool MpvMediaEngine::Flag(const char* name) const {
  RenderPendingFrame();
  int value = 0;
  return mpv_get_property(mpv_, name, MPV_FORMAT_FLAG, &value) >= 0 && value != 0;
}

void MpvMediaEngine::SetFlag(const char* name, bool value) {
  RenderPendingFrame();
  int flag = value ? 1 : 0;
  mpv_set_property(mpv_, name, MPV_FORMAT_FLAG, &flag);
}

double MpvMediaEngine::Number(const char* name) const {
  RenderPendingFrame();
  double value = 0;
  return mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : 0;
}

void MpvMediaEngine::Command(std::initializer_list<const char*> arguments) {
  RenderPendingFrame();
  std::vector<const char*> command(arguments);
  command.push_back(nullptr);
  mpv_command(mpv_, command.data());
}

}  // namespace

std::unique_ptr<MediaEngine> NewMpvMediaEngine(MpvAudio audio) {
  return std::make_unique<MpvMediaEngine>(audio);
}

}  // namespace plat
