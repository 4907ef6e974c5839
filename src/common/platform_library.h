// A shared library opened when the program first needs it, not at start: the command line loads
// the solver, the network and the workbook libraries only for the commands that use them.
#pragma once

#include <string>

namespace tabloria::platform {

class SharedLibrary {
 public:
  // Opens the library by its file name (searched where the system searches for libraries).
  // Throws std::runtime_error naming the library and the system's reason when it cannot.
  explicit SharedLibrary(const std::string& name);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported function or object. Throws std::runtime_error when missing.
  void* Symbol(const char* symbol) const;

  // Fills fn with the library's function of that name (fn's type is the function's own).
  template <class F>
  void Bind(const char* symbol, F*& fn) const {
    fn = reinterpret_cast<F*>(Symbol(symbol));
  }

 private:
  std::string name_;
  void* handle_ = nullptr;
};

}  // namespace tabloria::platform

// Declares the struct Name: one member per function of FUNCTIONS (an X-macro list of the
// library's function names, whose header must be included), each bound from the library `file`
// when the struct is made. Make it once, on first use (a function-local static).
#define TABLORIA_API_MEMBER(f) decltype(&::f) f = nullptr;
#define TABLORIA_API_BIND(f) library.Bind(#f, f);
#define TABLORIA_LIBRARY_API(Name, file, FUNCTIONS)    \
  struct Name {                                        \
    FUNCTIONS(TABLORIA_API_MEMBER)                     \
    ::tabloria::platform::SharedLibrary library{file}; \
    Name() { FUNCTIONS(TABLORIA_API_BIND) }            \
  }
