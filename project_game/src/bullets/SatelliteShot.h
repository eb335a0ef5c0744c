#pragma once
// What the gun satellites' shots share: their frame sheets, the plain reach
// test against an enemy sphere, the expanding rings of their impacts and
// their sounds.

#include "base/UString.h"
#include "base/V3.h"

class HitSphere;
class Texture;

class SatelliteShot {
 public:
  static constexpr int kRingRepeats = 6;
  static constexpr double kRingInnerLag = 0.5;

  // The sheet of the name, fatal ("Could not find resource") when it is
  // missing or holds no skin.
  static Texture* frameSheetNamed(const char16_t* name);
  // Whether the sphere's current center lies within its radius plus reach of
  // the point: (radius + reach)^2 > the squared distance, in three
  // coordinates.
  static bool reaches(const HitSphere& sphere, V3 at, float reach);
  // An expanding ring of "ringC:0" at the point, appended to the game
  // controller's effectLayer (none without one).
  static void addRing(V3 at, UColor colour, float radius, double rate);
  // The sound of the name at the point, pitched between low and high
  // (GameObject::playSoundAt); a session without the game's sounds plays none.
  static void playAt(const char16_t* name, V3 at, float pitchLow, float pitchHigh);
};
