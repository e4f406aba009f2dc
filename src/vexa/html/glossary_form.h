#pragma once

// The glossary window: the course's glossary page in a small floating window, scrolled to the
// entry that a link names by its "target" parameter. Links inside the glossary that point into it
// (no path, or the path "glossary.htm") jump to their entry; other links do nothing, because the
// window shows this one page only.

#include <memory>
#include <string_view>

#include "vexa/html/floating_form.h"
#include "vexa/html/html_viewer.h"

namespace vx {

inline constexpr std::string_view kGlossaryPage = "glossary.htm";
inline constexpr std::string_view kGlossaryBackground = "_glosbg.img";
inline constexpr std::string_view kGlossaryTargetParam = "target";

class TVxGlossaryForm final : public TVxFloatingForm {
 public:
  // Hidden, 236 x 226, a window of the owner; the resource manager must outlive the form.
  TVxGlossaryForm(QWidget* owner, TVxResManager& resources);

  // The background picture and the glossary page; errors of either travel on.
  void LoadContent();
  // Scrolls to the anchor that the link's "target" parameter names (without regard to case, a
  // leading "#" ignored), to the top without one, and shows the window. A target that names no
  // anchor leaves the page where it was.
  void ShowEntry(std::string_view link);

  TVxHTMLViewer& Viewer() const { return *viewer_; }

 private:
  void ShowAnchor(std::string_view name);
  void LinkClick(std::string_view href);

  TVxResManager& resources_;
  std::unique_ptr<TVxHTMLViewer> viewer_;
};

}  // namespace vx
