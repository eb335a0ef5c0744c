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
#include <numbers>

#include "base/UString.h"
#include "base/V3.h"

class QelBase;
class Quad;
class Skin;
class Texture;

class EffectRules {
 public:
  static constexpr float kPi = std::numbers::pi_v<float>;
  static constexpr float kTwoPi = 2.0f * kPi;
  // Falling pieces lose this much vertical speed per second, times their time scale.
  static constexpr float kGravity = 256.0f;

  // One draw: the upper 16 bits of the stepped seed / 65536, in [0, 1).
  static float random();
  // +1 when the upper 16 bits of a draw are odd, -1 when they are even.
  static float randomSign();
  // The upper 16 bits of a draw modulo the count (at least 1).
  static uint32_t randomIndex(uint32_t count);
  // An opaque colour: one draw m = 1 to 6 picks the full channels (bit 0
  // red, 1 green, 2 blue), each other channel 32 x (a draw modulo 5).
  static UColor randomColour();

  // a + (b - a) x f.
  static float lerp(float a, float b, float f) { return a + (b - a) * f; }
  static double lerp(double a, double b, float f) { return a + (b - a) * double(f); }

  // The effect's age in seconds.
  static double age(const QelBase& effect);
  // Ends the effect: its parent's next tick deletes it.
  static void end(QelBase& effect);
  // The normalised age rate x age of an effect that lives 1 / rate seconds;
  // past 1 the effect is ended and false returned.
  static bool normalisedAgeOrEnd(QelBase& effect, double rate, float& t);

  // The picture sheet of the name ("explosion"); fatal when there is none.
  static Texture* findSheet(const UString& name);
  // The one skin of the name ("debrisCrystal:0"); fatal when there is none.
  static Skin* findSkin(const UString& name);
  // The same skin as the quad that a sheet's frame is; fatal when it is none.
  static Quad* findQuad(const UString& name);
  // Frame by age: skin trunc((n - 1) p); frame by phase: skin min(trunc(n p),
  // n - 1); p in [0, 1], the index kept within the sheet; none for an empty sheet.
  static Skin* frameByAge(const Texture& sheet, float p);
  static Skin* frameByPhase(const Texture& sheet, float p);

  // Eased flight: start + (end - start) (1 - (1 - t)^2), t clamped to [0, 1];
  // the end point start + (cos angle, sin angle, 0) x speed.
  static V3 easedFlight(V3 start, V3 end, float t);
  static V3 easedFlight(V3 start, float angle, float speed, float t);
  static V3 flightEnd(V3 start, float angle, float speed);
  // The vertical speed after delta seconds of gravity at the time scale.
  static float fallSpeed(float verticalSpeed, double delta, double timeScale);
  // A falling piece's start: position + velocity x preAdvance.
  static V3 preAdvanced(V3 position, V3 velocity, double preAdvance);
  // A frame phase wrapped around: its fractional part, plus 1 when negative,
  // kept within [0, 1].
  static float wrapPhase(float phase);

  // The two angle rules of bursts. Fan: angle = baseAngle + r spread - spread / 2
  // (one draw). Cone: u = 2 r1 - 1, angle = baseAngle + u spread / 2, speed =
  // speedMin + r2 (speedMax - speedMin), and below a full circle (spread < 2 pi)
  // the speed times cos(u pi / 2), so that the cone's edges are slower (two
  // draws, the angle's first).
  struct Heading {
    float angle, speed;
  };
  static float fan(float baseAngle, float spread);
  static Heading cone(float baseAngle, float spread, float speedMin, float speedMax);
};
