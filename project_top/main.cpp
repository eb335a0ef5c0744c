// Entry point of the game.

#include <cstdio>
#include <vector>

#include "core/ErrorManager.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"

int main(int argc, char** argv) {
  // Before anything else, so that every fault of the run leaves a crash report.
  installCrashHandler();
  std::vector<UString> parameters;
  for (int k = 1; k < argc; ++k) parameters.push_back(fromUtf8(argv[k]));
  setCommandLineParameters(parameters);
  std::printf("%s\n", toUtf8(getVersionString()).c_str());
  std::printf("Data folder: %s\n", toUtf8(getUserDataFolder()).c_str());
  return 0;
}
