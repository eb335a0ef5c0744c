/*
 * Turns each shot of a laser outlet into one instant straight beam: the server traces it from the
 * muzzle, damages the nearest sphere on it and sends out how far it got. Set-up and shot both go
 * through a sender that makes the RPC and a local_ body that checks the received values before
 * using them. The drawing side is sent neither muzzle nor heading; it takes both from its own ship
 * and outlet, so set-up has to come before the first shot.
 */
#include "bullets/OutletLaser.h"

#include <cmath>
#include <numbers>

#include "object/Packet.h"
#include "rpc/OutletLaserRPCTable.h"
#include "bullets/LaserBeam.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(OutletLaser, BulletOutlet, QEL_FACTORY(OutletLaser));

// Entry 0 is what the constructor applies, so an outlet that gets no later applyVariant deals 100
// with a half width of 4.
const OutletLaser::Variant OutletLaser::variants[4] = {
    {"OutletLaser", 100, 0, 4.0f},
    {"OutletLaser1", 200, 1, 6.0f},
    {"OutletLaser2", 300, 2, 8.0f},
    {"OutletLaser3", 400, 3, 10.0f},
};

template class BulletVariant<OutletLaser, 1>;
template class BulletVariant<OutletLaser, 2>;
template class BulletVariant<OutletLaser, 3>;

OutletLaser::OutletLaser() {
  damageFlags = 2;
  applyVariant(variants[0]);
}

void OutletLaser::applyVariant(const Variant& variant) {
  damage = variant.damage;
  laserKind = variant.laserKind;
  beamWidth = variant.beamWidth;
}

void OutletLaser::tick(double time, double delta) {
  QelBase::tick(time, delta);
  followShip(angleOffset);
}

void OutletLaser::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&angleOffset);
}

void OutletLaser::setupOutlet(PlayerInfo* owner, V3 mount, float offset, float) { setup(owner, mount, offset); }

void OutletLaser::setup(PlayerInfo* owner, V3 mount, float offset) {
  // The values as the wire carries them, so that every side sets up alike.
  const V3 at(Wire::float16Value(mount.x), Wire::float16Value(mount.y), 0.0f);
  RPC_OutletLaser_setup::call(this, owner, at, Wire::float16Value(offset));
}

void OutletLaser::showShot(bool bHit, float length, float surfaceAngle) {
  RPC_OutletLaser_showShot::call(this, bHit, length, surfaceAngle);
}

void OutletLaser::local_setup(QelBase* owner, V3 mount, float offset) {
  // Nothing is written before this check passes, so a refused call leaves the outlet as it was.
  // The laser has no spread, hence the 0.
  if (!acceptsSetup(owner, mount, offset, 0.0f)) return;
  angleOffset = offset;
  placeAt(owner, mount, offset);
}

void OutletLaser::server_onFire() {
  GameWorld* controller = currentGameController();
  PlayerShip* ship = ownerShip();
  if (!decidesHits() || !controller || !ship) return;
  const float length = fieldHeight(*controller);
  const V3 muzzle = muzzleOf(*ship);
  const float h = heading;
  float best = length, surface = 0.0f;
  // best goes in as the longest distance allowed and comes back as the distance to the contact:
  // from a muzzle at (0, 0) with heading 0, a best of 150 puts the impact at (150, 0).
  if (HitSphere* hit = nearestOnBeam(*controller, muzzle, h, beamWidth, best, &surface)) {
    impact(hit, muzzle + V3(std::cos(h), std::sin(h), 0.0f) * best);
    showShot(true, best, surface);
  } else {
    showShot(false, length, h + std::numbers::pi_v<float>);
  }
  // Hits and misses count alike; a call that returned early above is not counted.
  ++controller->waveStats.shotsFired;
}

void OutletLaser::local_showShot(bool, float length, float surfaceAngle) {
  GameWorld* controller = currentGameController();
  PlayerShip* ship = ownerShip();
  if (!controller || !controller->beamLayer || !ship) return;
  if (!acceptsShown(std::isfinite(length) && std::isfinite(surfaceAngle) && length >= 0.0f, length,
                    fieldHeight(*controller), u"a laser shot"))
    return;
  controller->beamLayer->addChild(new LaserBeam(muzzleOf(*ship), laserKind, heading, length));
}
