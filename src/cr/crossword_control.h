#pragma once

// The crossword view as a control of a scene: a child of the scene's window with tab stop on,
// shown at once. The control is what a scene object holds: it may be destroyed by its own word
// handler, while the view is still handling the key or click that changed the word, so the view
// disappears at once but is freed by the event loop.

#include <functional>
#include <memory>
#include <string>

#include "cr/crossword_data.h"
#include "platform/graphics/color.h"

class QWidget;

namespace cr {

class TCrCrosswordControl {
 public:
  virtual ~TCrCrosswordControl() = default;

  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;

  // Raises the view's size error (CrosswordTooLargeText) for data whose grid the view cannot
  // show; only data that passes may be given to SetData.
  virtual void CheckFits(const TCrCrosswordData& data) const = 0;
  // Takes the data (the default crossword for none), frees the old and puts the cursor on the
  // first open cell; the word handler runs after the data is in place.
  virtual void SetData(std::unique_ptr<TCrCrosswordData> data) = 0;
  virtual const TCrCrosswordData& Data() const = 0;
  virtual bool IsSolved() const = 0;
  // The right letters of the current word and its cue; empty without a word.
  virtual std::string CurrentWord() const = 0;
  virtual std::string CurrentCue() const = 0;
  virtual void SetColors(plat::Color blackCellColor, plat::Color gridLineColor) = 0;

  // Makes the view its window's focused control; plat::EFocusError when it or a parent is
  // hidden or disabled.
  virtual void Focus() = 0;

  // Called whenever the current word changes; it may destroy the control. It runs inside the
  // view's key and mouse handling, where nothing may raise: a routine runs through the guard.
  virtual void SetOnWordChanged(std::function<void()> onWordChanged) = 0;
};

std::unique_ptr<TCrCrosswordControl> NewCrosswordControl(QWidget& parent);

}  // namespace cr
