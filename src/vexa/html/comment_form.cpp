#include "vexa/html/comment_form.h"

#include "platform/dialogs/dialogs.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/message_pump.h"
#include "platform/media/mci_player.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/html/url.h"
#include "vexa/media/media_controls.h"
#include "vexa/media/media_director.h"
#include "vexa/media/std_media_player.h"
#include "vexa/res/res_manager.h"

namespace vx {

std::string CannotPlayAudioText(std::string_view mediaName) {
  return "Cannot play audio \"" + std::string(mediaName) + "\".";
}

TVxCommentForm::TVxCommentForm(QWidget* owner, TVxResManager& resources,
                               std::function<bool()> ownerLives)
    : TVxFloatingForm(owner, QSize(236, 248), QRect(210, 7, 23, 53)),
      resources_(resources),
      ownerLives_(std::move(ownerLives)),
      viewer_(std::make_unique<TVxHTMLViewer>(*this, resources)),
      player_(new TVxStdMediaPlayer(this)),
      strip_(new TVxMediaControls(this)),
      director_(std::make_unique<TVxMediaDirector>()) {
  viewer_->View().SetBounds(6, 73, 224, 168);
  viewer_->View().SetVisible(false);
  // A click on a link of the comment goes nowhere: it only shows the text.
  viewer_->View().SetOnHotSpotClick([this](const std::string&) { ShowText(); });
  player_->SetBounds(-1000, -1000, 1, 1);
  strip_->move(61, 24);
  strip_->OnTextButtonClick = [this](TVxMediaControls&) { ShowText(); };
  director_->SetControls(strip_);
  director_->SetPlayer(player_);
}

// The player and the strip go with the form's children, after this.
TVxCommentForm::~TVxCommentForm() { director_.reset(); }

void TVxCommentForm::LoadContent() {
  LoadBackground(resources_, kCommentBackground);
  plat::Bitmap strip;
  plat::BitmapPicture picture(strip);
  resources_.LoadImageResource(picture, kCommentStrip);
  strip_->SetBitmap(strip);
}

void TVxCommentForm::ShowComment(std::string_view link) {
  TVxURL url;
  url.Parse(link);
  soundName_ = url.Params().GetValue(kCommentSoundParam);
  textName_ = url.Params().GetValue(kCommentTextParam);
  if (player_->GetState() != MediaPlayerState::Closed) player_->Close();
  viewer_->View().SetVisible(false);
  viewer_->View().Clear();
  plat::ProcessMessages();
  if (!ownerLives_()) return;
  if (!textName_.empty()) {
    viewer_->LoadFromResource(textName_);
    viewer_->View().ScrollToTop();
    if (soundName_.empty() || !PlaySound()) ShowText();
    if (!ownerLives_()) return;
  }
  show();
  plat::ProcessMessages();
}

void TVxCommentForm::DestroyLater() {
  director_.reset();
  strip_->DestroyLater();
  player_->DestroyLater();
  TVxFloatingForm::DestroyLater();
}

// With its player closed after a failure the strip enables nothing, its text button included, so
// the caller shows the text at once.
bool TVxCommentForm::PlaySound() {
  try {
    player_->SetFileName(soundName_);
    player_->Open();
    // The open ran the pending messages.
    if (!ownerLives_()) return true;
    player_->Play();
    return true;
  } catch (const plat::EMciDeviceError&) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error,
                                          CannotPlayAudioText(player_->GetFileName()));
    return false;
  }
}

void TVxCommentForm::ShowText() { viewer_->View().SetVisible(true); }

}  // namespace vx
