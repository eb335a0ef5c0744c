// Entry point of the game.

#include <memory>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/RuntimeClassManager.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"

int main(int argc, char** argv) {
  // Before anything else, so that every fault of the run leaves a crash report.
  installCrashHandler();
  std::vector<UString> parameters;
  for (int k = 1; k < argc; ++k) parameters.push_back(fromUtf8(argv[k]));
  setCommandLineParameters(parameters);

  auto logger = std::make_unique<Logger>();
  auto errors = std::make_unique<ErrorManager>();
  RuntimeClassManager* classes = RuntimeClassManager::getInstance();
  classes->buildAndCheckClassArray();
  QEL_ASSERT(!classes->bBadClasses);
  QEL_LOG(u"%d classes registered.", int(classes->classArray.size()));
  errors.reset();
  QEL_LOG(u"Done. Clean exit.");
  return 0;
}
