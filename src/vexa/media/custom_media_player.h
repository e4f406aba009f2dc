#pragma once

// The media player as its users see it (the media script objects, the comment window, the media
// director): a black control that opens, plays, stops, seeks and closes one media file and tells
// its notify handler what it does, in fixed sequences of codes:
//
//   action   | from closed       | from open   | from playing
//   Open     | 0, 1              | 10, 0, 1    | 4, 10, 0, 1
//   Play     | (per back end)    | 2, 3        | none
//   Stop     | 4                 | 4           | 4
//   Seek     | 6, 7              | 6, 7        | 4, 6, 7
//   Close    | 10                | 10          | 4, 10
//   the end  |                   |             | 4, 5
//
// A failed open, and a play or a seek on a closed player, differ by back end, as do the
// notifications that arrive from the event loop (end of media, buffering, clicks). Every Play first
// stops the clip audio, even when the player is already playing. Notifications may run the course
// program, which may call the player again or destroy its owner; owners free a player with
// DestroyLater.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ka/audio_player.h"
#include "vexa/res/res_manager.h"

namespace vx {

enum class MediaNotifyCode : uint8_t {
  AboutToOpen = 0,
  Opened = 1,
  AboutToPlay = 2,
  PlayingStarted = 3,
  Stopped = 4,
  EndOfMedia = 5,  // always right after Stopped
  AboutToSeek = 6,
  SeekDone = 7,
  BufferingStarted = 8,
  BufferingEnded = 9,
  Closed = 10,  // also a failed open of the media-player-control back end
  Clicked = 11,
};

enum class MediaPlayerState : uint8_t { Closed = 0, Open = 1, Playing = 2 };

class TVxCustomMediaPlayer;
using TMediaNotifyEvent = std::function<void(TVxCustomMediaPlayer& sender, MediaNotifyCode code)>;

inline constexpr int kMediaPlayerInitialWidth = 160;
inline constexpr int kMediaPlayerInitialHeight = 120;
inline constexpr std::string_view kTextResExt = ".htm";

class TVxCustomMediaPlayer : public QWidget {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  TVxCustomMediaPlayer(const TVxCustomMediaPlayer&) = delete;
  TVxCustomMediaPlayer& operator=(const TVxCustomMediaPlayer&) = delete;

  // The media name that the next Open opens, and that the last one opened.
  virtual std::string GetFileName() const = 0;
  virtual void SetFileName(std::string_view name) = 0;
  TMediaNotifyEvent GetNotifyHandler() const { return notifyHandler_; }
  void SetNotifyHandler(TMediaNotifyEvent handler) { notifyHandler_ = std::move(handler); }

  // In milliseconds.
  virtual int32_t GetPosition() const = 0;
  virtual int32_t GetLength() const = 0;
  MediaPlayerState GetState() const;

  // Closes what is open first, so every Open starts from closed.
  void Open();
  void Play();
  // Notifies even when nothing plays.
  void Stop();
  // Does not play on afterwards.
  void Seek(int32_t milliseconds);
  void Close();

  // The companion page of the open media: its name with the extension ".htm" when that resource
  // exists, else "" (also while closed).
  std::string GetTextResName(TVxResManager& resources = ResManager()) const;

  // Places the player on its parent, its video included, also while it is hidden.
  void SetBounds(int left, int top, int width, int height);

  // Ends the player for its owner: the notify handler is cleared and the media closed at once,
  // the control hidden, and it is freed when control returns to the event loop, so that an owner
  // destroyed by the player's own notification lets the player's running operation finish.
  void DestroyLater();

 protected:
  // A black control of 160 x 120 at (0, 0), shown on its parent.
  TVxCustomMediaPlayer(QWidget* parent, ka::TKaAudioPlayer& clipPlayer);

  // Calls the notify handler when there is one.
  void Notify(MediaNotifyCode code);

  // Opens the media after notification 0, and notifies how that went.
  virtual void OpenMedia() = 0;
  virtual void StartPlayback() = 0;
  virtual void StopPlayback() = 0;
  virtual void SetMediaPosition(int32_t milliseconds) = 0;
  virtual void CloseMedia() = 0;
  // The size or place changed.
  virtual void BoundsChanged() {}

  void resizeEvent(QResizeEvent* event) override;

  bool opened_ = false;
  bool playing_ = false;

 private:
  ka::TKaAudioPlayer& clipPlayer_;
  TMediaNotifyEvent notifyHandler_;
};

}  // namespace vx
