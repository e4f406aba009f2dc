#include "vexa/objects/framework/input_lock.h"

#include "ka/assertion.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "vexa/vm/bytecode_guard.h"

namespace vx {
namespace {

// A guarded entry notes whether the input was locked when it began; when its run fails, a lock
// taken since then is given back (without running pending messages, which would run further
// bytecode before the error is reported).
const ReleaseHookRegistration gReleaseInputLock(ReleaseHook{
    [] {
      plat::InputLock* lock = plat::CurrentInputLock();
      return int64_t{lock && lock->IsLocked()};
    },
    [](int64_t lockedAtEntry) {
      plat::InputLock* lock = plat::CurrentInputLock();
      if (lockedAtEntry == 0 && lock && lock->IsLocked()) lock->Unlock();
    }});

}  // namespace

void LockInput() {
  plat::InputLock* lock = plat::CurrentInputLock();
  ka::Assert(lock != nullptr, kScriptObjectsUnit);
  lock->Lock();
}

void UnlockInput() {
  ka::Assert(plat::CurrentInputLock() != nullptr, kScriptObjectsUnit);
  plat::ProcessMessages();
  // The messages may have closed the main window.
  if (plat::InputLock* lock = plat::CurrentInputLock()) lock->Unlock();
}

}  // namespace vx
