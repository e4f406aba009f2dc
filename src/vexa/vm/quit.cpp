/*
 * Keeps the flag in a file-local bool, reached only through these functions.
 */
#include "vexa/vm/quit.h"

namespace vx {

namespace {
bool quitRequested = false;
}  // namespace

bool QuitRequested() { return quitRequested; }
void RequestQuit() { quitRequested = true; }
void ClearQuitRequestForTesting() { quitRequested = false; }

}  // namespace vx
