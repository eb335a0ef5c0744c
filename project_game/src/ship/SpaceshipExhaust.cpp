/*
 * Simulates and draws a ship's engine flame, with its particles and bubbles. setThrust turns width
 * and thrust into the scales and the particle travel that tick and respawnParticle use, so a
 * change of surroundings shows in them only at the next setThrust. tick pulses the flame, moves
 * each particle by its phase and starts it again at phase 1, adding a bubble under water.
 */
#include "ship/SpaceshipExhaust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Easing.h"
#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/AirBubble.h"
#include "fx/EffectHooks.h"
#include "gfx/Skin.h"
#include "object/Packet.h"
#include "ship/ShipSurroundings.h"
#include "ship/SpaceshipExhaustParticle.h"

namespace {

constexpr float kExhaustPi = std::numbers::pi_v<float>;

Skin* findSkin(const char16_t* name) { return static_cast<Skin*>(qel->pResourceManager->find(true, name)); }

// A quarter of the way from the byte to 255, truncated.
uint32_t towardWhite(uint32_t x) { return uint32_t(float(255u - x) * 0.25f + float(x)); }

} // namespace

SpaceshipExhaust::SpaceshipExhaust() {
  bDecoration = true;
  flameSprite1.bDecoration = true;
  flameSprite2.bDecoration = true;
  flameSprite1.setSkin(findSkin(u"exhaustSpaceship:0"));
  flameSprite2.setSkin(findSkin(u"exhaustSpaceship:1"));
  particles = std::make_unique<SpaceshipExhaustParticle[]>(size_t(particleCount));
  for (int32_t i = 0; i < particleCount; ++i) {
    particles[size_t(i)].phase = gameRandomFloat();
    // Needed although resetParticles hides the particles again below: it sets their rate. With the
    // default rate of 0 a phase would not advance, and a hidden particle would never reach the
    // respawn in tick that shows it.
    respawnParticle(particles[size_t(i)]);
  }
  setColour(0xFFFFFFFFu, 0xFFFFFFFFu);
  setThrust(16.0f, 1.0f);
  resetParticles();
}

SpaceshipExhaust::~SpaceshipExhaust() {
  particles.reset();
  bubbles.releaseChildren();
}

void SpaceshipExhaust::setThrust(float w, float t) {
  if (ShipSurroundings::exhaustUnderWater()) {
    t *= 0.125f;
    w *= 0.5f;
  }
  flameWidth = w;
  thrust = t;
  // Tested after the water factors: width 16 and thrust 1.5 give 24 in the dry, but under water
  // thrust is 0.1875 and the width just 8.
  if (t > 1.0f) flameWidth = w * t;
  widthScale = flameWidth / flameSprite1.pSkin->height;
  lengthScale = t;
  particleTravel = 100.0f * t;
}

void SpaceshipExhaust::setColour(UColor c1, UColor c2) {
  flameSprite1.color = c1;
  flameSprite2.color = c2;
  UColor l = 0;
  for (int shift = 0; shift < 32; shift += 8) l |= towardWhite((c2 >> shift) & 0xFFu) << shift;
  for (int32_t i = 0; i < particleCount; ++i) particles[size_t(i)].color = l;
}

void SpaceshipExhaust::resetParticles() {
  for (int32_t i = 0; i < particleCount; ++i) {
    particles[size_t(i)].bNoRender = true;
    particles[size_t(i)].phase = gameRandomFloat();
  }
}

// One random u from -1 to 1 sets offset, direction, size and alpha together, so the stream is
// dense in the middle and thin at its edges. With flameWidth 16, u = 0 starts on the axis at scale
// 0.5 and alpha 255; u = 1 starts 4 units off it, leans pi / 16 further outward, and has scale
// 0.25 and alpha 32.
void SpaceshipExhaust::respawnParticle(SpaceshipExhaustParticle& p) {
  const float rz = rotation.z;
  const float u = 2.0f * gameRandomFloat() - 1.0f;
  const float spread = flameWidth * 0.5f * u * 0.5f;
  // Keeps the overshoot, so 1.05 goes on at 0.05, and keeps the phase below 1, without which the
  // alpha in tick could turn negative before its unsigned cast.
  p.phase = std::fmod(p.phase, 1.0f);
  p.rate = 1.3f;
  const float s = (std::cos(u * (kExhaustPi / 2.0f)) * 0.5f + 0.5f) * 0.5f;
  p.setScale(s, s, s);
  const float a = rz + kExhaustPi + ((u + 1.0f) * 0.5f * (kExhaustPi / 8.0f) - kExhaustPi / 16.0f);
  p.start = position + V3(std::cos(a + kExhaustPi / 2.0f), std::sin(a + kExhaustPi / 2.0f), 0.0f) * spread;
  p.end = p.start + V3(std::cos(a), std::sin(a), 0.0f) * particleTravel;
  p.startAlpha = uint32_t(255.0f - std::fabs(u) * 223.0f);
  p.bNoRender = false;
}

void SpaceshipExhaust::tick(double time, double delta) {
  // The pulse grows with thrust up to a quarter of the length, reached at thrust 2; the width
  // shrinks slightly as the length grows.
  const float s = std::min(thrust * 0.125f, 0.25f);
  const float w = float(std::sin(64.0 * time)) * s;
  scale = V3((1.0f + w) * lengthScale, widthScale / (1.0f + 0.25f * w), 1.0f);
  updateXform();
  if (EffectHooks::detail() >= 1) {
    for (int32_t i = 0; i < particleCount; ++i) {
      SpaceshipExhaustParticle& p = particles[size_t(i)];
      p.phase += p.rate * float(delta);
      if (p.phase >= 1.0f) {
        respawnParticle(p);
        if (ShipSurroundings::exhaustUnderWater()) {
          // Drawn into locals to fix their order, which C++ leaves open between the arguments of
          // one call.
          const float r1 = gameRandomFloat();
          const float r2 = gameRandomFloat();
          bubbles.addChild(new AirBubble(position, 1.0f + 3.0f * r2, 0xFFFFFFFFu, 0.5 + double(r1),
                                         rotation.z + kExhaustPi, 2.0f * particleTravel));
        }
      }
      p.position = ease(p.start, p.end, 1, p.phase);
      p.updateXform();
      const uint32_t alpha = uint32_t((0.0f - float(p.startAlpha)) * p.phase + float(p.startAlpha));
      p.color = (p.color & 0x00FFFFFFu) | (alpha << 24);
    }
  }
  // Outside the detail check, so bubbles already released go on when the detail drops.
  bubbles.QelBase::tick(time, delta);
  QelBase::tick(time, delta);
}

void SpaceshipExhaust::render() {
  flameSprite1.render();
  flameSprite2.render();
  // A hidden particle draws nothing.
  for (int32_t i = 0; i < particleCount; ++i) particles[size_t(i)].render();
  bubbles.render();
}

void SpaceshipExhaust::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  packet.doU32(&flameSprite1.color);
  packet.doU32(&flameSprite2.color);
}

// Only the flames follow the exhaust's transform; particles already under way stay on their own
// path when the ship turns.
void SpaceshipExhaust::updateXform() {
  Renderable::updateXform();
  flameSprite1.setPostXform(xform);
  flameSprite2.setPostXform(xform);
}
