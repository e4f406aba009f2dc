#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/transitions/transition_effect.h"

namespace plat {

// A transition on a widget's client area. The captured picture is shown by a child widget laid
// over the whole area, so the widget's own repaints stay hidden under it until Execute.
class WidgetTransition final : public TransitionEffect {
 public:
  WidgetTransition(QWidget* surface, TransitionKind kind, int milliseconds);
  // Takes the captured picture away, so the surface shows itself again.
  ~WidgetTransition() override;

  void Prepare() override;
  void SetDuration(int milliseconds) override { duration_ = milliseconds; }
  int Duration() const override { return duration_; }
  void Execute() override;

 private:
  class Cover;

  void RemoveCover();

  QPointer<QWidget> surface_;
  TransitionKind kind_;
  int duration_;
  QPointer<Cover> cover_;
};

// Side of the square blocks in which the fuse brings the new picture in.
inline constexpr int kFuseBlockSize = 4;

// One picture of the fuse: the old picture with the share `fraction` (0 to 1) of its blocks
// taken from the new one. The blocks come in a fixed shuffled order, so each picture holds every
// block of the one before. Both pictures have the same size.
QImage FuseFrame(const QImage& from, const QImage& to, double fraction);

}  // namespace plat
