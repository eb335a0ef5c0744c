/*
 * Gives bullet tests a target that writes down each hit instead of losing health, and fills a
 * world's sphere lists with such targets. Both list functions share listSpheres, which widens the
 * visible field first.
 */
#include "support/game/BulletTarget.h"

#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"

BulletTarget::BulletTarget(V3 at, float radius) {
  sphere = new HitSphere();
  hitSpheres.addChild(sphere);
  sphere->bPrimary = true;
  // The z of the given place is dropped, so the target lies in the plane z = 0.
  setPosition(at.x, at.y, 0.0f);
  sphere->local_attach(this, V3{}, radius);
  sphere->previousCenter = sphere->center;
}

int32_t BulletTarget::damage(GameObject* attacker, int32_t amount, uint32_t flags, bool, V3 at, HitSphere* s) {
  hits.push_back({attacker, amount, flags, at, s});
  return dealt;
}

namespace {

void listSpheres(GameWorld& gc, QelBase& list, const std::vector<HitSphere*>& spheres) {
  gc.visibleRect = GameWorld::Rect{-4000, 4000, 4000, -4000};
  // Emptied first, so that a second call replaces the earlier targets.
  list.releaseChildren();
  for (HitSphere* s : spheres) {
    s->update();
    list.addChild(new QelObjectRef(s));
  }
}

}  // namespace

void listPlayerSpheres(GameWorld& gc, const std::vector<HitSphere*>& spheres) {
  listSpheres(gc, gc.playerHitSphereList, spheres);
}
void listEnemySpheres(GameWorld& gc, const std::vector<HitSphere*>& spheres) {
  listSpheres(gc, gc.enemyHitSphereList, spheres);
}
