/*
 * Gives a corn enemy its hit spheres and makes its burst: up to 32 popcorn pieces, a flash, a ring
 * and two sounds. addSpheres and spawnPopcorn work from the same points in the cob's frame, so the
 * pieces appear where the spheres sit. showEffects does nothing where a server role is active.
 */
#include "enemies/CornBurst.h"

#include "enemies/Enemy.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/MeshRenderable.h"
#include "gfx/Quad.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/SpawnedPopcorn.h"

namespace {

constexpr UColor kWhite = 0xFFFFFFFFu;
constexpr double kFlashRate = 3.0;
// The ring: the frame six times round, its inner edge following after half
// of its life of half a second.
constexpr int kRingRepeats = 6;
constexpr double kRingInnerLag = 0.5;
constexpr double kRingRate = 2.0;

}  // namespace

void CornBurst::addSpheres(Enemy& cob) {
  // Neighbouring points lie 42 apart and two radii make 44, so the spheres overlap by 2 and leave
  // no gap along the axis.
  for (float x : kPointX) ObstacleRules::addHitSphere(cob, V3(x, 0.0f, 0.0f), kSphereRadius);
}

void CornBurst::spawnPopcorn(Renderable& cob, const GameClass::Id& kind) {
  GameWorld* GC = currentGameController();
  for (int32_t pass = 0; pass < kPasses; ++pass)
    for (float x : kPointX) {
      auto* piece = createByClass<SpawnedPopcorn>(kind);
      auto* object = dynamic_cast<QelBase*>(piece);
      // A kind that does not yield a SpawnedPopcorn ends the whole burst, not just this piece.
      if (!object) return;
      if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
      piece->spawn(cob.local2world(V3(x, 0.0f, 0.0f)), 1.0f);
      object->sendNetPostReplicate();
      object->sendNetPostReplicateLate();
      // The drop layer takes the finished piece; without one the reference is released here.
      if (GC && GC->dropLayer)
        GC->addToDropLayer(object);
      else
        object->release();
    }
}

void CornBurst::showEffects(V3 flashAt, float flashSize, V3 ringAt, float ringRadius) {
  {
    ServerScope server;
    if (server.bActive) return;
  }
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    addFlashAndRing(*GC->effectLayer, flashAt, flashSize, ringAt, ringRadius);
  ObstacleRules::playAt(u"explosionSmall", ringAt, 0.0f, 0.25f);
  ObstacleRules::playAt(u"cornPop", ringAt, 0.0f, 0.25f);
}

void CornBurst::addFlashAndRing(QelBase& layer, V3 flashAt, float flashSize, V3 ringAt, float ringRadius) {
  layer.addChild(new FlashEffect(flashAt, kWhite, kFlashRate, flashSize));
  auto* ring = dynamic_cast<Quad*>(EffectRules::findSkin(u"ringC:0"));
  layer.addChild(new MeshRenderable(ring, kRingRepeats, ringAt, kWhite, ringRadius, kRingInnerLag, kRingRate));
}
