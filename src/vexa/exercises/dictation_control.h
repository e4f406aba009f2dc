#pragma once

// The dictation control as its script object sees it: set up once with the five names of the
// exercise, read for its result, and firing its done event. The widget itself is TVxDictor
// (dictor.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vx {

// The names that Setup takes, in the order the course program passes them.
struct TVxDictorNames {
  std::string headerPicture;  // an ".img" resource
  std::string instructions;   // a text resource
  std::string initialText;    // a text resource the answer starts with
  std::string audio;          // a file of the media directory, not a resource
  std::string reference;      // a text resource with the dictated text
};

class TVxDictationControl {
 public:
  virtual ~TVxDictationControl() = default;

  // Raises the resource manager's error for a picture or text that does not load; the control
  // stays as far as it was set up.
  virtual void Setup(const TVxDictorNames& names) = 0;
  // 0 nothing typed; 2 when the typed text is at least half as long as the reference, else 1.
  virtual int32_t Result() = 0;
  // Called at a click on the done area; it may destroy the control.
  virtual void SetOnDone(std::function<void()> onDone) = 0;
};

// A TVxDictor on the parent window, at its top left corner and shown, on the process's resource
// manager and media directory.
std::unique_ptr<TVxDictationControl> NewDictor(QWidget& parent);

}  // namespace vx
