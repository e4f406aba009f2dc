#include "support/recording_image_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vexa/dialogs/hot_spot_list.h"

namespace vexa_test {

RecordingImageDialogs::~RecordingImageDialogs() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " image dialog answer(s) never asked for";
}

void RecordingImageDialogs::AnswerHotSpot(std::string name) { answers_.emplace_back(std::move(name)); }

void RecordingImageDialogs::AnswerClick(int x, int y) { answers_.emplace_back(Point{x, y}); }

std::string RecordingImageDialogs::Execute(const vx::TVxDialog& dialog) {
  shown_.push_back(dialog);
  if (answers_.empty()) {
    if (dialog.autoCloseDelayMs == 0 && !answerUnscripted_) {
      ADD_FAILURE() << "image dialog \"" << dialog.imageResName << "\" without auto-close and without a scripted answer";
    }
    return {};
  }
  const Answer answer = answers_.front();
  answers_.pop_front();
  if (dialog.autoCloseDelayMs < 0) {
    ADD_FAILURE() << "image dialog \"" << dialog.imageResName << "\" ignores clicks; its answer cannot close it";
    return {};
  }
  return Click(dialog, answer);
}

std::string RecordingImageDialogs::Click(const vx::TVxDialog& dialog, const Answer& answer) {
  const vx::TVxHotSpotList spots(dialog.hotSpots);
  if (const auto* name = std::get_if<std::string>(&answer)) {
    const auto& all = spots.Spots();
    const bool found = !name->empty() && std::any_of(all.begin(), all.end(), [&](const vx::TVxHotSpot& spot) {
      return spot.name == *name && spot.width > 0 && spot.height > 0;
    });
    if (!found) ADD_FAILURE() << "image dialog \"" << dialog.imageResName << "\" has no hot spot " << *name;
    return found ? *name : std::string();
  }
  if (spots.Empty()) return {};
  const Point point = std::get<Point>(answer);
  const vx::TVxHotSpot* spot = spots.SpotAt(point.x, point.y);
  if (spot == nullptr || spot->name.empty()) {
    ADD_FAILURE() << "a click at (" << point.x << ", " << point.y << ") leaves image dialog \"" << dialog.imageResName
                  << "\" open";
    return {};
  }
  return spot->name;
}

}  // namespace vexa_test
