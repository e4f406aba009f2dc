#include "platform/library/shared_library.h"

#include <dlfcn.h>

#include "platform/fs/file_system.h"

namespace plat {

SharedLibrary::SharedLibrary(std::string_view path) {
  // A path with a separator, so the loader never searches its own directories for it.
  std::string native = NativePath(path);
  if (native.find('/') == std::string::npos) native = "./" + native;
  handle_ = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = ::dlerror();
    error_ = reason ? reason : "cannot load " + native;
  }
}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::FindSymbol(const char* name) const {
  return handle_ ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace plat
