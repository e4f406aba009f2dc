/*
 * Holds one process-wide host pointer without owning it, null until installed.
 */
#include "vexa/objects/system_host.h"

namespace vx {
namespace {

TVxSystemHost* gHost = nullptr;

}  // namespace

TVxSystemHost* CurrentSystemHost() { return gHost; }

void InstallSystemHost(TVxSystemHost* host) { gHost = host; }

}  // namespace vx
