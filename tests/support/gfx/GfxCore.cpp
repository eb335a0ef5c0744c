/*
 * Sets up the event dispatcher, then the graphics service, and takes them down in reverse once the
 * service has written its settings.
 */
#include "support/gfx/GfxCore.h"

#include "gfx/QelGraphics.h"
#include "input/EventDispatcher.h"
#include "object/EngineHooks.h"

GfxCore::GfxCore(DebugLock lock) {
  // As the program's static configuration has it.
  hq2x = 1;
  bDebugLocked = lock == DEBUG_LOCKED;
  pEventDispatcher = new EventDispatcher();
  EngineHooks::eventDispatcher = pEventDispatcher;
  pQelGraphics = new QelGraphics();
  // Reads pQelGraphics at each call, so no mode change may arrive after the destructor clears it.
  modeListeners.push_back(
      [this](QelMode oldMode, QelMode newMode) { pQelGraphics->onQELmodeChange(oldMode, newMode); });
}

GfxCore::~GfxCore() {
  if (pQelGraphics) pQelGraphics->writeSettings();
  pQelGraphics = nullptr;
  // Cleared first, so the global hook doesn't outlast its dispatcher.
  EngineHooks::eventDispatcher = nullptr;
  pEventDispatcher = nullptr;
}
