// A small program that ends through the fatal paths, run as a child process by
// the crash tests. The first argument picks the way it ends.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"

namespace {

struct Checks {
  static void failStatement() {
    std::fprintf(stderr, "line %d\n", __LINE__ + 1);
    QEL_ASSERT(1 + 1 == 3);
  }
  static void failResult() {
    std::fprintf(stderr, "line %d\n", __LINE__ + 1);
    QEL_VERIFY_RESULT(int32_t(0x8007000Cu), "device->Acquire()");
  }
  static void failMessage() { QEL_FATAL(u"Could not find resource '%s'.", u"ship"); }
  static void markShutdown() {
    std::fputs("[shutdown]\n", stderr);
    QEL_LOG(u"shutdown flag set");
  }
  static void beforeMessageBox() {
    std::fputs("[before box]\n", stderr);
    QEL_LOG(u"screenshot saved");
  }
  static void failingBeforeMessageBox() {
    std::fputs("[before box]\n", stderr);
    QEL_FATAL(u"Screenshot failed.");
  }
};

// Deep enough to run into the guard page below the stack.
int recurse(int depth) {
  volatile char frame[4096];
  frame[0] = char(depth);
  if (depth > 0) return recurse(depth - 1) + frame[0];
  return frame[0];
}

} // namespace

int main(int argc, char** argv) {
  installCrashHandler();
  const char* mode = argc > 1 ? argv[1] : "";
  if (!std::strcmp(mode, "graphics")) {
    // The engine in full screen with a frame begun, then a fatal error.
    new Qel();
    qel->pQelGraphics->beginFrame();
    qel->pQelGraphics->clear(0xFF2040C0u);
    Checks::failMessage();
  }
  if (!std::strcmp(mode, "console")) {
    // The console's crash2 command in a whole engine.
    new Qel();
    QEL_LOG(u"probe %s", mode);
    qel->pConsole->executeCommand(u"crash2");
    return 4;
  }
  std::unique_ptr<Logger> logger;
  if (std::strcmp(mode, "segv-nolog") != 0) logger = std::make_unique<Logger>();
  ErrorManager errorManager;
  QEL_LOG(u"probe %s", mode);

  if (!std::strcmp(mode, "assert")) Checks::failStatement();
  if (!std::strcmp(mode, "result")) Checks::failResult();
  if (!std::strcmp(mode, "fatal")) {
    ErrorManager::setShutdownHook(&Checks::markShutdown);
    ErrorManager::setBeforeMessageBoxHook(&Checks::beforeMessageBox);
    Checks::failMessage();
  }
  if (!std::strcmp(mode, "nested")) {
    ErrorManager::setBeforeMessageBoxHook(&Checks::failingBeforeMessageBox);
    Checks::failMessage();
  }
  if (!std::strcmp(mode, "segv") || !std::strcmp(mode, "segv-nolog")) std::raise(SIGSEGV);
  if (!std::strcmp(mode, "overflow")) return recurse(argc * 1000000);
  if (!std::strcmp(mode, "abort")) std::abort();
  std::fputs("unknown mode\n", stderr);
  return 3;
}
