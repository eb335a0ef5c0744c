/*
 * Gives weapons that stay on a ship their shared steps: checking a set-up, placing the mount,
 * following the ship's heading and finding the nearest enemy along a beam. position holds the
 * mount in the ship's frame, not a place in the world, so muzzleOf has to map it before a beam
 * starts there. The ship is looked up through the owning player when needed.
 */
#include "bullets/BulletOutlet.h"

#include <cmath>

#include "base/Logger.h"
#include "object/ChildIterator.h"
#include "object/ReplicationRole.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(BulletOutlet, Bullet, QEL_FACTORY(BulletOutlet));

BulletOutlet::BulletOutlet() {
  bDestroyOnImpact = false;
  bCountsAsShot = false;
}

PlayerShip* BulletOutlet::ownerShip() const {
  const auto* player = dynamic_cast<const PlayerInfo*>(playerOwner.get());
  return player ? player->getShip() : nullptr;
}

bool BulletOutlet::acceptsSetup(QelBase* owner, V3 mount, float angleOffset, float spread) {
  const bool bFinite =
      std::isfinite(mount.x) && std::isfinite(mount.y) && std::isfinite(angleOffset) && std::isfinite(spread);
  if (dynamic_cast<PlayerInfo*>(owner) && bFinite) return true;
  // When both the owner and the values are wrong, the values are the reason given.
  if (ReplicationRole::current)
    ReplicationRole::current->rejectCall(bFinite ? u"an outlet set up for no player record"
                                                 : u"an outlet set up with values that are not finite");
  return false;
}

void BulletOutlet::placeAt(QelBase* owner, V3 mount, float angleOffset) {
  local_construct(owner);
  position = V3(mount.x, mount.y, 0.0f);
  updateXform();
  // Comes after local_construct, since the heading is read through the owner set there.
  followShip(angleOffset);
}

void BulletOutlet::followShip(float angleOffset) {
  const PlayerShip* ship = ownerShip();
  // Without a ship the offset alone is the heading.
  heading = (ship ? ship->heading : 0.0f) + angleOffset;
  headingDir = V3(std::cos(heading), std::sin(heading), 0.0f);
}

V3 BulletOutlet::muzzleOf(PlayerShip& ship) { return ship.local2world(position); }

float BulletOutlet::fieldHeight(const GameWorld& controller) {
  const GameWorld::Rect field = controller.getPlayfieldRect();
  return field.top - field.bottom;
}

// A field of 800 by 600 gives 1400. The sum is at least the diagonal, here 1000, so a beam this
// long crosses the field from wherever it starts inside.
float BulletOutlet::fieldReach(const GameWorld& controller) {
  const GameWorld::Rect field = controller.getPlayfieldRect();
  return (field.right - field.left) + (field.top - field.bottom);
}

// The caller sets best to the longest beam allowed. Starting at 500, a sphere at 300 shortens the
// beam to 300, and a later one at 400 is no longer taken. Without a hit, best and the surface
// angle stay as they were.
HitSphere* BulletOutlet::nearestOnBeam(GameWorld& controller, V3 from, float angle, float halfWidth, float& best,
                                       float* surfaceAngle) {
  HitSphere* hit = nullptr;
  for (ChildIterator entry(&controller.enemyHitSphereList); !entry.bAtEnd; entry.step()) {
    HitSphere* sphere = liveTarget(entry.get<QelBase>());
    float distance = 0.0f, surface = 0.0f;
    if (sphere && sphere->intersectsBeam(from, angle, best, halfWidth, false, &distance, &surface) &&
        distance < best) {
      best = distance;
      hit = sphere;
      if (surfaceAngle) *surfaceAngle = surface;
    }
  }
  return hit;
}

bool BulletOutlet::acceptsShown(bool bFinite, float length, float reach, const char16_t* what) {
  // With a reach of 1400 the limit is 5600, itself still accepted. A length that is NaN fails the
  // comparison too.
  if (bFinite && length <= 4.0f * reach) return true;
  QEL_LOG(u"Warning: %s that is not finite or longer than four reaches is dropped.", what);
  return false;
}
