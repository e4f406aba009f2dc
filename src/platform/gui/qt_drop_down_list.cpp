#include "platform/gui/qt_drop_down_list.h"

#include <QStringList>

#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_control_colors.h"
#include "platform/gui/qt_control_focus.h"
#include "platform/gui/qt_key_up_filter.h"
#include "platform/text/qt_text.h"

namespace plat {

// Qt's combo box, telling when its list is about to open.
class QtDropDownList::List final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void SetOnDropDown(std::function<void()> onDropDown) { onDropDown_ = std::move(onDropDown); }

  void showPopup() override {
    const QPointer<List> alive(this);
    // A copy, because the callback may destroy the list's owner, which clears onDropDown_.
    const std::function<void()> onDropDown = onDropDown_;
    if (onDropDown) onDropDown();
    if (alive && isVisible()) QComboBox::showPopup();
  }

 private:
  std::function<void()> onDropDown_;
};

QtDropDownList::QtDropDownList(QWidget& parent)
    : list_(new List(&parent)), keyUpFilter_(new KeyUpFilter(*list_)) {
  list_->setEditable(false);
  list_->move(0, 0);
  activated_ = QObject::connect(list_, &QComboBox::activated, list_, [this] {
    // A copy, because the callback may destroy the list, which clears onSelect_.
    const std::function<void()> onSelect = onSelect_;
    if (onSelect) onSelect();
  });
  list_->resize(list_->sizeHint());
  list_->show();
}

QtDropDownList::~QtDropDownList() {
  if (!list_) return;
  QObject::disconnect(activated_);
  list_->SetOnDropDown(nullptr);
  keyUpFilter_->SetHandler(nullptr);
  list_->hide();
  list_->deleteLater();
}

void QtDropDownList::SetPos(int left, int top) { list_->move(left, top); }

int QtDropDownList::Width() const { return list_->width(); }

void QtDropDownList::SetWidth(int width) { list_->resize(width, list_->height()); }

void QtDropDownList::SetVisibleItems(int count) { list_->setMaxVisibleItems(count); }

void QtDropDownList::SetFont(const Font& font) {
  // Qt's combo box builds its drop-down list at every change of its font, which costs many
  // times the rest of the box; a font it already has, from its parent, is no change.
  const QFont qfont = ToQFont(font);
  if (list_->font() != qfont) list_->setFont(qfont);
  list_->resize(list_->width(), list_->sizeHint().height());
  SetFontColor(font.color);
}

void QtDropDownList::SetFontColor(Color color) {
  SetControlColor(*list_, {QPalette::ButtonText, QPalette::Text}, color);
}

Color QtDropDownList::BackgroundColor() const {
  return FromQColor(list_->palette().color(QPalette::Button));
}

void QtDropDownList::SetBackgroundColor(Color color) {
  SetControlColor(*list_, {QPalette::Button, QPalette::Base}, color);
}

void QtDropDownList::SetItems(const std::vector<std::string>& items) {
  QStringList texts;
  for (const std::string& item : items) texts.append(ToQString(item));
  list_->clear();
  list_->addItems(texts);
  list_->setCurrentIndex(-1);
}

int QtDropDownList::Selected() const { return list_->currentIndex(); }

void QtDropDownList::Select(int index) {
  list_->setCurrentIndex(index >= 0 && index < list_->count() ? index : -1);
}

void QtDropDownList::Focus() { FocusControl(*list_); }

bool QtDropDownList::Focused() const { return list_->window()->focusWidget() == list_; }

void QtDropDownList::SetOnSelect(std::function<void()> onSelect) {
  onSelect_ = std::move(onSelect);
}

void QtDropDownList::SetOnDropDown(std::function<void()> onDropDown) {
  list_->SetOnDropDown(std::move(onDropDown));
}

void QtDropDownList::SetOnKeyUp(KeyUpHandler onKeyUp) {
  keyUpFilter_->SetHandler(std::move(onKeyUp));
}

std::unique_ptr<DropDownList> NewDropDownList(QWidget& parent) {
  return std::make_unique<QtDropDownList>(parent);
}

}  // namespace plat
