#include "cr/crossword_control.h"

#include <QPointer>
#include <utility>

#include "cr/crossword_view.h"
#include "platform/gui/qt_control_focus.h"

namespace cr {
namespace {

class TCrViewControl final : public TCrCrosswordControl {
 public:
  explicit TCrViewControl(QWidget& parent) : view_(new TCrCrosswordView(&parent)) {
    view_->setFocusPolicy(Qt::TabFocus);
    view_->show();
  }
  ~TCrViewControl() override {
    if (!view_) return;
    view_->OnWordChanged = nullptr;
    view_->OnCursorMoved = nullptr;
    view_->hide();
    view_->deleteLater();
  }
  TCrViewControl(const TCrViewControl&) = delete;
  TCrViewControl& operator=(const TCrViewControl&) = delete;

  void SetLeft(int left) override { view_->move(left, view_->y()); }
  void SetTop(int top) override { view_->move(view_->x(), top); }
  void CheckFits(const TCrCrosswordData& data) const override { view_->CheckFits(data); }
  void SetData(std::unique_ptr<TCrCrosswordData> data) override { view_->SetData(std::move(data)); }
  const TCrCrosswordData& Data() const override { return view_->Data(); }
  bool IsSolved() const override { return view_->IsSolved(); }
  std::string CurrentWord() const override { return view_->CurrentWord(); }
  std::string CurrentCue() const override { return view_->CurrentCue(); }
  void SetColors(plat::Color blackCellColor, plat::Color gridLineColor) override {
    view_->SetColors(blackCellColor, gridLineColor);
  }
  void Focus() override { plat::FocusControl(*view_); }
  void SetOnWordChanged(std::function<void()> onWordChanged) override {
    view_->OnWordChanged = [handler = std::move(onWordChanged)](TCrCrosswordView&) {
      if (handler) handler();
    };
  }

 private:
  // Gone only with its parent, which the scene frees after its objects.
  QPointer<TCrCrosswordView> view_;
};

}  // namespace

std::unique_ptr<TCrCrosswordControl> NewCrosswordControl(QWidget& parent) {
  return std::make_unique<TCrViewControl>(parent);
}

}  // namespace cr
