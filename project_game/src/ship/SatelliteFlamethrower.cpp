/*
 * Fires flame shots whose direction swings with a replicated counter, and animates the flame apart
 * from them. The loop hooks switch bFlameOn, and while it is set tickLooks flips body frames and
 * throws out particles on two timers of its own.
 */
#include "ship/SatelliteFlamethrower.h"

#include <cmath>

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(SatelliteFlamethrower, SatelliteGun, QEL_FACTORY(SatelliteFlamethrower));

namespace {
constexpr float kFlameAhead = 20.0f;
} // namespace

SatelliteFlamethrower::SatelliteFlamethrower()
    : puffInterval(EffectHooks::detail() != 0 ? kPuffInterval : kLowDetailPuffInterval) {
  setKind(1);
}

float SatelliteFlamethrower::swingOf(int32_t count) { return 0.05f * std::cos(float(count)); }

void SatelliteFlamethrower::netSerializeState(Packet& packet) {
  SatelliteGun::netSerializeState(packet);
  // Each machine works out the swing from its own counter, so a copy needs the current count to
  // aim the next shot alike.
  packet.doVarInt(&wobbleCounter);
}

void SatelliteFlamethrower::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  fireKindShot(createObjectOfClass(GameClass::BulletFlamethrower), at, angle, 0.0f, swingOf(wobbleCounter));
  // Raised after use: the first three shots turn by about 0.05, 0.027 and -0.021 radians.
  ++wobbleCounter;
  if (isOffServer()) updateAmmoGauge();
}

void SatelliteFlamethrower::local_startFiring() {
  if (isOffServer()) playAt(u"satelliteFlamethrowerFire", position, -0.1f, 0.1f);
}

void SatelliteFlamethrower::local_startFireLoop() {
  if (!isOffServer()) return;
  playInSlot(loopSound, u"satelliteFlamethrowerFireLoop");
  bFlameOn = true;
}

void SatelliteFlamethrower::local_stopFireLoop() {
  if (!isOffServer()) return;
  bFlameOn = false;
  fadeOut(loopSound, 0.5);
}

void SatelliteFlamethrower::tickLooks(double, double delta) {
  if (bFlameOn) {
    frameTimer += delta;
    // A long tick makes up several frames: 0.06 s from a timer at 0 steps twice and keeps 0.01 s.
    // The modulo needs a sheet with frames, which setKind ensures.
    while (frameTimer >= frameInterval) {
      frameTimer -= frameInterval;
      frameIndex = (frameIndex + 1) % int32_t(bodySheet->skins.size());
    }
    setSkin(frameOf(bodySheet, frameIndex));
    // The first piece comes with the flame, then one each interval.
    GameWorld* gc = currentGameController();
    puffTimer -= delta;
    while (puffTimer <= 0.0) {
      // The interval is added before the layer check, so the loop still ends when there is nowhere
      // to put a piece.
      puffTimer += puffInterval;
      if (!gc || !gc->underlayLayer) continue;
      const float c = std::cos(heading), s = std::sin(heading);
      const V3 at(position.x + kFlameAhead * c, position.y + kFlameAhead * s, position.z);
      gc->underlayLayer->addChild(new ParticleGroup(ParticleGroup::explosion, 1, at, 300.0f, 350.0f,
                                                    heading + swingOf(wobbleCounter), EffectRules::kPi / 32.0f,
                                                    0.75f, 1.25f, 1.0, 1.5));
    }
  }
  followGauge();
}
