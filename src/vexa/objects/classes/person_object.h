#pragma once

// Class 10: the person picture on the scene background, whose presses are sorted into three
// regions by its hit map; a press in a region runs the region routine with the region (0, 1 or
// 2). The control keeps three texts for the course program.

#include <cstdint>
#include <string>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxPerson;

class TVxPersonObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Person::kClass;

  void HandleMessage(int32_t message) override;

  // The control, for tests.
  TVxPerson& Person() const { return *person_; }

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_PERSON_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void RegionClick(int region);

  // Freed through its Destroy, as the picture object's button is.
  TVxPerson* person_ = nullptr;
  int32_t regionRoutine_ = 0;
  std::string text1_;
  std::string text2_;
  std::string text3_;
};

}  // namespace vx
