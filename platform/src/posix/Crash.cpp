#include "plat/Crash.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Everything the handler touches is prepared at install time: fixed path
// buffers, a static alternate stack, and the unwinder already loaded. The
// handler itself only uses open/read/write/close and the backtrace calls.

namespace plat {

namespace {

constexpr size_t kPathRoom = 4096;
char g_dumpPath[kPathRoom];
char g_logPath[kPathRoom];
char g_crashLogPath[kPathRoom];
std::atomic<bool> g_logCopy{false};
std::atomic<bool> g_entered{false};

// Room for the handler, the unwinder and sanitizer-instrumented frames.
alignas(16) char g_alternateStack[256 * 1024];

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Copies the text with its zero byte; a path that does not fit is left empty,
// since a shortened path would name some other file.
void storePath(char (&room)[kPathRoom], const std::string& path) {
  if (path.size() >= kPathRoom) {
    room[0] = '\0';
    return;
  }
  std::memcpy(room, path.c_str(), path.size() + 1);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "?";
  }
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool writeText(int fd, const char* text) { return writeAll(fd, text, std::strlen(text)); }

bool writeNumber(int fd, uint64_t value, unsigned base, int minDigits) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0 || n < minDigits);
  char text[24];
  for (int k = 0; k < n; ++k) text[k] = digits[n - 1 - k];
  return writeAll(fd, text, size_t(n));
}

bool writeSigned(int fd, int value) {
  if (value < 0 && !writeText(fd, "-")) return false;
  return writeNumber(fd, value < 0 ? uint64_t(-int64_t(value)) : uint64_t(value), 10, 1);
}

// Copies everything readable from the descriptor into the other one.
bool pump(int in, int out) {
  char buffer[4096];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return true;
    if (n < 0 || !writeAll(out, buffer, size_t(n))) return false;
  }
}

bool copyFileRaw(const char* from, const char* to) {
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = out >= 0 && pump(in, out);
  if (out >= 0 && close(out) != 0) ok = false;
  close(in);
  return ok;
}

// The dump: signal, fault address, thread, backtrace and memory map as text.
// True when the file was created and its header lines went in.
bool writeDump(int sig, const siginfo_t* info) {
  if (g_dumpPath[0] == '\0') return false;
  int fd = open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = writeText(fd, "Crash dump\nSignal: ") && writeNumber(fd, uint64_t(sig), 10, 1) &&
            writeText(fd, " (") && writeText(fd, signalName(sig)) && writeText(fd, ")\nSignal code: ") &&
            writeSigned(fd, info ? info->si_code : 0) &&
            writeText(fd, "\nFault address: 0x") &&
            writeNumber(fd, uint64_t(uintptr_t(info ? info->si_addr : nullptr)), 16, 16) &&
            writeText(fd, "\nProcess: ") && writeNumber(fd, uint64_t(getpid()), 10, 1) &&
            writeText(fd, "\nThread: ") && writeNumber(fd, uint64_t(syscall(SYS_gettid)), 10, 1) &&
            writeText(fd, "\n\nBacktrace:\n");
  if (ok) {
    void* frames[128];
    int count = backtrace(frames, 128);
    backtrace_symbols_fd(frames, count, fd);
    ok = writeText(fd, "\nMemory map:\n");
    int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
      pump(maps, fd);
      close(maps);
    }
  }
  if (close(fd) != 0) ok = false;
  return ok;
}

[[noreturn]] void endProcess(int sig, bool dumpWritten) {
  // The dump is the report: no core file follows it.
  if (dumpWritten) prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void onFatalSignal(int sig, siginfo_t* info, void*) {
  // A second fatal signal on another thread waits for the first to end the process.
  if (g_entered.exchange(true)) {
    for (;;) pause();
  }
  const bool written = writeDump(sig, info);
  // The log copy follows only a dump that was written.
  if (written && g_logCopy.load()) copyFileRaw(g_logPath, g_crashLogPath);
  endProcess(sig, written);
}

} // namespace

void installCrashHandler(const std::string& dumpPath) {
  storePath(g_dumpPath, dumpPath);
  // The first backtrace call loads the unwinder, which must not happen in the handler.
  void* frames[4];
  backtrace(frames, 4);

  stack_t stack{};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof(g_alternateStack);
  sigaltstack(&stack, nullptr);

  struct sigaction action{};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaddset(&action.sa_mask, sig);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
}

void setCrashLogCopy(const std::string& logPath, const std::string& crashLogPath) {
  g_logCopy.store(false);
  if (logPath.empty() || crashLogPath.empty()) return;
  storePath(g_logPath, logPath);
  storePath(g_crashLogPath, crashLogPath);
  if (g_logPath[0] != '\0' && g_crashLogPath[0] != '\0') g_logCopy.store(true);
}

} // namespace plat
