/*
 * Builds the shared variable store on first use, with the Windows directory already set.
 */
#include "vexa/res/app_vars.h"

#include "ka/file_utils.h"

namespace vx {
namespace {

TVxReg MakeAppVars() {
  TVxReg store;
  store.SetStr(kWindowsDirVar, ka::GetWindowsDir());
  return store;
}

}  // namespace

TVxReg& GetAppVars() {
  static TVxReg store = MakeAppVars();
  return store;
}

}  // namespace vx
