#pragma once
// The game root's base: the game's global state (configuration record,
// profile store, fonts, screen manager, themes, start-up backdrop, loaded
// resources, values that screens hand to each other), the two start-up
// phases, the save of the player data, the application of the configured
// settings to the engine, and helpers that the whole game uses.

#include <cstdint>
#include <memory>

#include "base/Owned.h"
#include "base/UString.h"
#include "base/V3.h"
#include "world/AcceleratedTravel.h"
#include "session/GameConfiguration.h"
#include "session/ProfileManager.h"

class Context;
class ContextManager;
class ContextStartupBlender;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;
class ResourceManifest;
class RootServices;

class Global {
 public:
  // Builds (and loads) the configuration record and the profile store; fills
  // asinTable; takes the main archive's path from getDataFilePath.
  Global();
  // Deletes what the root owns; the members then save themselves.
  virtual ~Global();
  Global(const Global&) = delete;
  Global& operator=(const Global&) = delete;

  // Pushes the first menu screen.
  virtual void createFirstContext() = 0;

  // The class array, the main archive and its resource manifest, the loading
  // screen's own pictures, the screen manager and the loading screen.
  void initPreLoader();
  // Themes, backdrop, main menu, intro, logo and splash screens; run by the
  // loading screen after its last step.
  void initPostLoader();
  // Profiles, configuration record and the engine's user configuration, in this order.
  void saveUserData();
  // The configured frame rate, sound and display settings, applied to the
  // engine; width and height go to the graphics system (-1, -1 keeps the mode).
  void applySoundSettings(int width, int height);
  // Alt+Enter: the display goes from window to full screen or back, in the
  // same video mode, and the configuration record says so, as the options
  // page's full-screen box would. The other display settings stay as they are
  // applied now (a page that is open applies its own when it closes).
  void switchFullScreen();

  // The manifest's sheet of that name, registered under it with its skins
  // (a name the manifest lacks is fatal).
  void loadManifestSheet(const UString& name);

  // The main archive beside the executable.
  static UString getDataFilePath();
  // The arcsine of |x| from the table, interpolated.
  static float fastAsin(float x);

  GameConfiguration gameConfiguration;
  ProfileManager profileManager;
  FontQuad* fontTiny = nullptr;
  FontQuad* fontSmall = nullptr;
  FontQuad* fontSmallOutline = nullptr;
  FontQuad* fontMedium = nullptr;
  FontQuad* fontLarge = nullptr;
  // Owned by the root.
  Owned<ContextManager> contextManager;
  Owned<ContextStartupBlender> startupBlender;
  Owned<Context> menuForeground;
  Owned<GUIthemeStandard> themeStandard;
  Owned<GUIthemeMinimal> themeMinimal;
  Owned<QelBase> resourceHolder;
  // The rows of the loading steps, read from the main archive.
  std::unique_ptr<ResourceManifest> resourceManifest;
  UString documentToOpenOnExit;
  // The main archive that the start-up mounts; the language and level
  // archives lie beside it under its name and their suffix.
  UString dataFilePath;
  int newHighScoreIndex = -1;
  float asinTable[256] = {};

 private:
  // What the game below asks of the root, installed while the root lives.
  std::unique_ptr<RootServices> services;
};

// The audio library's global volume (0 to 10000) of a setting that runs 0 to 24.
uint32_t globalVolumeOf(int setting);
// The value with the current language's thousands separator every three digits.
UString formatThousands(int value);
// An opaque colour with at least one full component, never white.
UColor randomColour();
float asinFloat(float x);
// (0, 0, -1) turned by yaw -a and pitch b: (sin a cos b, sin b, -cos a cos b).
V3 directionFromAngles(float a, float b);
// The signed turn from a to b the short way, in radians.
float angleDifference(float a, float b);
// Where a ray from the origin at the angle leaves the rectangle (top > bottom).
V3 rectangleEdgePointAtAngle(const V3& origin, float left, float top, float right, float bottom, float angle);
