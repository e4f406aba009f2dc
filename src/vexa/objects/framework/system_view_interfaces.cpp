#include "vexa/objects/framework/system_view_interfaces.h"

namespace vx {
namespace {

TVxViewToSystem* gSystem = nullptr;
TVxSystemToView* gHost = nullptr;

}  // namespace

TVxViewToSystem* PublishedSystem() { return gSystem; }

void PublishSystem(TVxViewToSystem* system) { gSystem = system; }

TVxSystemToView* CurrentSystemHost() { return gHost; }

void InstallSystemHost(TVxSystemToView* host) { gHost = host; }

}  // namespace vx
