#pragma once
// The engine state of the drawing tests: a small one with the services that
// drawing uses, the event dispatcher (whose hover and focus the debug outlines
// follow) and the graphics service, built and deleted in the engine object's
// order. Before the state saves its user configuration it has the graphics
// service write its settings into it, as the engine object does; a mode change
// reaches the graphics service, then every live object.

#include "support/file/TestCore.h"

class GfxCore : public TestCore {
 public:
  enum DebugLock { DEBUG_LOCKED, DEBUG_LOCK_OPEN };

  explicit GfxCore(DebugLock lock = DEBUG_LOCKED);
  ~GfxCore() override;
};
