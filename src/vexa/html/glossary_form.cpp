#include "vexa/html/glossary_form.h"

#include <string>

#include "platform/text/ansi_text.h"
#include "vexa/html/url.h"

namespace vx {

TVxGlossaryForm::TVxGlossaryForm(QWidget* owner, TVxResManager& resources)
    : TVxFloatingForm(owner, QSize(236, 226), QRect(189, 7, 42, 25)),
      resources_(resources),
      viewer_(std::make_unique<TVxHTMLViewer>(*this, resources)) {
  viewer_->View().SetBounds(6, 47, 224, 173);
  viewer_->View().SetOnHotSpotClick([this](const std::string& href) { LinkClick(href); });
}

void TVxGlossaryForm::LoadContent() {
  LoadBackground(resources_, kGlossaryBackground);
  viewer_->LoadFromResource(kGlossaryPage);
}

void TVxGlossaryForm::ShowEntry(std::string_view link) {
  TVxURL url;
  url.Parse(link);
  ShowAnchor(url.Params().GetValue(kGlossaryTargetParam));
  show();
}

void TVxGlossaryForm::ShowAnchor(std::string_view name) {
  if (name.empty()) {
    viewer_->View().ScrollToTop();
  } else {
    viewer_->View().JumpToAnchor(name);
  }
}

void TVxGlossaryForm::LinkClick(std::string_view href) {
  TVxURL url;
  url.Parse(href);
  if (!url.Path().empty() && !plat::AnsiSameText(url.Path(), kGlossaryPage)) return;
  ShowAnchor(url.Fragment().empty() ? url.Params().GetValue(kGlossaryTargetParam) : url.Fragment());
}

}  // namespace vx
