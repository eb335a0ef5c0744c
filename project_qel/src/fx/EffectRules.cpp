/*
 * Gives the effects their shared random draws, timing, resource lookups and motion formulas as
 * static functions without state of their own. The lookups build on each other: findQuad goes
 * through findSkin, and each named lookup through findResource, which treats a missing name as
 * fatal. Ageing and ending work on the effect passed in, through its timeInState and bDead.
 */
#include "fx/EffectRules.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "gfx/Quad.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "object/QelBase.h"

namespace {

// The resource of the name, fatal when there is none (as the resource
// manager's lookup of a name that must exist).
QelBase* findResource(const UString& name) {
  // An unset hook counts as a missing resource.
  QelBase* resource = EngineHooks::findResource ? EngineHooks::findResource(name) : nullptr;
  if (!resource) QEL_FATAL(u"Could not find resource '%s'.", name);
  return resource;
}

Skin* frameAt(const Texture& sheet, long index) {
  const long n = long(sheet.skins.size());
  if (n == 0) return nullptr;
  // The clamp comes after the empty check because with n 0 its upper bound would be -1, below the
  // lower one.
  return sheet.skins[size_t(std::clamp(index, 0L, n - 1))];
}

} // namespace

float EffectRules::random() { return gameRandomFloat(); }

float EffectRules::randomSign() { return (gameRandomNext() & 1u) ? 1.0f : -1.0f; }

uint32_t EffectRules::randomIndex(uint32_t count) {
  // A count of 0 would divide by zero in the modulo.
  QEL_ASSERT(count>0);
  return gameRandomNext() % count;
}

UColor EffectRules::randomColour() {
  // m is never 0 or 7, so at least one channel is full and at least one is not. With m 5, red and
  // blue are 255 and green is one of 0, 32, 64, 96 or 128.
  const uint32_t m = gameRandomNext() % 6 + 1;
  uint32_t colour = 0xff000000u;
  for (int bit = 0; bit < 3; ++bit) {
    // Only a channel that is not full draws again, so a colour costs two or three draws in total.
    const uint32_t component = (m >> bit) & 1 ? 255u : 32u * (gameRandomNext() % 5);
    colour |= component << (16 - 8 * bit);
  }
  return colour;
}

double EffectRules::age(const QelBase& effect) { return effect.timeInState; }

void EffectRules::end(QelBase& effect) { effect.bDead = true; }

bool EffectRules::normalisedAgeOrEnd(QelBase& effect, double rate, float& t) {
  const double normalisedAge = rate * age(effect);
  // An age of exactly 1 still counts as alive; past it, t is left unwritten, so callers must check
  // the result first.
  if (normalisedAge > 1.0) {
    end(effect);
    return false;
  }
  t = float(normalisedAge);
  return true;
}

Texture* EffectRules::findSheet(const UString& name) {
  auto* sheet = dynamic_cast<Texture*>(findResource(name));
  if (!sheet) QEL_FATAL(u"Resource '%s' is not a picture sheet.", name);
  return sheet;
}

Skin* EffectRules::findSkin(const UString& name) {
  auto* skin = dynamic_cast<Skin*>(findResource(name));
  if (!skin) QEL_FATAL(u"Resource '%s' is not a skin.", name);
  return skin;
}

Quad* EffectRules::findQuad(const UString& name) {
  auto* quad = dynamic_cast<Quad*>(findSkin(name));
  if (!quad) QEL_FATAL(u"Resource '%s' is not a quad.", name);
  return quad;
}

Skin* EffectRules::frameByAge(const Texture& sheet, float p) {
  const float n = float(sheet.skins.size());
  // With 5 frames, p 0.5 gives index 2, and the last frame appears only when p reaches 1.
  return frameAt(sheet, long((n - 1.0f) * p));
}

Skin* EffectRules::frameByPhase(const Texture& sheet, float p) {
  const float n = float(sheet.skins.size());
  // Each frame gets an equal share of the phase: with 4 frames, p 0.99 gives index 3, and p 1
  // gives 4, which frameAt brings back to 3.
  return frameAt(sheet, long(n * p));
}

V3 EffectRules::easedFlight(V3 start, V3 end, float t) { return ease(start, end, 3, t); }

V3 EffectRules::easedFlight(V3 start, float angle, float speed, float t) {
  return easedFlight(start, flightEnd(start, angle, speed), t);
}

V3 EffectRules::flightEnd(V3 start, float angle, float speed) {
  return start + V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
}

float EffectRules::fallSpeed(float verticalSpeed, double delta, double timeScale) {
  // At time scale 1, half a second takes 128 off the speed.
  return float(double(verticalSpeed) - double(kGravity) * timeScale * delta);
}

V3 EffectRules::preAdvanced(V3 position, V3 velocity, double preAdvance) {
  return position + velocity * float(preAdvance);
}

float EffectRules::wrapPhase(float phase) {
  float p = std::fmod(phase, 1.0f);
  // fmod keeps the sign of its input, so -0.25 stays negative and becomes 0.75 here.
  if (p < 0.0f) p += 1.0f;
  // fmod of a tiny negative value plus 1 rounds to 1 in single precision.
  return std::clamp(p, 0.0f, 1.0f);
}

float EffectRules::fan(float baseAngle, float spread) { return baseAngle + random() * spread - spread / 2; }

EffectRules::Heading EffectRules::cone(float baseAngle, float spread, float speedMin, float speedMax) {
  constexpr float kHalfPi = kPi / 2.0f;
  const float u = 2 * random() - 1;
  const float angle = baseAngle + u * spread / 2;
  float speed = speedMin + random() * (speedMax - speedMin);
  // u is reused from the angle, so the speed drops with the distance from the middle: a factor of
  // about 0.71 at u 0.5 and nearly 0 at the edges.
  if (spread < kTwoPi) speed *= std::cos(u * kHalfPi);
  return {angle, speed};
}
