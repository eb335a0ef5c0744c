/*
 * Wraps dlopen and dlsym, keeping the loader's reason in error_ at each failure so that failStart
 * can print it before ending the program.
 */
#include "posix/SharedLibrary.h"

#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>

namespace plat {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    error_ = reason ? reason : fileName_ + ": cannot open shared object file";
  }
}

void* SharedLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  // Clears any older message, so that the dlerror below speaks of this lookup alone; it is null
  // when the symbol exists with a null address.
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) {
    const char* reason = dlerror();
    error_ = reason ? reason : fileName_ + ": undefined symbol: " + name;
  }
  return address;
}

void SharedLibrary::failStart() const {
  std::fprintf(stderr, "%s: error while loading shared libraries: %s\n", program_invocation_short_name,
               error_.c_str());
  // The program loader's status for a program whose library is missing.
  std::_Exit(127);
}

} // namespace plat
