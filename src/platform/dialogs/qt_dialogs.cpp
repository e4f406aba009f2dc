#include "platform/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <memory>
#include <vector>

#include "platform/dialogs/choice_box_layout.h"
#include "platform/dialogs/choice_captions.h"
#include "platform/text/qt_text.h"

namespace plat {
namespace {

// Engine texts break lines with CR LF; labels want a plain line feed.
QString BoxText(std::string_view text) {
  QString result = ToQString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

QMessageBox::Icon IconFor(BoxKind kind) {
  switch (kind) {
    case BoxKind::Information: return QMessageBox::Information;
    case BoxKind::Warning: return QMessageBox::Warning;
    case BoxKind::Error: return QMessageBox::Critical;
    case BoxKind::Confirmation: return QMessageBox::Question;
    case BoxKind::Plain: break;
  }
  return QMessageBox::NoIcon;
}

// The choice and status boxes close only from code or their own buttons: neither the title
// bar, the window manager's close nor Escape closes them.
class FixedBox final : public QDialog {
 public:
  FixedBox(QWidget* owner, const QString& title) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(title);
  }
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// An empty caption takes the title of the window the learner is working in.
QString BoxTitle(std::string_view caption, const QWidget* owner) {
  if (caption.empty() && owner != nullptr) return owner->windowTitle();
  return ToQString(caption);
}

QLabel* PlainLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(BoxText(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  return label;
}

QRect ToQRect(const BoxRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

void SetColor(QWidget& box, const QColor& color) {
  QPalette palette = box.palette();
  palette.setColor(QPalette::Window, color);
  box.setPalette(palette);
  box.setAutoFillBackground(true);
}

// Sizes the box to the layout's client and adds the sunken frame around its contents.
void ApplyFrame(QDialog& box, const BoxLayout& layout) {
  box.setFixedSize(layout.client.width, layout.client.height);
  auto* bevel = new QFrame(&box);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setGeometry(ToQRect(layout.bevel));
  bevel->lower();
}

QMessageBox* NewMessageBox(BoxKind kind, std::string_view text,
                           QMessageBox::StandardButtons buttons) {
  auto* box = new QMessageBox(IconFor(kind), QGuiApplication::applicationDisplayName(),
                              BoxText(text), buttons, QApplication::activeWindow());
  box->setTextFormat(Qt::PlainText);
  return box;
}

// Shows a modal box and frees it. Its owner may go away while the box runs (the event loop
// runs on inside), taking the box along; the result is then 0.
int RunModal(QDialog* box) {
  QPointer<QDialog> guard(box);
  const int result = box->exec();
  delete guard.data();
  return result;
}

// Centres the box over its owner for OwnerFormCenter, otherwise on the screen.
void PlaceBox(QDialog& box, BoxPosition position) {
  QWidget* owner = box.parentWidget();
  QRect frame = box.frameGeometry();
  if (position == BoxPosition::OwnerFormCenter && owner != nullptr) {
    frame.moveCenter(owner->window()->frameGeometry().center());
  } else {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    frame.moveCenter(screen->geometry().center());
  }
  box.move(frame.topLeft());
}

// The learner's window comes back to the front for a question asked over it.
void BringToFront(QWidget& owner) {
  QWidget* window = owner.window();
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace

QtDialogs::~QtDialogs() { delete statusBox_.data(); }

void QtDialogs::ShowMessageBox(BoxKind kind, std::string_view text) {
  RunModal(NewMessageBox(kind, text, QMessageBox::Ok));
}

bool QtDialogs::AskYesNo(BoxKind kind, std::string_view text) {
  QMessageBox* box = NewMessageBox(kind, text, QMessageBox::Yes | QMessageBox::No);
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::No);
  return RunModal(box) == QMessageBox::Yes;
}

int QtDialogs::ShowChoiceBox(std::string_view text, std::string_view caption, BoxPosition position,
                             std::string_view buttons) {
  const std::vector<std::string> captions = SplitChoiceCaptions(buttons);
  if (captions.empty()) return kNoChoice;
  try {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) position = BoxPosition::DesktopCenter;
    auto box = std::make_unique<FixedBox>(owner, BoxTitle(caption, owner));
    SetColor(*box, box->palette().color(QPalette::Button));
    QLabel* label = PlainLabel(text, box.get());
    const BoxLayout layout = LayoutChoiceBox(static_cast<int>(captions.size()),
                                             BoxSize{label->width(), label->height()});
    label->setGeometry(ToQRect(layout.label));
    QPushButton* first = nullptr;
    for (size_t i = 0; i < captions.size(); ++i) {
      auto* button = new QPushButton(ToQString(captions[i]), box.get());
      button->setGeometry(ToQRect(layout.buttons[i]));
      const int result = kChoiceResultBase + static_cast<int>(i) + 1;
      QObject::connect(button, &QPushButton::clicked, box.get(),
                       [dialog = box.get(), result] { dialog->done(result); });
      if (first == nullptr) first = button;
    }
    ApplyFrame(*box, layout);
    first->setFocus();
    PlaceBox(*box, position);
    if (owner != nullptr) BringToFront(*owner);
    return RunModal(box.release());
  } catch (...) {
    return kNoChoice;
  }
}

bool QtDialogs::ShowStatusBox(std::string_view text, std::string_view caption) {
  if (statusShown_) return false;
  QWidget* owner = QApplication::activeWindow();
  auto* box = new FixedBox(owner, BoxTitle(caption, owner));
  SetColor(*box, owner != nullptr ? owner->palette().color(QPalette::Window)
                                  : box->palette().color(QPalette::Button));
  QLabel* label = PlainLabel(text, box);
  const BoxLayout layout = LayoutStatusBox(BoxSize{label->width(), label->height()});
  label->setGeometry(ToQRect(layout.label));
  ApplyFrame(*box, layout);
  PlaceBox(*box, owner != nullptr ? BoxPosition::OwnerFormCenter : BoxPosition::DesktopCenter);
  box->show();
  statusBox_ = box;
  statusShown_ = true;
  return true;
}

bool QtDialogs::HideStatusBox() {
  if (!statusShown_) return false;
  delete statusBox_.data();
  statusShown_ = false;
  return true;
}

}  // namespace plat
