/*
 * Holds one process-wide pointer to the installed lock; replacing it deletes nothing.
 */
#include "platform/gui/input_lock.h"

namespace plat {
namespace {

InputLock* gInstalled = nullptr;

}  // namespace

InputLock* CurrentInputLock() { return gInstalled; }

void InstallInputLock(InputLock* lock) { gInstalled = lock; }

}  // namespace plat
