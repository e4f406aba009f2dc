#include "vexa/res/app_vars.h"

#include <optional>

#include "ka/file_utils.h"

namespace vx {
namespace {

TVxReg MakeAppVars() {
  TVxReg store;
  store.SetStr(kWindowsDirVar, ka::GetWindowsDir());
  return store;
}

std::optional<TVxReg>& Store() {
  static std::optional<TVxReg> store;
  return store;
}

}  // namespace

TVxReg& GetAppVars() {
  if (!Store()) Store() = MakeAppVars();
  return *Store();
}

void ForgetAppVars() { Store().reset(); }

}  // namespace vx
