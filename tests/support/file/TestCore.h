#pragma once
// A small engine state for the tests of one service: the log and the user
// configuration of the data folder (TestDataFolder), a file manager unless the
// test does without, the list of live objects, and a clock that moves only
// when the test sets it. It builds no service: the test makes the one it
// tests and hands it over (pQelInput = new QelInput()). When it goes it saves
// the user configuration and deletes the services left in the order of the
// engine object's shutdown steps, as the engine does.

#include <functional>
#include <vector>

#include "file/FileSettings.h"
#include "object/QelCore.h"
#include "object/QelMode.h"

class Logger;

class TestCore : public QelCore, public FileSettings {
 public:
  enum Files { WITH_FILE_MANAGER, NO_FILE_MANAGER };

  // Without a file manager the user configuration starts empty and is kept in
  // memory only.
  explicit TestCore(Files files = WITH_FILE_MANAGER);
  ~TestCore() override;

  double getTime() const override { return time; }
  double getTimeStep() const override { return timeStep; }

  // Moves the mode to the target one step at a time as the engine object does:
  // each step goes to the services' listeners in their order, then to every
  // live object.
  void changeQELmode(QelMode target);

  double time = 0.0;
  double timeStep = 0.0;
  QelMode qelMode = MODE_OK;
  // What the test's services do on a mode step (their onQELmodeChange).
  std::vector<std::function<void(QelMode oldMode, QelMode newMode)>> modeListeners;
  Owned<Logger> pLogger;
};
