#pragma once
// What every effect object shares.
//
// Effects are local: each peer builds its own, they are never registered and
// they draw only from the game random generator (never the session's
// synchronised one), so making any number of them leaves the session's state
// alone. The order of the draws a constructor makes is the order of calls on
// the shared generator.
//
// The age of an effect is its state machine's timeInState, which QelBase::tick
// advances; an effect ends by setting its dead flag, and its parent's next tick
// deletes it. Frames come from a picture sheet (a Texture and its skins in sheet
// order) found by name; a missing name is fatal.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

class QelBase;
class Skin;
class Texture;

class EffectRules {
 public:
  // Falling pieces lose this much vertical speed per second, times their time scale.
  static constexpr float kGravity = 256.0f;

  // One draw: the upper 16 bits of the stepped seed / 65536, in [0, 1).
  static float random();
  // +1 when the upper 16 bits of a draw are odd, -1 when they are even.
  static float randomSign();
  // The upper 16 bits of a draw modulo the count (at least 1).
  static uint32_t randomIndex(uint32_t count);

  // a + (b - a) x f.
  static float lerp(float a, float b, float f) { return a + (b - a) * f; }
  static double lerp(double a, double b, float f) { return a + (b - a) * double(f); }

  // The effect's age in seconds.
  static double age(const QelBase& effect);
  // Ends the effect: its parent's next tick deletes it.
  static void end(QelBase& effect);

  // The picture sheet of the name ("explosion"); fatal when there is none.
  static Texture* findSheet(const UString& name);
  // The one skin of the name ("debrisCrystal:0"); fatal when there is none.
  static Skin* findSkin(const UString& name);
  // Frame by age: skin trunc((n - 1) p); frame by phase: skin min(trunc(n p),
  // n - 1); p in [0, 1], the index kept within the sheet; none for an empty sheet.
  static Skin* frameByAge(const Texture& sheet, float p);
  static Skin* frameByPhase(const Texture& sheet, float p);

  // Eased flight: start + (end - start) (1 - (1 - t)^2) toward the end point
  // start + (cos angle, sin angle, 0) x speed, t clamped to [0, 1].
  static V3 easedFlight(V3 start, float angle, float speed, float t);
  // The vertical speed after delta seconds of gravity at the time scale.
  static float fallSpeed(float verticalSpeed, double delta, double timeScale);
  // A falling piece's start: position + velocity x preAdvance.
  static V3 preAdvanced(V3 position, V3 velocity, double preAdvance);
};
