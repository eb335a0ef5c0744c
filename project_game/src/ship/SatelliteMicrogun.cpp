/*
 * Turns firing events into bullets, sounds and barrel looks. Each local_fire call sends one bullet
 * and moves barrelCounter on, on the server as well; what follows its isOffServer check is display
 * only. The start and stop methods set barrelState, and tickLooks reads it to step the body's
 * frames and ends the spin-down itself. The flash passes from local_fire through muzzleFade to
 * tickLooks and drawBeneath.
 */
#include "ship/SatelliteMicrogun.h"

#include <algorithm>
#include <cmath>

#include "base/GameRandom.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(SatelliteMicrogun, SatelliteGun, QEL_FACTORY(SatelliteMicrogun));

namespace {
// The muzzle and the spark sit this far ahead of the satellite.
constexpr float kMuzzleAhead = 20.0f;
constexpr float kAcross = 4.0f;
} // namespace

SatelliteMicrogun::SatelliteMicrogun() : muzzle() {
  setKind(0);
  barrelSpin.set(kFullSpinFrame);
  muzzle.bDecoration = true;
  muzzle.setSkin(EffectRules::findSkin(u"satelliteMicrogunMuzzle:0"));
}

SatelliteMicrogun::~SatelliteMicrogun() { spinSound.stop(0.25); }

// Adding 4 after the first remainder keeps a negative shot number in range, since barrelCounter
// can arrive in a packet as a signed number. Shot 3 gives 2, which folds to the middle barrel 0;
// shot -1 also gives 2 and so 0.
int32_t SatelliteMicrogun::barrelOf(int32_t shot) {
  const int32_t w = ((shot % 4) + 4) % 4 - 1;
  return w == 2 ? 0 : w;
}

void SatelliteMicrogun::netSerializeState(Packet& packet) {
  SatelliteGun::netSerializeState(packet);
  packet.doVarInt(&barrelCounter);
}

void SatelliteMicrogun::local_fire(V3 at, float angle) {
  SatelliteGun::local_fire(at, angle);
  // Read before the count goes up, so that bullet, flash and spark share one barrel.
  const auto w = float(barrelOf(barrelCounter));
  fireKindShot(createObjectOfClass(GameClass::BulletMicrogun), at, angle, w, 0.0f);
  ++barrelCounter;
  if (!isOffServer()) return;
  updateAmmoGauge();
  muzzle.setPosition(kMuzzleAhead, kAcross * w, 0.0f);
  muzzleFade.set(0.75f + 0.5f * gameRandomFloat());
  muzzleFade.setTarget(0.0f, 0.0f);
  if (EffectHooks::detail() < 1 || gameRandomNext() % 10 != 0) return;
  GameWorld* gc = currentGameController();
  if (!gc || !gc->underlayLayer) return;
  const float c = std::cos(angle), s = std::sin(angle);
  // The muzzle point turned by the heading by hand, as the spark lives in the world's layer and
  // not under xform: heading 0 and w = 1 give at + (20, 4).
  const V3 spark(at.x + kMuzzleAhead * c - kAcross * w * s, at.y + kMuzzleAhead * s + kAcross * w * c, at.z);
  gc->underlayLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 1, spark,
                                                angle, EffectRules::kPi / 4.0f, 50.0f, 100.0f, 0.5f, 1.0f, 8.0));
}

void SatelliteMicrogun::local_startFiring() {
  if (!isOffServer()) return;
  barrelState = BARREL_SPINNING_UP;
  playInSlot(spinSound, u"satelliteMicrogunSpinUp");
  barrelSpin.setTarget(kFullSpinFrame, 0.0f);
}

void SatelliteMicrogun::local_stopSpinUp() {
  if (!isOffServer()) return;
  barrelState = BARREL_STOPPED;
  fadeOut(spinSound, 0.25);
}

void SatelliteMicrogun::local_startFireLoop() {
  if (!isOffServer()) return;
  playInSlot(loopSound, u"satelliteMicrogunFireLoop");
  barrelState = BARREL_FIRING;
}

void SatelliteMicrogun::local_stopFireLoop() {
  if (!isOffServer()) return;
  barrelState = BARREL_SPINNING_DOWN;
  barrelSpin.setTarget(kStoppedSpinFrame, 0.0f);
  fadeOut(loopSound, 0.25);
  playAt(u"satelliteMicrogunSpinDown", position, 0.0f, 0.0f);
}

void SatelliteMicrogun::tickLooks(double time, double delta) {
  if (barrelState != BARREL_STOPPED) {
    barrelSpin.tick(time, delta);
    frameTimer += delta;
    if (frameTimer >= frameInterval) {
      frameTimer = 0.0;
      ++frameIndex;
      frameInterval = barrelSpin.value;
      const auto n = int32_t(bodySheet->skins.size());
      frameIndex %= n;
    }
    // Only a finished slowing stops the barrels; set earlier, BARREL_STOPPED would freeze them
    // through the check above.
    if (barrelState == BARREL_SPINNING_DOWN && barrelSpin.t == 1.0f) barrelState = BARREL_STOPPED;
    setSkin(frameOf(bodySheet, frameIndex));
  }
  if (muzzleFade.value > 0.0f) {
    const float v = muzzleFade.value;
    // A flash can start as high as 1.25. Unclamped, 1.25 * 255 = 318 would overflow the alpha byte
    // and come out as 62; the scale below does use the full value.
    const auto alpha = uint32_t(255.0f * std::clamp(v, 0.0f, 1.0f));
    muzzle.color = (muzzle.color & 0x00FFFFFFu) | (alpha << 24);
    muzzle.scale = V3(v, v, muzzle.scale.z);
    muzzle.setPostXform(xform);
    muzzleFade.tick(time, delta);
  }
  followGauge();
}

void SatelliteMicrogun::drawBeneath() {
  if (muzzleFade.value > 0.0f) muzzle.render();
}
