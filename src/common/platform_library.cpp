/*
 * Loads a shared library in the constructor, looks up its symbols by name and releases it in the
 * destructor. Addresses from Symbol are valid only while the SharedLibrary lives, and a failure to
 * load or find becomes the runtime_error that Missing builds.
 */
#include "common/platform_library.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tabloria::platform {
namespace {

std::runtime_error Missing(const std::string& what, const std::string& reason) {
  return std::runtime_error("Gereken kitaplık yüklenemedi (" + what + "): " + reason);
}

}  // namespace

#ifdef _WIN32

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
  handle_ = LoadLibraryA(name.c_str());
  if (handle_ == nullptr) throw Missing(name, "hata " + std::to_string(GetLastError()));
}

SharedLibrary::~SharedLibrary() {
  FreeLibrary(static_cast<HMODULE>(handle_));
}

void* SharedLibrary::Symbol(const char* symbol) const {
  void* p = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), symbol));
  if (p == nullptr) throw Missing(name_ + " " + symbol, "yok");
  return p;
}

#else

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
  // RTLD_NOW resolves the library's undefined functions here, so an unmet dependency fails in the
  // constructor rather than at a later call.
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw Missing(name, dlerror());
}

SharedLibrary::~SharedLibrary() {
  dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* symbol) const {
  void* p = dlsym(handle_, symbol);
  if (p == nullptr) throw Missing(name_ + " " + symbol, "yok");
  return p;
}

#endif

}  // namespace tabloria::platform
