#pragma once
// What tells the thirteen weapon types apart in the shared code of Weapon:
// the values their constructors set, their power-level curves, what their
// fire call makes, their sound with its pitch, and the kick they give the
// ship. One row per type number (its class is ShipWeapon::classOfType's).

#include <cstdint>

struct WeaponTypeInfo {
  enum Fire : int32_t {
    // The fire call does nothing: the type's outlets fire.
    FIRE_NONE,
    // The fire call plays the type's sound only: its outlets fire.
    FIRE_SOUND,
    // The fire call launches the level's volley, kicks the ship, counts the
    // shot and plays the sound.
    FIRE_VOLLEY
  };

  double autoFireInterval = 0.0;
  double tapInterval = 0.0;
  float heatPerShot = 0.0f;
  bool bShotCounter = false;
  Fire fire = FIRE_NONE;
  // None for the types without a sound.
  const char16_t* sound = nullptr;
  // p(L) = pitchBase + pitchSlope x clamp(L / pitchLevels, 0, 1), drawn within
  // p +- pitchSpread; the sound plays at the frequency factor 1 + p.
  float pitchBase = 0.0f, pitchSlope = 0.0f, pitchLevels = 0.0f;
  double pitchSpread = 0.0;
  float shakeAmplitude = 0.0f, shakeSpeed = 0.0f;
  // Muzzle flashes or bursts made where the shot is shown.
  bool bLocalEffects = false;
  // The curve A0 - dA t (interval), H0 - dH t (heat) with t = clamp(L / 10,
  // 0, 1), when bCurve; the tap interval follows at 0.75 of the interval when
  // bTapFollows; from level 20 the interval and heat of the step, when set.
  bool bCurve = false;
  float a0 = 0.0f, dA = 0.0f, h0 = 0.0f, dH = 0.0f;
  bool bTapFollows = false;
  double stepInterval = 0.0;
  float stepHeat = 0.0f;
  // The state carries the two intervals (the swarm's).
  bool bIntervalsInState = false;

  // The range the sound's pitch offset is drawn from at a power level: p(L)
  // in single precision, the spread added to it in double and each end
  // converted back to float (no spread: both ends are p itself).
  struct PitchRange {
    float low, high;
  };
  PitchRange soundPitchRange(int32_t level) const;

  static const WeaponTypeInfo& of(int32_t type);
};
