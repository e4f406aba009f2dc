#pragma once

// The view of course pages: the platform's HTML view with a fixed look, reading its pages and
// pictures through the resource manager, and the link parameter "x-link-color" by which a
// page gives one link a colour of its own (next.htm?x-link-color=red).

#include <memory>
#include <optional>
#include <string_view>

#include "ka/base/memory_stream.h"
#include "platform/graphics/color.h"
#include "platform/html/html_view.h"

class QWidget;

namespace vx {

class TVxResManager;

inline constexpr std::string_view kLinkColorParam = "x-link-color";

class TVxHTMLViewer final : private plat::HtmlPictureSource {
 public:
  // A view on the parent, shown at once: no border, white background, black text, no text
  // selection. The resource manager must outlive the view.
  TVxHTMLViewer(QWidget& parent, TVxResManager& resources);
  ~TVxHTMLViewer() override;
  TVxHTMLViewer(const TVxHTMLViewer&) = delete;
  TVxHTMLViewer& operator=(const TVxHTMLViewer&) = delete;

  // Shows the page stored under that name (no name resolution); the resource manager's errors,
  // such as "Resource "x" not found", reach the caller and the page shown stays.
  void LoadFromResource(std::string_view storedName);

  plat::HtmlView& View() { return *view_; }
  const plat::HtmlView& View() const { return *view_; }

 private:
  // A picture the resource manager holds under its stored name (the ".img" rule does not
  // apply), copied into the one buffer that serves every picture. The errors of a picture that
  // cannot be read end at the view, which shows nothing for it.
  std::optional<std::string_view> Picture(std::string_view storedName) override;

  TVxResManager& resources_;
  ka::MemoryStream picture_;
  std::unique_ptr<plat::HtmlView> view_;
};

// The colour a link's target gives through its "x-link-color" parameter, or none when it has
// none or its value reads as no colour.
std::optional<plat::Color> LinkColorOf(std::string_view href);

}  // namespace vx
