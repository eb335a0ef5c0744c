/*
 * Plays a nine-second showing of one artefact picture over two coronas. Each tick turns the
 * object's age into a scale, rebuilds the transform, hands it to both coronas and only then ticks
 * them.
 */
#include "world/GodCorona.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "world/ScreenMode.h"

namespace {

// The scale at an age: 0, growing in over 2..2.5 s, 1, shrinking over 8.5..9 s.
float godCoronaScale(double age) {
  if (age < 2.0) return 0.0f;
  if (age < 2.5) {
    const float f = std::clamp(float(2.0 * (age - 2.0)), 0.0f, 1.0f);
    // Quadratic ease-out, fast at first: at age 2.25 f is 0.5 and the scale is already 0.75.
    return 1.0f - (1.0f - f) * (1.0f - f);
  }
  if (age < 8.5) return 1.0f;
  const float f = std::clamp(float(2.0 * (age - 8.5)), 0.0f, 1.0f);
  // The mirrored curve: at age 8.75 f is 0.5 and the scale is 0.25.
  return (1.0f - f) * (1.0f - f);
}

} // namespace

GodCorona::GodCorona(int artifact)
    : coronaBack(EffectRules::findSkin(u"godcorona1:0"), 0.1f, 1.0),
      coronaFront(EffectRules::findSkin(u"godcorona2:0"), 0.1f, 1.0) {
  const Texture* sheet = EffectRules::findSheet(u"artifacts");
  QEL_ASSERT(artifact>=0&&artifact<int(sheet->skins.size()));
  setSkin(sheet->skins[size_t(artifact)]);
  position = V3(0.0f, -float(screenModeHeight() / 4), 0.0f);
  coronaBack.scale = V3(1.5f, 1.5f, coronaBack.scale.z);
  coronaBack.color = 0xFFFF8000u;
  coronaFront.color = 0xFFFFFF00u;
  updateXform();
}

GodCorona::~GodCorona() = default;

void GodCorona::tick(double time, double delta) {
  Renderable::tick(time, delta);
  const double age = EffectRules::age(*this);
  if (age >= 9.0) {
    // Nothing may follow the end but the return, so neither scale nor coronas change any more.
    EffectRules::end(*this);
    return;
  }
  const float s = godCoronaScale(age);
  scale = V3(s, s, scale.z);
  // A new scale reaches the coronas only through this call.
  updateXform();
  coronaBack.tick(time, delta);
  coronaFront.tick(time, delta);
}

void GodCorona::render() {
  coronaBack.render();
  coronaFront.render();
  Renderable::render();
}

void GodCorona::updateXform() {
  Renderable::updateXform();
  coronaBack.setPostXform(xform);
  coronaFront.setPostXform(xform);
}
