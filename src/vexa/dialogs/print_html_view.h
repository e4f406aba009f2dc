#pragma once

#include <string_view>

namespace vx {

class TVxHTMLViewer;

// The pages of an HTML view's print operation.
inline constexpr int kPrintFirstPage = 1;
inline constexpr int kPrintLastPage = 10000;

// Prints the view's document, pages 1 to 10000, as a job titled with the caption, while the
// print form shows the caption. Pending messages run once the form is up, so that it paints
// (queued events run nested then). The form goes also when printing raises.
void PrintHtmlView(TVxHTMLViewer& view, std::string_view caption);

}  // namespace vx
