#pragma once

// Binds one control strip to one media player: the strip's clicks drive the player, the
// player's notifications keep the strip's buttons in line with its state and position, and every
// notification then goes on to the handler the player had before it was bound.
//
// Either side may go while bound: a strip or player freed meanwhile is simply no longer reached.
// Destroying the director unbinds both (the player gets its handler back, the strip is left
// fully disabled); owners destroy the director before they free the player (DestroyLater).

#include <QPointer>
#include <cstdint>

#include "vexa/media/custom_media_player.h"
#include "vexa/media/media_controls.h"

namespace vx {

// How far the back and forward buttons move, in milliseconds.
inline constexpr int32_t kMediaSkipMs = 2000;

class TVxMediaDirector {
 public:
  TVxMediaDirector() = default;
  ~TVxMediaDirector();
  TVxMediaDirector(const TVxMediaDirector&) = delete;
  TVxMediaDirector& operator=(const TVxMediaDirector&) = delete;

  TVxMediaControls* Controls() const { return controls_; }
  TVxCustomMediaPlayer* Player() const { return player_; }

  // The strip bound before loses its click handler and is disabled; the new one (or none) is
  // bound; then UpdateButtons.
  void SetControls(TVxMediaControls* controls);
  // The player bound before gets its earlier handler back; the new one's handler is chained
  // behind PlayerNotify; then UpdateButtons.
  void SetPlayer(TVxCustomMediaPlayer* player);

  // Play, stop, to the start, back and forward act on the player; the text button is the strip
  // owner's.
  void ButtonClick(TVxMediaControls& sender, int button);
  // Refreshes the strip on codes 1, 3, 4, 5, 7 and 10, then passes the code on to the chained
  // handler with the bound player as sender.
  void PlayerNotify(TVxCustomMediaPlayer& sender, MediaNotifyCode code);
  // The strip's enabled buttons from the player's state: text while not closed; while playing
  // also stop, to start, back and forward; while open play, to start and back above position 0,
  // and forward short of the length.
  void UpdateButtons();

 private:
  QPointer<TVxMediaControls> controls_;
  QPointer<TVxCustomMediaPlayer> player_;
  TMediaNotifyEvent chained_;
};

}  // namespace vx
