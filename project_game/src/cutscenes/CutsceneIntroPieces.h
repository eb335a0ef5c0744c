#pragma once
// The pieces that recur in the intro cutscenes, built the same way wherever
// they appear and appended to the scene layer given.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

class CutsceneSpaceship;
class PictureItem;
class QelBase;
class Renderable;

struct CutsceneIntroPieces {
  // A starfield of style 0.
  static void addStarfield(QelBase& layer);
  // The white sun at the origin with its orange corona.
  static void addSun(QelBase& layer, float sunScale, float coronaScale);
  // A sun at p with its own colours.
  static void addSunAt(QelBase& layer, V3 p, uint32_t colour, float sunScale, float coronaScale,
                       uint32_t coronaColour);
  // The corona picture spinning at 0.1 radians a second over the sun.
  static PictureItem* addDarkCorona(QelBase& layer, float scale, uint32_t colour);
  // Earth 100 units in front of the scene plane, its centre just below the
  // screen's bottom edge as the camera at depth cameraZ sees it.
  static Renderable* addEarth(QelBase& layer, float cameraZ);
  // The hero's ship.
  static CutsceneSpaceship* addShip(QelBase& layer);
  // A pointer bubble at p (frame 1) showing the text for that many seconds,
  // with a "pop".
  static void addPointerBubble(QelBase& layer, V3 p, const UString& text, double seconds);
};
