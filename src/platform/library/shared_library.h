#pragma once

// A shared library loaded by path while the object lives, and the functions it exports.

#include <string>
#include <string_view>

namespace plat {

class SharedLibrary {
 public:
  // Loads the library (an 8-bit path); Loaded tells whether that worked and Error why not.
  explicit SharedLibrary(std::string_view path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }

  // The exported function of that name, or nullptr (also when the library did not load).
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name) const;

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace plat
