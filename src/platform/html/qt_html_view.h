#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/html/html_view.h"
#include "platform/html/page_prepass.h"

namespace plat {

// The view on a QTextBrowser child of the parent widget. The browser's own resource loading is
// replaced whole: pictures come from the picture source by the keys of the page pass
// (page_prepass.h), and every other load, or a picture that cannot be had, is answered with
// nothing the browser could take for a file name. Links are neither opened nor followed.
class QtHtmlView final : public HtmlView {
 public:
  QtHtmlView(QWidget& parent, HtmlPictureSource& pictures);
  // The browser disappears at once but is freed by the event loop, because the view may be
  // destroyed by its own callbacks while the browser is still handling the mouse.
  ~QtHtmlView() override;
  QtHtmlView(const QtHtmlView&) = delete;
  QtHtmlView& operator=(const QtHtmlView&) = delete;

  void SetBounds(int left, int top, int width, int height) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void SetBordered(bool bordered) override;
  void SetDefaultBackground(Color color) override;
  void SetDefaultTextColor(Color color) override;
  void SetDefaultFont(std::string_view name, int size) override;
  void SetPreformattedFont(std::string_view name) override;
  void SetLinkColorRule(std::function<std::optional<Color>(std::string_view href)> rule) override;
  void LoadHtml(std::string_view page) override;
  void LoadPlainText(std::string_view text) override;
  void Clear() override;
  const std::string& BodyOptions() const override { return body_.options; }
  bool JumpToAnchor(std::string_view name) override;
  void ScrollToTop() override;
  void SetSelectable(bool selectable) override;
  std::string SelectedText() const override;
  void Print(std::string_view title, int fromPage, int toPage) override;
  void SetOnHotSpotClick(std::function<void(const std::string& href)> onClick) override;
  void SetOnMouseUp(std::function<void(MouseButton button, const ShiftState& shift, int x, int y)>
                        onMouseUp) override;

 private:
  class Browser;

  QVariant Resource(int type, const QUrl& name);
  void MouseReleased(const QMouseEvent& event);
  void HotSpotClicked(const QString& href);
  void ForgetPage();
  void ApplyDefaultFont();
  void StyleLinks();
  void ApplyPageBackground();

  HtmlPictureSource& pictures_;
  // Gone only with its parent; this view then has nothing left to do.
  QPointer<Browser> browser_;
  std::function<std::optional<Color>(std::string_view)> linkColorRule_;
  std::function<void(const std::string&)> onHotSpotClick_;
  std::function<void(MouseButton, const ShiftState&, int, int)> onMouseUp_;
  Font defaultFont_{std::string(kDefaultHtmlFontName), kDefaultHtmlFontSize};
  std::string preformattedFontName_{kPreformattedFontName};
  Color defaultTextColor_ = kBlack;
  bool plainText_ = false;
  bool selectable_ = true;
  std::vector<std::string> pictureNames_;  // of the page shown, by key number
  PageBody body_;                          // of the page shown
};

}  // namespace plat
