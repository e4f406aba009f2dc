#include "platform/gui/qt_combo_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include "platform/gui/qt_control_focus.h"
#include "platform/text/qt_text.h"

namespace plat {

// Eats the Enter key of the box and of its edit (a key may be sent to either) and calls the
// callback instead.
class QtComboBox::EnterKeyFilter final : public QObject {
 public:
  explicit EnterKeyFilter(QObject* parent) : QObject(parent) {}
  void SetOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // A copy, because the callback may destroy the box, which clears onEnter_.
    const std::function<void()> onEnter = onEnter_;
    if (onEnter) onEnter();
    return true;
  }

 private:
  std::function<void()> onEnter_;
};

QtComboBox::QtComboBox(QWidget& parent)
    : box_(new QComboBox(&parent)), enterKeyFilter_(new EnterKeyFilter(box_)) {
  box_->setEditable(true);
  box_->setMaxVisibleItems(kComboBoxVisibleItems);
  box_->setGeometry(0, 0, kComboBoxWidth, kComboBoxHeight);
  box_->installEventFilter(enterKeyFilter_);
  box_->lineEdit()->installEventFilter(enterKeyFilter_);
  box_->show();
}

QtComboBox::~QtComboBox() {
  if (!box_) return;
  enterKeyFilter_->SetOnEnter(nullptr);
  box_->hide();
  box_->deleteLater();
}

void QtComboBox::SetLeft(int left) { box_->move(left, box_->y()); }

void QtComboBox::SetTop(int top) { box_->move(box_->x(), top); }

void QtComboBox::SetWidth(int width) { box_->resize(width, box_->height()); }

void QtComboBox::SetText(std::string_view text) { box_->setEditText(ToQString(text)); }

std::string QtComboBox::Text() const { return FromQString(box_->currentText()); }

void QtComboBox::SetItems(const std::vector<std::string>& items) {
  const QString text = box_->currentText();
  QStringList texts;
  for (const std::string& item : items) texts.append(ToQString(item));
  box_->clear();
  box_->addItems(texts);
  // No item is chosen, as after a fresh fill; adding to an empty list would choose the first.
  box_->setCurrentIndex(-1);
  box_->setEditText(text);
}

void QtComboBox::Focus() { FocusControl(*box_); }

void QtComboBox::SetOnEnter(std::function<void()> onEnter) {
  enterKeyFilter_->SetOnEnter(std::move(onEnter));
}

std::unique_ptr<ComboBox> NewComboBox(QWidget& parent) {
  return std::make_unique<QtComboBox>(parent);
}

}  // namespace plat
