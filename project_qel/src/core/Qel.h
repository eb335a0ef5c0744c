#pragma once
// The engine object: owns the engine's services, creates them in a fixed order
// (each after the ones it uses) and deletes them in the reverse order; reads the
// static configuration beside the executable and the user configuration in the
// data folder; runs the frames and keeps the engine mode. One exists at a time,
// reached everywhere through `qel`.
//
// The settings that the file classes follow (hq2x, bLoadOnDemand, bDebugLocked)
// are the engine's own fields; fileSettings() reaches them through `qel`.

#include <cstdint>

#include "core/ClassInfo.h"
#include "core/LiveObjectList.h"
#include "core/QelMode.h"
#include "core/QelTimer.h"
#include "core/UString.h"
#include "file/FileSettings.h"

class Console;
class Context;
class ErrorManager;
class EventDispatcher;
class FileManager;
class FontGDI;
class Language;
class Logger;
class MemoryIniFile;
class QelAudio;
class QelGraphics;
class QelInput;
class QelNetwork;
class ResourceManager;
class TimeKeeper;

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

class Qel : public FileSettings {
  QEL_DECLARE_CLASS(Qel)

  // Sets `qel` first, then builds the services in their order.
  Qel();
  // Deletes the services in fourteen numbered steps, saves the user
  // configuration and, with the debug lock open, lists the objects still alive.
  virtual ~Qel();
  Qel(const Qel&) = delete;
  Qel& operator=(const Qel&) = delete;

  // The graphics settings and defaultLanguage go into the user configuration,
  // which is then written to its file.
  void saveConfiguration();
  // currentTime - previousTime of the frame timer; with the debug lock open,
  // F11 held makes it five times as long and F10 held a tenth.
  double getTimeStep() const;
  // The engine time (0 while there is no time keeper).
  double getTime() const;

  // One frame with the top object (may be null): the mode step, then the tick,
  // the drawing, the presentation and the pacing wait.
  void frame(Context* top);
  // Moves the engine mode to the target one step at a time, telling the audio,
  // graphics and input services and every live object about each step.
  void changeQELmode(QelMode target);

  // The screenshot name: data folder, stem, UTC time stamp, engine time, format.
  UString getScreenshotPath(const UString& format) const;

  static UString getUserConfigPath();
  static UString getStaticConfigPath();

  // The number of the debug access code that opens the debug lock.
  static int getDebugAccessCode();

  Logger* pLogger = nullptr;
  MemoryIniFile* pUserConfig = nullptr;
  ErrorManager* pErrorManager = nullptr;
  QelInput* pQelInput = nullptr;
  QelGraphics* pQelGraphics = nullptr;
  QelAudio* pQelAudio = nullptr;
  QelNetwork* pQelNetwork = nullptr;
  FileManager* pFileManager = nullptr;
  ResourceManager* pResourceManager = nullptr;
  TimeKeeper* pTimeKeeper = nullptr;
  Console* pConsole = nullptr;
  QelTimer frameTimer;
  FontGDI* pDefaultFont = nullptr;
  EventDispatcher* pEventDispatcher = nullptr;
  Language* pLanguage = nullptr;
  int debugLevel = 0;
  UString osName = u"<unknown>";
  // -2 detect from the system, -1 let the player choose, 0 or more a language.
  int defaultLanguage = 0;
  bool bTickWhilePaused = false;
  double maxTimeStep = 0.5;
  double fps = 0.0;
  bool bShutdownInProgress = false;
  int singleLanguage = 0;
  UString languageMask;
  bool bHoliday = false;
  int ditherDepth = 0;
  bool bHasFocus = true;
  bool bDeviceRestartRequested = false;
  int32_t frameNumber = 0;
  int bNoFontScreenMapping = 1;
  int32_t FrameCounters[COUNTER_COUNT] = {};
  LiveObjectList liveObjects;
  double lastFrameStamp = 0.0;
  double totalWorkTime = 0.0;
  Context* pCurrentContext = nullptr;
  QelMode qelMode = MODE_OK;

 private:
  void readStaticConfiguration();
  void readUserConfiguration();
};

// The engine object while one exists.
extern Qel* qel;
