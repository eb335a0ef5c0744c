// Entry point of the game.

#include <vector>

#include "AppShell.h"
#include "base/ErrorManager.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "session/MyGlobal.h"

int main(int argc, char** argv) {
  // Before anything else, so that every fault of the run leaves a crash report.
  installCrashHandler();
  std::vector<UString> parameters;
  for (int k = 1; k < argc; ++k) parameters.push_back(fromUtf8(argv[k]));
  setCommandLineParameters(parameters);

  AppShell shell(&MyGlobal::create);
  return shell.run();
}
