#pragma once
// A system library opened at run time, the first time the program needs it,
// instead of by the program loader at every start: a program that never opens
// a window or a sound device never maps the window system's libraries.

#include <string>

namespace plat {

class SharedLibrary {
 public:
  // Opens the library with the given file name (a soname, searched where the
  // program loader searches). The library stays loaded to the process's end.
  explicit SharedLibrary(const char* fileName);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  // The loader's reason when the library or a symbol could not be found.
  const std::string& error() const { return error_; }
  // The address of the named function; nullptr (and error() set) when it is missing.
  void* symbol(const char* name);

  // Reports a library that could not be loaded, the way the program loader
  // reports a missing library at start, and ends the program with its status.
  [[noreturn]] void failStart() const;

 private:
  void* handle_ = nullptr;
  std::string fileName_;
  std::string error_;
};

} // namespace plat
