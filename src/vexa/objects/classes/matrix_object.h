#pragma once

// Class 26: a table of bytes from a picture resource, which scripts read cell by cell (click
// regions, for instance); empty until loaded.

#include <cstdint>

#include "vexa/graphics/matrix.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxMatrixObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Matrix::kClass;

  void HandleMessage(int32_t message) override;

 private:
  VX_MATRIX_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  TVxMatrix matrix_;
};

}  // namespace vx
