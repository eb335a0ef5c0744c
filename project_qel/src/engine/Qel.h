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
  Context* pCurrentContext = nullptr;
  QelMode qelMode = MODE_OK;

 private:
  void readStaticConfiguration();
  void readUserConfiguration();
};

// The engine object while one exists.
extern Qel* qel;
