#include "plat/Thread.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// PRIO_PROCESS with a thread's id addresses that thread alone on Linux.
id_t niceTargetOfCallingThread() { return id_t(syscall(SYS_gettid)); }

} // namespace

namespace plat {

int32_t threadNiceValue() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, niceTargetOfCallingThread());
  return errno == 0 ? int32_t(nice) : 0;
}

bool raiseThreadPriority(int32_t* error) {
  const id_t thread = niceTargetOfCallingThread();
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, thread);
  if (errno == 0 && setpriority(PRIO_PROCESS, thread, nice - 1) == 0) return true;
  if (error) *error = int32_t(errno);
  return false;
}

} // namespace plat
