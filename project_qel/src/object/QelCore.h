#pragma once
// The engine object's state that the services read: the services themselves
// (each owned here, created and deleted by the engine object in its order), the
// user configuration, the frame's number, counters and time, and the debug
// level. The engine object (engine/Qel) is the one instance; the services reach
// it through qelCore, which is null while no engine exists, and use another
// service only where the floor plan lets them include its header.

#include <cstdint>

#include "base/IntRect.h"
#include "base/Owned.h"
#include "object/LiveObjectList.h"

class EventDispatcher;
class FileManager;
class FontGDI;
class Language;
class MemoryIniFile;
class QelAudio;
class QelGraphics;
class QelInput;
class QelNetwork;
class ResourceManager;

// The per-frame counters of the engine object (Qel::FrameCounters), by index:
// zeroed at the start of every frame, counted up by the drawing, collision and
// transform code, shown by the statistics overlay.
enum FrameCounter : int {
  COUNTER_RENDERABLES_RENDERED,  // renderables whose render ran (not excluded from drawing)
  COUNTER_RENDERABLES_DRAWN,     // of those, the visible ones
  COUNTER_VERTICES,              // vertices drawn
  COUNTER_TEXTURES_USED,         // textures set for drawing, each once a frame
  COUNTER_TEXELS_USED,           // their texels
  COUNTER_COLLISIONS,            // collision tests
  COUNTER_VBUFFER_WRITES,        // vertex data uploads
  COUNTER_UPDATE_VISUALS,        // transform updates
  COUNTER_INV_XFORMS,            // transforms computed with their inverse
  COUNTER_COUNT
};

class QelCore {
 public:
  // Becomes qelCore.
  QelCore();
  virtual ~QelCore();
  QelCore(const QelCore&) = delete;
  QelCore& operator=(const QelCore&) = delete;

  // The engine time (0 while there is no time keeper).
  virtual double getTime() const = 0;
  // The time step of the current frame.
  virtual double getTimeStep() const = 0;

  // The services in the order of their creation; the engine object deletes
  // them in its shutdown steps, and whatever is left goes in reverse order.
  Owned<FileManager> pFileManager;
  Owned<MemoryIniFile> pUserConfig;
  Owned<ResourceManager> pResourceManager;
  Owned<EventDispatcher> pEventDispatcher;
  Owned<QelInput> pQelInput;
  Owned<QelGraphics> pQelGraphics;
  Owned<QelAudio> pQelAudio;
  Owned<FontGDI> pDefaultFont;
  Owned<QelNetwork> pQelNetwork;
  Owned<Language> pLanguage;

  int debugLevel = 0;
  int ditherDepth = 0;
  bool bHasFocus = true;
  bool bDeviceRestartRequested = false;
  int32_t frameNumber = 0;
  int32_t FrameCounters[COUNTER_COUNT] = {};
  // The game viewport in window pixels, the graphics service's own; none
  // without the service.
  const IntRect* pViewportRect = nullptr;
  // Every QelBase made while the engine exists is listed here.
  LiveObjectList liveObjects;
};

// The engine object while one exists.
extern QelCore* qelCore;
