#include "platform/html/qt_html_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <limits>
#include <utility>

#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_mouse.h"
#include "platform/html/html_color.h"
#include "platform/print/printer.h"
#include "platform/text/ansi_text.h"
#include "platform/text/qt_text.h"

namespace plat {
namespace {

// What a picture that cannot be had shows. The browser must always get a picture: for a
// resource it gets no picture for, it reads the name as a file name itself.
const QImage& EmptyPicture() {
  static const QImage picture = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
  }();
  return picture;
}

QImage DecodePicture(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()));
}

// Selections hold U+2029 between paragraphs, U+2028 for line breaks and U+FFFC for pictures.
std::string SelectionToAnsi(const QString& selection) {
  QString text;
  text.reserve(selection.size());
  for (const QChar c : selection) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      text += QStringLiteral("\r\n");
    } else if (c != QChar::ObjectReplacementCharacter) {
      text += c;
    }
  }
  return FromQString(text);
}

QString CssColor(Color color) { return ToQColor(color).name(QColor::HexRgb); }

}  // namespace

class QtHtmlView::Browser final : public QTextBrowser {
 public:
  Browser(QWidget& parent, QtHtmlView& view) : QTextBrowser(&parent), view_(&view) {}

  // The view is going; the browser waits for the event loop to free it.
  void Detach() { view_ = nullptr; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    return view_ != nullptr ? view_->Resource(type, name) : QVariant(EmptyPicture());
  }

  // Without selection the browser ignores a press or release off a link, which Qt then hands
  // to the parent: the scene background would take it for a press on whatever lies beneath.
  void mousePressEvent(QMouseEvent* event) override {
    QTextBrowser::mousePressEvent(event);
    event->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTextBrowser::mouseDoubleClickEvent(event);
    event->accept();
  }

  // Each callback may destroy the view, which detaches it from the browser first; the browser
  // itself stays until the event loop frees it.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTextBrowser::mouseReleaseEvent(event);
    event->accept();
    if (view_ == nullptr) return;
    const QString href =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    view_->MouseReleased(*event);
    if (view_ != nullptr && !href.isEmpty()) view_->HotSpotClicked(href);
  }

 private:
  QtHtmlView* view_;
};

QtHtmlView::QtHtmlView(QWidget& parent, HtmlPictureSource& pictures)
    : pictures_(pictures), browser_(new Browser(parent, *this)) {
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  // The pages' own look has no menu of the browser's, which would also take the right
  // button's release.
  browser_->setContextMenuPolicy(Qt::NoContextMenu);
  browser_->document()->setUndoRedoEnabled(false);
  SetBordered(false);
  SetDefaultBackground(kWhite);
  SetDefaultTextColor(kBlack);
  SetSelectable(true);
  ApplyDefaultFont();
  browser_->show();
}

QtHtmlView::~QtHtmlView() {
  if (!browser_) return;
  browser_->Detach();
  browser_->hide();
  browser_->deleteLater();
}

void QtHtmlView::SetBounds(int left, int top, int width, int height) {
  browser_->setGeometry(left, top, width, height);
}

bool QtHtmlView::Visible() const { return !browser_->isHidden(); }

void QtHtmlView::SetVisible(bool visible) { browser_->setVisible(visible); }

