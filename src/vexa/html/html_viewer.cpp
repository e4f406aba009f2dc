#include "vexa/html/html_viewer.h"

#include <string>

#include "platform/html/html_color.h"
#include "vexa/html/url.h"
#include "vexa/res/res_manager.h"

namespace vx {

TVxHTMLViewer::TVxHTMLViewer(QWidget& parent, TVxResManager& resources)
    : resources_(resources), view_(plat::NewHtmlView(parent, *this)) {
  view_->SetBordered(false);
  view_->SetDefaultBackground(plat::kWhite);
  view_->SetDefaultTextColor(plat::kBlack);
  view_->SetSelectable(false);
  view_->SetLinkColorRule(LinkColorOf);
}

TVxHTMLViewer::~TVxHTMLViewer() = default;

void TVxHTMLViewer::LoadFromResource(std::string_view storedName) {
  ka::MemoryStream page;
  page.CopyFrom(*resources_.OpenResource(storedName), 0);
  view_->LoadHtml(page.Bytes());
}

std::optional<std::string_view> TVxHTMLViewer::Picture(std::string_view storedName) {
  picture_.Clear();
  if (!resources_.ResourceExists(storedName)) return std::nullopt;
  picture_.CopyFrom(*resources_.OpenResource(storedName), 0);
  return std::string_view(picture_.Bytes());
}

std::optional<plat::Color> LinkColorOf(std::string_view href) {
  TVxURL url;
  url.Parse(href);
  const std::string value = url.Params().GetValue(kLinkColorParam);
  if (value.empty()) return std::nullopt;
  return plat::ReadHtmlColor(value);
}

}  // namespace vx
