#include "platform/gui/qt_edit_box.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_control_colors.h"
#include "platform/gui/qt_control_focus.h"
#include "platform/gui/qt_key_up_filter.h"
#include "platform/text/qt_text.h"

namespace plat {

// Qt's edit selects its whole text when the Tab key enters it; this one never does.
class QtEditBox::Edit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QFocusEvent entered(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&entered);
  }
};

// Eats the presses of Enter and calls the callback instead, while there is one. Ctrl+Enter types
// a line feed and Alt+Enter is a system key, so neither is the Enter character.
class QtEditBox::EnterKeyFilter final : public QObject {
 public:
  explicit EnterKeyFilter(QObject* parent) : QObject(parent) {}
  void SetOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !onEnter_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // A copy, because the callback may destroy the box, which clears onEnter_.
    const std::function<void()> onEnter = onEnter_;
    onEnter();
    return true;
  }

 private:
  std::function<void()> onEnter_;
};

QtEditBox::QtEditBox(QWidget& parent)
    : edit_(new Edit(&parent)),
      keyUpFilter_(new KeyUpFilter(*edit_)),
      enterKeyFilter_(new EnterKeyFilter(edit_)) {
  edit_->setGeometry(0, 0, kEditBoxWidth, kEditBoxHeight);
  edit_->installEventFilter(enterKeyFilter_);
  textChanged_ = QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] { TextChanged(); });
  edit_->show();
}

QtEditBox::~QtEditBox() {
  if (!edit_) return;
  QObject::disconnect(textChanged_);
  keyUpFilter_->SetHandler(nullptr);
  enterKeyFilter_->SetOnEnter(nullptr);
  edit_->hide();
  edit_->deleteLater();
}

void QtEditBox::TextChanged() {
  // A copy, because the callback may destroy the box, which clears onChange_.
  const std::function<void()> onChange = onChange_;
  if (onChange) onChange();
}

int QtEditBox::Left() const { return edit_->x(); }

int QtEditBox::Top() const { return edit_->y(); }

void QtEditBox::SetPos(int left, int top) { edit_->move(left, top); }

int QtEditBox::Width() const { return edit_->width(); }

void QtEditBox::SetWidth(int width) { edit_->resize(width, edit_->height()); }

void QtEditBox::SetHeight(int height) { edit_->resize(edit_->width(), height); }

void QtEditBox::SetBorder(bool single) { edit_->setFrame(single); }

void QtEditBox::SetEnabled(bool enabled) { edit_->setEnabled(enabled); }

void QtEditBox::SetVisible(bool visible) { edit_->setVisible(visible); }

void QtEditBox::SetFont(const Font& font) {
  edit_->setFont(ToQFont(font));
  SetFontColor(font.color);
  SetHeight(edit_->sizeHint().height());
}

void QtEditBox::SetFontColor(Color color) { SetControlColor(*edit_, {QPalette::Text}, color); }

Color QtEditBox::BackgroundColor() const {
  return FromQColor(edit_->palette().color(QPalette::Base));
}

void QtEditBox::SetBackgroundColor(Color color) {
  SetControlColor(*edit_, {QPalette::Base}, color);
}

std::string QtEditBox::Text() const { return FromQString(edit_->text()); }

void QtEditBox::SetText(std::string_view text) { edit_->setText(ToQString(text)); }

void QtEditBox::SelectAll() { edit_->selectAll(); }

void QtEditBox::Focus() { FocusControl(*edit_); }

bool QtEditBox::Focused() const { return edit_->window()->focusWidget() == edit_; }

void QtEditBox::SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

void QtEditBox::SetOnKeyUp(KeyUpHandler onKeyUp) { keyUpFilter_->SetHandler(std::move(onKeyUp)); }

void QtEditBox::SetOnEnter(std::function<void()> onEnter) {
  enterKeyFilter_->SetOnEnter(std::move(onEnter));
}

std::unique_ptr<EditBox> NewEditBox(QWidget& parent) { return std::make_unique<QtEditBox>(parent); }

}  // namespace plat
