#pragma once
// The pieces of the scenes at Earth: the darkened sun with its villain fleet,
// the bright sun alone, and the fleet of ships spread round a centre, each
// built the same way wherever it appears.

#include <cstdint>

#include "base/V3.h"

class Cutscene;
class CutsceneSpaceship;
class PictureItem;
class QelBase;

struct CutsceneEarthPieces {
  // The sun at (-w/2, h/2) (scale 1.5, corona 2.0), the point where the scenes
  // at Earth see it.
  static V3 sunCorner();
  // The sun at p with the white disc and orange corona of those scales.
  static void addSun(QelBase& layer, V3 p, float sunScale, float coronaScale);
  // The sun in the corner under a dark corona of alpha 0xC0, then the
  // hundred ships of "henterpriseCutscene:3" on its lower left half disc.
  // Returns the dark corona.
  static PictureItem* addDarkenedSun(QelBase& layer);
  // count ships of that frame of "henterpriseCutscene", appended to parent.
  // Five game-random draws each, r1 to r5: at centre + d (cos b, sin b) with
  // d = radius r1^2 and b = angleFrom + angleSpan r2; turned by 2 pi r3 and
  // spinning on linearly to 2 pi r3 + 90 w in 90 s, w = 0.1 (pi r4 - pi / 2);
  // scaled by (1 - r1 / 2)(1 + r5) / 2.
  // The ship below the scene's centre, (0, -(h/2)/4), at thrust 0.25 as the
  // cutscene's speaker, the camera cut to (w/2/4, 0) at its depth.
  static CutsceneSpaceship* addShipBeforeEarth(Cutscene& scene);
  static void addFleet(QelBase& parent, int32_t frame, V3 centre, float radius, float angleFrom, float angleSpan);
};
