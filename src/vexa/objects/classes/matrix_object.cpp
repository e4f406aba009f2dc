#include "vexa/objects/classes/matrix_object.h"

#include "vexa/res/res_manager.h"

namespace vx {

void TVxMatrixObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_MATRIX_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxMatrixObject::MsgLoad() { matrix_.LoadFromStream(*ResManager().OpenResource(PopString())); }

void TVxMatrixObject::MsgGetCols() { PushInt(matrix_.Cols()); }

void TVxMatrixObject::MsgGetRows() { PushInt(matrix_.Rows()); }

void TVxMatrixObject::MsgGetValue() {
  const int32_t outside = PopInt();
  const int32_t row = PopInt();
  const int32_t column = PopInt();
  PushInt(matrix_.GetValue(column, row, outside));
}

}  // namespace vx
