/*
 * Builds a boss's body, hit sphere and opening glide from the table row of its kind. The
 * constructor takes only the points; local_construct applies the rest, and skips the start
 * position and glide when there is no navigator.
 */
#include "bosses/BossStandIn.h"

#include <numbers>

#include "fx/EffectRules.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

namespace BossStandInFile {


// By kind: sheet, health, points, placed, start height, heading.
constexpr BossStandIn::Values kValues[BossStandIn::KINDS] = {
    {u"henperorBody:0", 140000, 140000, true, -2.0f, 0.0f},
};

// The top edge equals the half-height only for a play field centred on y 0. Without a controller
// it is 0, and start and glide both fall on y 0.
float halfHeight() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect().top : 0.0f;
}

}  // namespace BossStandInFile

namespace SI = BossStandInFile;

// The table is sized by KINDS, so a kind added without a row still compiles, with a null skin and
// no health.
const BossStandIn::Values& BossStandIn::valuesOf(Kind kind) { return SI::kValues[kind]; }

BossStandIn::BossStandIn(Kind newKind) : kind(newKind) {
  points = valuesOf(kind).points;
}

void BossStandIn::local_construct() {
  Enemy::local_construct();
  const Values& v = valuesOf(kind);
  local_setHealth(v.health, -1);
  setSkin(EffectRules::findSkin(v.skin));
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, V3{}, kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
  if (!navigator) return;
  const float hh = SI::halfHeight();
  if (v.bPlaced) navigator->local_setPosition(V3(0.0f, v.startY * hh, 0.0f), v.heading, nullptr);
  // The glide: made and started on every side in the same order.
  auto* glide = new NavPoint();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(glide);
  // With a half-height of 300, a startY of -2 places the boss at y -600 and the glide ends at y
  // 150.
  glide->setup(V3(0.0f, float(double(hh) * kGlideY), 0.0f), v.heading);
  glide->setInfluence(kGlideEasing, kGlideRate);
  glide->setDuration(kGlideSeconds);
  glide->sendNetPostReplicate();
  glide->sendNetPostReplicateLate();
  navigator->startCommand(glide);
}
