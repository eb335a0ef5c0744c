#include "menus/LogoItem.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"

namespace {

// 0.3 pi: the rings' tilt about x before the camera's angle is taken off.
constexpr float kTilt = 0.9424778f;
// The rings' spin about z, radians per second of the absolute time.
constexpr float kSpin = -0.25f;
constexpr float kFullScale = 3.0f;

Skin* skinNamed(const char16_t* name) { return static_cast<Skin*>(qel->pResourceManager->find(true, name)); }

void setAlpha(Renderable& part, UColor alpha) { part.color = (part.color & 0x00FFFFFFu) | (alpha << 24); }

} // namespace

LogoItem::LogoItem() {
  logo.setSkin(skinNamed(u"logo:0"));
  twirlShadow.setSkin(skinNamed(u"logoTwirl:0"));
  twirlShadow.color = 0xFF000000;
  twirl.setSkin(skinNamed(u"logoTwirl:0"));
  twirl.setPosition(0.0f, 10.0f, 0.0f);
  updateXform();
}

LogoItem::~LogoItem() = default;

void LogoItem::tick(double time, double delta) {
  FadingRenderable::tick(time, delta);
  const UColor alpha = color >> 24;
  setAlpha(logo, alpha);
  setAlpha(twirlShadow, alpha);
  setAlpha(twirl, alpha);
  clock += delta;

  V3 eye;
  if (const Context* context = qel->pCurrentContext; context && context->camera) eye = context->camera->eye;
  const float b = std::atan2(position.y - eye.y, position.z - eye.z);
  // The growth starts when the fade-in ends. The delay counts down to 0, so
  // the time shown after it is the measure, not the clock less the delay.
  double grown = shown - fadeIn;
  grown = grown < 0.0 ? 0.0 : grown > 1.0 ? 1.0 : grown;
  const float s = kFullScale * float(grown);
  for (Renderable* ring : {&twirlShadow, &twirl}) {
    ring->rotation = V3{kTilt - b, 0.0f, kSpin * float(time)};
    ring->scale = V3{s, s, ring->scale.z};
    ring->updateXform();
  }
}

void LogoItem::render() {
  if (delay > 0.0) return;
  twirlShadow.render();
  twirl.render();
  logo.render();
}

void LogoItem::updateXform() {
  FadingRenderable::updateXform();
  for (Renderable* part : {&logo, &twirlShadow, &twirl}) part->setPostXform(xform);
}
