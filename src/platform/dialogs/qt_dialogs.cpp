#include "platform/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>
#include <vector>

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
// bar nor Escape closes them.
class FixedBox final : public QDialog {
 public:
  FixedBox(QWidget* owner, const QString& title) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(title);
  }
  void reject() override {}
};

// An empty caption takes the title of the window the learner is working in.
QString BoxTitle(std::string_view caption, const QWidget* owner) {
  if (caption.empty() && owner != nullptr) return owner->windowTitle();
  return ToQString(caption);
}

QLabel* PlainLabel(std::string_view text, QWidget* parent) {
  auto* label = new QLabel(BoxText(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QMessageBox* NewMessageBox(BoxKind kind, std::string_view text, QMessageBox::StandardButtons buttons) {
  auto* box = new QMessageBox(IconFor(kind), QGuiApplication::applicationDisplayName(), BoxText(text),
                              buttons, QApplication::activeWindow());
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

// Qt centres a box over its owner; the other positions centre it on the screen.
void PlaceBox(QDialog& box, BoxPosition position) {
  if (position == BoxPosition::OwnerFormCenter || box.parentWidget() == nullptr) return;
  const QScreen* screen = box.parentWidget()->screen();
  box.adjustSize();
  QRect frame = box.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  box.move(frame.topLeft());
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
    auto box = std::make_unique<FixedBox>(owner, BoxTitle(caption, owner));
    auto* layout = new QVBoxLayout(box.get());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PlainLabel(text, box.get()));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const int columns = ChoiceBoxColumns(static_cast<int>(captions.size()));
    QPushButton* first = nullptr;
    for (size_t i = 0; i < captions.size(); ++i) {
      auto* button = new QPushButton(ToQString(captions[i]), box.get());
      const int result = kChoiceResultBase + static_cast<int>(i) + 1;
      QObject::connect(button, &QPushButton::clicked, box.get(),
                       [dialog = box.get(), result] { dialog->done(result); });
      grid->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
      if (first == nullptr) first = button;
    }
    first->setDefault(true);
    first->setFocus();
    PlaceBox(*box, position);
    return RunModal(box.release());
  } catch (...) {
    return kNoChoice;
  }
}

bool QtDialogs::ShowStatusBox(std::string_view text, std::string_view caption) {
  if (statusShown_) return false;
  QWidget* owner = QApplication::activeWindow();
  auto* box = new FixedBox(owner, BoxTitle(caption, owner));
  auto* layout = new QVBoxLayout(box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->addWidget(PlainLabel(text, box));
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
