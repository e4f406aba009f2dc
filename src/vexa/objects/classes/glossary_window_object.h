#pragma once

// Class 11: the glossary window, a floating window of the course's glossary page. It is made
// hidden with its content loaded, at the right edge of the screen, and shows an entry through
// message 0; it goes with the object, so a scene change closes it.

#include <cstdint>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxGlossaryForm;

class TVxGlossaryWindowObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::GlossaryWindow::kClass;

  void HandleMessage(int32_t message) override;

  // nullptr once the object is destroyed.
  TVxGlossaryForm* Form() const { return form_; }

 protected:
  // Lets the pending messages run at its end: bytecode run there may destroy the object.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_GLOSSARY_WINDOW_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // A window of the main form, which goes only after the course program's objects.
  TVxGlossaryForm* form_ = nullptr;
};

}  // namespace vx
