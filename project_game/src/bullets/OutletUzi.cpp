/*
 * Fires one instant ray per shot at a random angle within the outlet's fan. The server alone picks
 * the angle and finds the hit, then sends both end points of the ray, so the drawing side needs no
 * random draw to agree on the direction. Set-up stores the offset and the fan that the later shots
 * read, and each tick turns the outlet with its ship.
 */
#include "bullets/OutletUzi.h"

#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "bullets/UziBulletVisual.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "object/Packet.h"
#include "rpc/OutletUziRPCTable.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(OutletUzi, BulletOutlet, QEL_FACTORY(OutletUzi));

OutletUzi::OutletUzi() {
  damage = 80;
  damageFlags = 64;
}

void OutletUzi::tick(double time, double delta) {
  QelBase::tick(time, delta);
  followShip(angleOffset);
}

void OutletUzi::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&angleOffset);
  packet.doFloat16(&spread);
}

void OutletUzi::setupOutlet(PlayerInfo* owner, V3 mount, float offset, float fan) { setup(owner, mount, offset, fan); }

void OutletUzi::setup(PlayerInfo* owner, V3 mount, float offset, float fan) {
  // The values as the wire carries them, so that every side sets up alike.
  const V3 at(Wire::float16Value(mount.x), Wire::float16Value(mount.y), 0.0f);
  RPC_OutletUzi_setup::call(this, owner, at, Wire::float16Value(offset), Wire::float16Value(fan));
}

void OutletUzi::showImpact(V3 from, V3 to) { RPC_OutletUzi_showImpact::call(this, from, to); }

void OutletUzi::local_setup(QelBase* owner, V3 mount, float offset, float fan) {
  // The check comes before the first write, so a refused set-up keeps the earlier offset and fan.
  if (!acceptsSetup(owner, mount, offset, fan)) return;
  angleOffset = offset;
  spread = fan;
  placeAt(owner, mount, offset);
}

void OutletUzi::server_onFire() {
  GameWorld* controller = currentGameController();
  PlayerShip* ship = ownerShip();
  if (!decidesHits() || !controller || !ship) return;
  const float reach = fieldReach(*controller);
  // Drawn only after the early return, so a machine that does not decide hits takes nothing from
  // the generator here.
  const float r = gameRandomFloat();
  const float q = r * r;
  const V3 muzzle = muzzleOf(*ship);
  // The square has no sign, so the side of the fan needs a draw of its own.
  const float sign = (gameRandomNext() & 1u) ? 1.0f : -1.0f;
  // Squaring pulls shots toward the middle: with a spread of 0.4 and r = 0.5, q is 0.25 and the
  // ray leaves 0.05 off the heading, where an unsquared draw would give 0.1.
  const float a = heading + sign * (spread / 2.0f) * q;
  const V3 dir(std::cos(a), std::sin(a), 0.0f);
  float best = reach;
  // A beam width of 0 makes this a thin ray, and the null says that no surface angle is wanted. On
  // a hit, best shrinks from the full reach to the contact distance.
  if (HitSphere* hit = nearestOnBeam(*controller, muzzle, a, 0.0f, best, nullptr)) {
    const V3 end = muzzle + dir * best;
    impact(hit, end);
    showImpact(muzzle, end);
  } else {
    showImpact(muzzle, muzzle + dir * reach);
  }
  ++controller->waveStats.shotsFired;
}

void OutletUzi::local_showImpact(V3 from, V3 to) {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->beamLayer) return;
  const V3 d = to - from;
  const bool bFinite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y);
  // The length is taken only from finite points; otherwise 0 is passed and the finite flag alone
  // refuses the call.
  if (!acceptsShown(bFinite, bFinite ? d.length() : 0.0f, fieldReach(*controller), u"a riddler tracer")) return;
  controller->beamLayer->addChild(new UziBulletVisual(from, to));
  // The tracer is already added at this point, so low detail costs only the spark.
  if (EffectHooks::detail() < 1 || !controller->effectLayer) return;
  // The angle runs from the end back to the muzzle: a shot from (0, 0) to (10, 0) gives pi.
  controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 1, to,
                                                      std::atan2(from.y - to.y, from.x - to.x),
                                                      std::numbers::pi_v<float>, 50.0f, 100.0f, 0.5f, 1.0f, 8.0));
}
