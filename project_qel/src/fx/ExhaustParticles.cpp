/*
 * Recycles a fixed array of elements: tick moves and ages each one, and respawn puts a spent one
 * back at the nozzle with the jet's present settings. Those settings are read in respawn alone, so
 * a change reaches an element at its next start.
 */
#include "fx/ExhaustParticles.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "fx/ExhaustParticle.h"

using R = EffectRules;

ExhaustParticles::ExhaustParticles(int count) : count(std::max(count, 0)) {
  elements = std::make_unique<ExhaustParticle[]>(size_t(this->count));
  Skin* skin = R::findSkin(u"particleExhaust:0");
  for (int i = 0; i < this->count; ++i) {
    ExhaustParticle& e = elements[size_t(i)];
    e.bDecoration = true;
    e.setSkin(skin);
    respawn(e);
  }
  // This second pass draws the ages after all the respawns' draws. It also hides the elements,
  // which were placed with the default nozzle and direction before the owner could set its own.
  for (int i = 0; i < this->count; ++i) {
    ExhaustParticle& e = elements[size_t(i)];
    e.bNoRender = true;
    e.age = R::random();
  }
}

ExhaustParticles::~ExhaustParticles() = default;

void ExhaustParticles::respawn(ExhaustParticle& e) {
  const float u = 2.0f * R::random() - 1.0f;
  e.age = 0.0f;
  // In the middle (u = 0) the rate is 4, a life of 1/4 second at full size; at either edge (u = 1
  // or -1) it is 8, a life of 1/8 second at half size.
  e.rate = 4.0f + 4.0f * std::fabs(u);
  const float s = size * (0.5f + 0.5f * std::cos(u * R::kPi / 2.0f));
  e.scale.x = s;
  e.scale.y = s;
  e.velocity = V3(std::cos(direction), std::sin(direction), 0.0f) * speed;
  const float across = direction + R::kPi / 2.0f;
  e.position = V3(nozzle.x, nozzle.y, 0.0f) + V3(std::cos(across), std::sin(across), 0.0f) * (width / 2.0f * u);
  e.color = colour;
  e.bNoRender = false;
  // Drawn where it starts, not where its last life ended.
  e.updateXform();
}

void ExhaustParticles::tick(double, double delta) {
  for (int i = 0; i < count; ++i) {
    ExhaustParticle& e = elements[size_t(i)];
    e.position += e.velocity * float(delta);
    e.updateXform();
    e.color = (e.color & 0x00FFFFFFu) | UColor(255.0f - 255.0f * e.age) << 24;
    e.age += e.rate * float(delta);
    if (e.age >= 1.0f) respawn(e);
  }
}

void ExhaustParticles::render() {
  for (int i = 0; i < count; ++i) elements[size_t(i)].render();
}
