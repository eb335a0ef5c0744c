#pragma once
// A system library opened at run time, the first time the program needs it,
// instead of by the program loader at every start: a program that never opens
// a window, a sound device, a font or an Ogg Vorbis stream never maps those
// libraries and the many that they stand on.

#include <string>
#include <type_traits>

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

  // Fills every function pointer of TABLE (see libraryTable below) by name; a
  // library or function that is missing ends the program as failStart() does.
  template <typename Table> void fill(Table& table) {
    if (!isOpen()) failStart();
    table.forEachFunction([this](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol(name));
      if (!function) failStart();
    });
  }

  // Reports a library that could not be loaded, the way the program loader
  // reports a missing library at start, and ends the program with its status.
  [[noreturn]] void failStart() const;

 private:
  void* handle_ = nullptr;
  std::string fileName_;
  std::string error_;
};

// A table of one library's functions is a struct made from an X-macro list
// of their names: ZK5_LIBRARY_FUNCTION declares a pointer of each function's
// own type, and ZK5_LIBRARY_VISIT lists them for SharedLibrary::fill:
//   struct OggApi {
//     ZK5_OGG_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
//     template <typename Visit> void forEachFunction(Visit visit) { ZK5_OGG_FUNCTIONS(ZK5_LIBRARY_VISIT) }
//   };
// A function newly called through the table is one more name in its list.
#define ZK5_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
#define ZK5_LIBRARY_VISIT(name) visit(name, #name);

// The table of the library FILE_NAME's functions, filled on the first call
// (safely from any thread); the library is never closed.
template <typename Table> const Table& libraryTable(const char* fileName) {
  static SharedLibrary* const library = new SharedLibrary(fileName);
  static const Table table = [] {
    Table filled;
    library->fill(filled);
    return filled;
  }();
  return table;
}

} // namespace plat
