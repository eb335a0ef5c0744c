#include "fx/EffectRules.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "object/QelBase.h"

namespace {

// The resource of the name, fatal when there is none (as the resource
// manager's lookup of a name that must exist).
QelBase* findResource(const UString& name) {
  QelBase* resource = EngineHooks::findResource ? EngineHooks::findResource(name) : nullptr;
  if (!resource) QEL_FATAL(u"Could not find resource '%s'.", name);
  return resource;
}

Skin* frameAt(const Texture& sheet, long index) {
  const long n = long(sheet.skins.size());
  if (n == 0) return nullptr;
  return sheet.skins[size_t(std::clamp(index, 0L, n - 1))];
}

} // namespace

float EffectRules::random() { return gameRandomFloat(); }

float EffectRules::randomSign() { return (gameRandomNext() & 1u) ? 1.0f : -1.0f; }

uint32_t EffectRules::randomIndex(uint32_t count) {
  QEL_ASSERT(count>0);
  return gameRandomNext() % count;
}

double EffectRules::age(const QelBase& effect) { return effect.timeInState; }

void EffectRules::end(QelBase& effect) { effect.bDead = true; }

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

Skin* EffectRules::frameByAge(const Texture& sheet, float p) {
  const float n = float(sheet.skins.size());
  return frameAt(sheet, long((n - 1.0f) * p));
}

Skin* EffectRules::frameByPhase(const Texture& sheet, float p) {
  const float n = float(sheet.skins.size());
  return frameAt(sheet, long(n * p));
}

V3 EffectRules::easedFlight(V3 start, float angle, float speed, float t) {
  const V3 end = start + V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  return ease(start, end, 3, t);
}

float EffectRules::fallSpeed(float verticalSpeed, double delta, double timeScale) {
  return float(double(verticalSpeed) - double(kGravity) * timeScale * delta);
}

V3 EffectRules::preAdvanced(V3 position, V3 velocity, double preAdvance) {
  return position + velocity * float(preAdvance);
}