void QtHtmlView::SetBordered(bool bordered) {
  browser_->setFrameStyle(bordered ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void QtHtmlView::SetDefaultBackground(Color color) {
  QPalette palette = browser_->palette();
  palette.setColor(QPalette::Base, ToQColor(color));
  browser_->setPalette(palette);
}

void QtHtmlView::SetDefaultTextColor(Color color) {
  defaultTextColor_ = color;
  QPalette palette = browser_->palette();
  palette.setColor(QPalette::Text, ToQColor(color));
  browser_->setPalette(palette);
}

void QtHtmlView::SetDefaultFont(std::string_view name, int size) {
  if (!name.empty()) defaultFont_.name = name;
  if (size != 0) defaultFont_.size = size;
  ApplyDefaultFont();
}

void QtHtmlView::SetPreformattedFont(std::string_view name) {
  if (name.empty()) return;
  preformattedFontName_ = name;
  ApplyDefaultFont();
}

void QtHtmlView::ApplyDefaultFont() {
  Font font = defaultFont_;
  if (plainText_) font.name = preformattedFontName_;
  browser_->document()->setDefaultFont(ToQFont(font));
}

void QtHtmlView::SetLinkColorRule(std::function<std::optional<Color>(std::string_view href)> rule) {
  linkColorRule_ = std::move(rule);
}

void QtHtmlView::LoadHtml(std::string_view page) {
  PreparedPage prepared = PreparePage(page);
  pictureNames_ = std::move(prepared.pictureNames);
  body_ = std::move(prepared.body);
  plainText_ = false;
  ApplyDefaultFont();
  const Color text = ReadHtmlColor(body_.text).value_or(defaultTextColor_);
  const QString preformatted = ToQString(ResolveFontFamily(preformattedFontName_));
  browser_->document()->setDefaultStyleSheet(
      QStringLiteral("body { color: %1; } pre { font-family: \"%2\"; }")
          .arg(CssColor(text), preformatted));
  browser_->setHtml(ToQString(prepared.markup));
  ApplyPageBackground();
  StyleLinks();
}

void QtHtmlView::LoadPlainText(std::string_view text) {
  ForgetPage();
  plainText_ = true;
  ApplyDefaultFont();
  browser_->setPlainText(ToQString(text));
}

void QtHtmlView::Clear() {
  ForgetPage();
  browser_->clear();
}

void QtHtmlView::ForgetPage() {
  pictureNames_.clear();
  body_ = PageBody();
}

// The browser reads BGCOLOR its own way; the page's colour is the one that reads as a colour
// here, else the default background shows. A background picture stays.
void QtHtmlView::ApplyPageBackground() {
  QTextFrame* root = browser_->document()->rootFrame();
  QTextFrameFormat format = root->frameFormat();
  if (format.background().style() == Qt::TexturePattern) return;
  if (const std::optional<Color> color = ReadHtmlColor(body_.bgColor)) {
    format.setBackground(ToQColor(*color));
  } else {
    format.clearBackground();
  }
  root->setFrameFormat(format);
}

void QtHtmlView::StyleLinks() {
  struct LinkText {
    int start;
    int end;
    QString href;
  };
  QTextDocument& document = *browser_->document();
  std::vector<LinkText> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      links.push_back(
          {fragment.position(), fragment.position() + fragment.length(), format.anchorHref()});
    }
  }
  if (links.empty()) return;
  const Color pageColor = ReadHtmlColor(body_.link).value_or(kDefaultLinkColor);
  const bool underline = body_.options.find(kNoLinkUnderlineOption) == std::string::npos;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const LinkText& link : links) {
    std::optional<Color> color;
    if (linkColorRule_) color = linkColorRule_(FromQString(link.href));
    QTextCharFormat look;
    look.setForeground(ToQColor(color.value_or(pageColor)));
    look.setFontUnderline(underline);
    cursor.setPosition(link.start);
    cursor.setPosition(link.end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(look);
  }
  cursor.endEditBlock();
}

bool QtHtmlView::JumpToAnchor(std::string_view name) {
  if (name.starts_with('#')) name.remove_prefix(1);
  const QTextDocument& document = *browser_->document();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      for (const QString& anchor : it.fragment().charFormat().anchorNames()) {
        if (!AnsiSameText(FromQString(anchor), name)) continue;
        browser_->scrollToAnchor(anchor);
        return true;
      }
    }
  }
  return false;
}

void QtHtmlView::ScrollToTop() {
  browser_->verticalScrollBar()->setValue(0);
  browser_->horizontalScrollBar()->setValue(0);
}

void QtHtmlView::SetSelectable(bool selectable) {
  selectable_ = selectable;
  // Selecting by keyboard would show a text cursor, which pages do not have.
  browser_->setTextInteractionFlags(selectable
                                        ? Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse
                                        : Qt::LinksAccessibleByMouse);
  if (selectable) return;
  QTextCursor cursor = browser_->textCursor();
  cursor.clearSelection();
  browser_->setTextCursor(cursor);
}

std::string QtHtmlView::SelectedText() const {
  if (!selectable_) return {};
  return SelectionToAnsi(browser_->textCursor().selectedText());
}

void QtHtmlView::Print(std::string_view title, int fromPage, int toPage) {
  CurrentPrinter().PrintDocument(*browser_->document(), title, fromPage, toPage);
}

void QtHtmlView::SetOnHotSpotClick(std::function<void(const std::string& href)> onClick) {
  onHotSpotClick_ = std::move(onClick);
}

void QtHtmlView::SetOnMouseUp(
    std::function<void(MouseButton, const ShiftState&, int, int)> onMouseUp) {
  onMouseUp_ = std::move(onMouseUp);
}

QVariant QtHtmlView::Resource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return QByteArray();
  const std::optional<size_t> index = PictureKeyIndex(FromQString(name.toString()));
  if (!index || *index >= pictureNames_.size()) return EmptyPicture();
  QImage picture;
  // Nothing may leave here: the call comes from inside the browser's layout.
  try {
    if (const std::optional<std::string_view> bytes = pictures_.Picture(pictureNames_[*index])) {
      picture = DecodePicture(*bytes);
    }
  } catch (...) {
    picture = QImage();
  }
  return picture.isNull() ? EmptyPicture() : picture;
}

void QtHtmlView::MouseReleased(const QMouseEvent& event) {
  const std::optional<MouseButton> button = ToMouseButton(event.button());
  if (!button || !onMouseUp_) return;
  const QPoint point = event.position().toPoint();
  const auto onMouseUp = onMouseUp_;
  onMouseUp(*button, MouseShiftState(event), point.x(), point.y());
}

void QtHtmlView::HotSpotClicked(const QString& href) {
  if (!onHotSpotClick_) return;
  const auto onClick = onHotSpotClick_;
  onClick(FromQString(href));
}

std::unique_ptr<HtmlView> NewHtmlView(QWidget& parent, HtmlPictureSource& pictures) {
  return std::make_unique<QtHtmlView>(parent, pictures);
}

}  // namespace plat
