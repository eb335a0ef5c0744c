/*
 * Keeps the constant table that sets the thirteen weapon types apart, and answers two questions
 * from it: which row belongs to a type number, and between which pitches a type's sound is drawn
 * at a power level. A row's place in the table is its type number, so the order of the rows is
 * part of the data. Nothing here changes at run time, so the rows can be shared freely by
 * reference.
 */
#include "weapons/WeaponTypeInfo.h"

#include <algorithm>

#include "base/ErrorManager.h"

namespace {

using W = WeaponTypeInfo;
// Short names keep the rows readable. The rows use designated initialisers, which must follow the
// order in which the struct declares its fields, so a new field has to be written at its declared
// place in each row that sets it.
constexpr W::Fire NONE = W::FIRE_NONE, SOUND = W::FIRE_SOUND, VOLLEY = W::FIRE_VOLLEY;

// One row per type number; a field left out is 0, none or false.
constexpr WeaponTypeInfo kTypes[] = {
    // WeaponIonBlaster
    {.autoFireInterval = 0.25, .tapInterval = 0.15, .heatPerShot = 0.125f, .fire = VOLLEY,
         .sound = u"defaultWeaponSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f,
         .shakeAmplitude = -16.0f, .shakeSpeed = 4.0f},
    // WeaponNeutronGun
    {.autoFireInterval = 0.35, .tapInterval = 0.15, .heatPerShot = 0.15f, .fire = VOLLEY,
         .sound = u"greenWeaponSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f,
         .shakeAmplitude = -16.0f, .shakeSpeed = 4.0f},
    // WeaponLaserCannon
    {.autoFireInterval = 0.35, .tapInterval = 0.15, .heatPerShot = 0.175f, .fire = SOUND,
         .sound = u"laserWeaponSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f},
    // WeaponVulcanChaingun
    {.autoFireInterval = 0.095, .tapInterval = 0.15, .heatPerShot = 0.05f, .bShotCounter = true, .fire = VOLLEY,
         .sound = u"gatlingSound", .pitchSlope = 0.5f, .pitchLevels = 5.0f, .shakeAmplitude = -8.0f,
         .shakeSpeed = 4.0f, .bLocalEffects = true},
    // WeaponLightningFryer
    {.autoFireInterval = 0.17, .tapInterval = 0.15, .heatPerShot = 0.085f, .fire = NONE, .pitchLevels = 10.0f},
    // WeaponPlasmaRifle
    {.autoFireInterval = 0.2, .tapInterval = 0.15, .heatPerShot = 0.13f, .fire = NONE, .pitchLevels = 10.0f},
    // WeaponUtensilPoker
    {.autoFireInterval = 0.3, .tapInterval = 0.15, .heatPerShot = 0.125f, .bShotCounter = true, .fire = VOLLEY,
         .sound = u"forkWeaponSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f,
         .shakeAmplitude = -16.0f, .shakeSpeed = 4.0f},
    // WeaponBoronRailgun
    {.autoFireInterval = 1.0, .tapInterval = 0.15, .heatPerShot = 0.0f, .bShotCounter = true, .fire = VOLLEY,
         .sound = u"machinegunSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f,
         .shakeAmplitude = -8.0f, .shakeSpeed = 4.0f, .bLocalEffects = true, .bCurve = true, .a0 = 0.145f,
         .dA = 0.05f, .h0 = 0.07f, .dH = 0.02f},
    // WeaponPhotonSwarm
    {.autoFireInterval = 1.0, .tapInterval = 0.15, .heatPerShot = 0.0f, .fire = VOLLEY, .sound = u"swarmWeaponSound",
         .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f, .pitchSpread = 0.05,
         .shakeAmplitude = -16.0f, .shakeSpeed = 4.0f, .bCurve = true, .a0 = 0.25f, .dA = 0.201f, .h0 = 0.1f,
         .dH = 0.07f, .bIntervalsInState = true},
    // WeaponPositronStream
    {.autoFireInterval = 0.1, .tapInterval = 0.15, .heatPerShot = 0.055f, .fire = NONE, .pitchLevels = 10.0f},
    // WeaponHypergun
    {.autoFireInterval = 1.0, .tapInterval = 0.15, .heatPerShot = 0.0f, .bShotCounter = true, .fire = VOLLEY,
         .sound = u"hypergunWeaponSound", .pitchBase = -0.25f, .pitchSlope = 0.5f, .pitchLevels = 10.0f,
         .shakeAmplitude = -8.0f, .shakeSpeed = 4.0f, .bLocalEffects = true, .bCurve = true, .a0 = 0.195f,
         .dA = 0.05f, .h0 = 0.095f, .dH = 0.02f, .stepInterval = 0.095, .stepHeat = 0.06f},
    // WeaponRiddler
    {.autoFireInterval = 0.095, .tapInterval = 0.0475, .heatPerShot = 0.04f, .fire = SOUND,
         .sound = u"uziWeaponSound", .pitchBase = -0.5f, .pitchSlope = 0.5f, .pitchLevels = 10.0f},
    // WeaponCornShotgun
    {.autoFireInterval = 1.0, .tapInterval = 0.15, .heatPerShot = 0.0f, .bShotCounter = true, .fire = VOLLEY,
         .sound = u"cornWeaponSound", .pitchBase = -0.5f, .pitchSlope = 0.75f, .pitchLevels = 10.0f,
         .shakeAmplitude = -32.0f, .shakeSpeed = 1.0f, .bLocalEffects = true, .bCurve = true, .a0 = 1.0f, .dA = 0.7f,
         .h0 = 0.4f, .dH = 0.275f, .bTapFollows = true},
};
// Catches a row added or dropped, but not two rows swapped: that would compile and give both types
// each other's values.
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == 13);

}  // namespace

// The reference points into static storage and stays valid for the whole run. Type 0 is the first
// row, and type 11, the riddler, is the twelfth.
const WeaponTypeInfo& WeaponTypeInfo::of(int32_t type) {
  // The bound repeats the row count, so it must change together with the assertion under the
  // table.
  QEL_ASSERT(type >= 0 && type < 13);
  return kTypes[type];
}

// Example: the riddler at level 5 has t = 0.5 and p = -0.5 + 0.5 x 0.5 = -0.25, both ends alike;
// the swarm at level 10 has p = 0.25 and the range 0.2 to 0.3.
WeaponTypeInfo::PitchRange WeaponTypeInfo::soundPitchRange(int32_t level) const {
  // pitchLevels is a divisor, which is why even the rows without a sound set it. Levels past it
  // keep the top pitch: the chaingun, with 5, reaches its highest at level 5, the others at level
  // 10.
  const float t = std::clamp(float(level) / pitchLevels, 0.0f, 1.0f);
  const float pitch = pitchBase + pitchSlope * t;
  return {float(double(pitch) - pitchSpread), float(double(pitch) + pitchSpread)};
}
