#include "vexa/objects/system_object.h"

namespace vx {
namespace {

TVxSystemObject* gCurrent = nullptr;

}  // namespace

TVxSystemObject* CurrentSystemObject() { return gCurrent; }

void TVxSystemObject::OnCreate() { gCurrent = this; }

void TVxSystemObject::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace vx
