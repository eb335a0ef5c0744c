/*
 * Static one-line forwarders that let a test run a single step on a controller it holds; they keep
 * no state, and readLevel hands the caller ownership of the level.
 */
#pragma once
// The tests' way into the game controller's private steps.

#include <memory>

#include "base/UString.h"
#include "world/GameController.h"
#include "world/SceneryLevel.h"

struct GameControllerTestAccess {
  static void stepRail(GameController& gc, double step) { gc.stepCameraRail(step); }
  static bool waveComplete(GameController& gc, Wave& w) { return gc.isWaveComplete(w); }
  static void waveDone(GameController& gc) { gc.enterWaveDone(); }
  static std::unique_ptr<SceneryLevel> readLevel(GameController& gc, const UString& file) {
    return gc.readLevelDocument(file);
  }
};
