#pragma once
// What the bullet, weapon and pick-up tests share: a game object that records
// the damage it receives, with one hit sphere of its own, and the game
// controller's sphere lists filled with such targets.

#include <vector>

#include "base/V3.h"
#include "world/GameObject.h"

class GameWorld;
class HitSphere;

class BulletTarget : public GameObject {
 public:
  // At the place with a primary sphere of the radius, updated for the frame
  // (its previous center the current one).
  BulletTarget(V3 at, float radius);

  int32_t damage(GameObject* attacker, int32_t amount, uint32_t flags, bool capped, V3 at, HitSphere* sphere) override;

  struct Hit {
    GameObject* attacker;
    int32_t amount;
    uint32_t flags;
    V3 at;
    HitSphere* sphere;
  };
  std::vector<Hit> hits;
  // What the receiver answers.
  int32_t dealt = 0;
  HitSphere* sphere = nullptr;
};

// The controller's visible field made wide, and its players' list holding
// only references to these spheres, in order.
void listPlayerSpheres(GameWorld& gc, const std::vector<HitSphere*>& spheres);
// The same for the enemies' list.
void listEnemySpheres(GameWorld& gc, const std::vector<HitSphere*>& spheres);
