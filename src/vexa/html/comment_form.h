#pragma once

// The comment window: a spoken comment of the course with its text, in a small floating window.
// A link names the text page by its "text" parameter and the sound by its "sound" parameter; the
// sound plays on a hidden player, driven by a control strip through a director, and its text
// stays hidden until the strip's text button shows it. A comment without a sound shows its text
// at once; one without a text shows an empty window and plays nothing.
//
// ShowComment lets the pending messages run twice, and course bytecode run there may destroy the
// form's owner. The form then stops at once; its owner frees it with DestroyLater, never with
// delete, so that nothing of a running ShowComment is freed under it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vexa/html/floating_form.h"
#include "vexa/html/html_viewer.h"

namespace vx {

class TVxMediaControls;
class TVxMediaDirector;
class TVxStdMediaPlayer;

inline constexpr std::string_view kCommentBackground = "_commbg.img";
inline constexpr std::string_view kCommentStrip = "_mbtns.img";
inline constexpr std::string_view kCommentSoundParam = "sound";
inline constexpr std::string_view kCommentTextParam = "text";

// The box for a sound that cannot be played, with the player's media name.
std::string CannotPlayAudioText(std::string_view mediaName);

class TVxCommentForm final : public TVxFloatingForm {
 public:
  // Hidden, 236 x 248, the text hidden, a window of the owner. ownerLives answers whether the
  // script object that holds the form still lives; the resource manager must outlive the form.
  TVxCommentForm(QWidget* owner, TVxResManager& resources, std::function<bool()> ownerLives);
  ~TVxCommentForm() override;

  // The background picture and the strip's picture; errors of either travel on.
  void LoadContent();
  // Closes the previous comment's sound, loads the link's text page and plays its sound, and
  // shows the window. A missing text page raises the resource manager's error; a sound that
  // cannot be played shows its box, and then the text.
  void ShowComment(std::string_view link);

  // The director goes and the sound stops at once, before the window hides; the player and the
  // strip are freed with the form.
  void DestroyLater() override;

  const std::string& SoundName() const { return soundName_; }
  const std::string& TextName() const { return textName_; }
  TVxHTMLViewer& Viewer() const { return *viewer_; }
  TVxStdMediaPlayer& Player() const { return *player_; }
  TVxMediaControls& Strip() const { return *strip_; }

 private:
  // False when the sound could not be played (after its box).
  bool PlaySound();
  void ShowText();

  TVxResManager& resources_;
  std::function<bool()> ownerLives_;
  std::unique_ptr<TVxHTMLViewer> viewer_;
  // Children of the form.
  TVxStdMediaPlayer* player_;
  TVxMediaControls* strip_;
  // Unbinds the player and the strip when it goes, so it goes before them.
  std::unique_ptr<TVxMediaDirector> director_;
  std::string soundName_;
  std::string textName_;
};

}  // namespace vx
