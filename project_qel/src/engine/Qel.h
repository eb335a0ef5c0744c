#pragma once
// The engine object: owns the engine's services, creates them in a fixed order
// (each after the ones it uses) and deletes them in the reverse order; reads the
// static configuration beside the executable and the user configuration in the
// data folder; runs the frames and keeps the engine mode. One exists at a time,
// reached everywhere through `qel`.
//
// The settings that the file classes follow (hq2x, bLoadOnDemand, bDebugLocked)
// are the engine's own fields, which it hands to fileSettings() while it exists.

#include <cstdint>

#include "base/ClassInfo.h"
#include "base/UString.h"
#include "engine/QelTimer.h"
#include "file/FileSettings.h"
#include "object/QelCore.h"
#include "object/QelMode.h"

class Console;
class Context;
class ErrorManager;
class Logger;
class TimeKeeper;

// The engine times that a ticking frame takes at its phases; they persist from
// frame to frame, so the stamps after rendering are only the current frame's.
struct PhaseStamps {
  double afterInput = 0.0;     // after the input poll and the audio update
  double tickStart = 0.0;      // right after it
  double afterTick = 0.0;      // after the top screen's tick and the events
  double afterConsole = 0.0;   // after the console's tick
  double afterRender = 0.0;    // the statistics stamp
  double beforePresent = 0.0;  // after the scene ended
  double beforeWait = 0.0;
  double afterWait = 0.0;
  // beforePresent - afterRender: the console and the overlay.
  double hud = 0.0;
};

// The last 512 ticking frames, each at index frameNumber mod 512: the work in
// whole milliseconds and the resident bytes of textures, memory images,
// sounds and sound streams at the statistics stamp.
struct FrameHistory {
  static constexpr int SIZE = 512;
  int32_t workMs[SIZE] = {};
  int32_t textureBytes[SIZE] = {};
  int32_t memoryImageFileBytes[SIZE] = {};
  int32_t soundBytes[SIZE] = {};
  int32_t streamBytes[SIZE] = {};
};

class Qel : public QelCore, public FileSettings {
  QEL_DECLARE_CLASS(Qel)

 public:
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
  double getTimeStep() const override;
  double getTime() const override;

  // One frame with the top object (may be null): the mode step, then the tick,
  // the drawing, the presentation and the pacing wait.
  void frame(Context* top);
  // Moves the engine mode to the target one step at a time, telling the audio,
  // graphics and input services and every live object about each step.
  void changeQELmode(QelMode target);

  // Logs the system's version, memory and process tree; sets osName.
  void dumpSystemInfo();

  // The screenshot name: data folder, stem, UTC time stamp, engine time, format.
  UString getScreenshotPath(const UString& format) const;

  static UString getUserConfigPath();
  static UString getStaticConfigPath();

  // The number of the debug access code that opens the debug lock.
  static int getDebugAccessCode();

  // The engine's own parts; the services are QelCore's.
  Owned<Logger> pLogger;
  Owned<ErrorManager> pErrorManager;
  Owned<TimeKeeper> pTimeKeeper;
  Owned<Console> pConsole;
  QelTimer frameTimer;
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
  int bNoFontScreenMapping = 1;
  double lastFrameStamp = 0.0;
  double totalWorkTime = 0.0;
  // 1 / the last ticking frame's work.
  double workRate = 0.0;
  PhaseStamps phaseStamps;
  FrameHistory frameHistory;
  // FrameCounters as they stood before the console was drawn.
  int32_t shownCounters[COUNTER_COUNT] = {};
  Context* pCurrentContext = nullptr;
  QelMode qelMode = MODE_OK;

 private:
  // The statistics stamp after rendering: work, period, fps, the rings.
  void takeFrameStatistics();
  void readStaticConfiguration();
  void readUserConfiguration();
};

// The engine object while one exists.
extern Qel* qel;
