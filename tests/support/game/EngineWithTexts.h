#pragma once
// An engine with its language table loaded (English) and a game root, for a
// session harness that must show the game's own texts: headless, on its own
// data folder and fake clock. Make it before the harness.

#include <memory>

#include "engine/Qel.h"
#include "language/Language.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"

struct EngineWithTexts {
  static std::unique_ptr<Qel> makeEngine() {
    auto engine = std::make_unique<Qel>();
    qel->pLanguage->setCurrentLanguage(0);
    return engine;
  }

  TestDataFolder data;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  FakeClock clock;
  std::unique_ptr<Qel> engine = makeEngine();
  std::unique_ptr<MyGlobal> root = std::make_unique<MyGlobal>();
};
