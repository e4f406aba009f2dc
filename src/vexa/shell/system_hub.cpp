/*
 * Holds one process-wide pointer, not owned, which each publish call simply overwrites.
 */
#include "vexa/shell/system_hub.h"

namespace vx {
namespace {

SystemHub* gHub = nullptr;

}  // namespace

SystemHub* CurrentSystemHub() { return gHub; }

void PublishSystemHub(SystemHub* hub) { gHub = hub; }

}  // namespace vx
