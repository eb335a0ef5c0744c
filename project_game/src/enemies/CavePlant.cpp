/*
 * Runs the life of a damageable pod tied to a scenery item, from the construct call to the burst.
 * local_construct binds the item and draws the fruit count; netPostReplicate turns both into
 * colour, anchor, heading and fruit sprites, so it has to run after the construct step or a state
 * read. From then on tick places the pod against the camera and scales it by growth, whose target
 * updateDamageStageSkin moves. Pick-ups and removal are decided where no client role is active,
 * and the looks are made where no server role is active.
 */
#include "enemies/CavePlant.h"

#include <algorithm>

#include "base/GameRandom.h"
#include "base/Logger.h"
#include "enemies/ObstacleRules.h"
#include "fx/CavePlantVisual.h"
#include "fx/EffectRules.h"
#include "fx/MeshRenderable.h"
#include "fx/ParticleGroup.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/CavePlantRPCTable.h"
#include "classes/ClassIds.h"
#include "world/CavePlantItem.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"
#include "world/SpawnedPlant.h"

QEL_REGISTER_CLASS(CavePlant, EnemyDamageStage, QEL_FACTORY(CavePlant));

namespace CavePlantFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;

SceneryLevel* level() {
  GameWorld* GC = currentGameController();
  return GC ? GC->level.get() : nullptr;
}

// The server's decisions (none without a role).
bool onServer() {
  ClientScope client;
  return !client.bActive;
}

// Where the role is not the server: the looks (also without a role).
bool offServer() {
  ServerScope server;
  return !server.bActive;
}

CavePlantItem* itemOf(QelBase* object) { return dynamic_cast<CavePlantItem*>(object); }

}  // namespace CavePlantFile

namespace CpF = CavePlantFile;

CavePlant::CavePlant() {
  classprop_numDamageStages = kStages;
  pointsPerStage = kPointsPerStage;
  points = kPoints;
  setSkin(ObstacleRules::requireSkin(u"cavePlant:4"));
}

CavePlant::~CavePlant() = default;

CavePlantItem* CavePlant::getItem() const { return CpF::itemOf(editorObject.get()); }

UColor CavePlant::fruitColor() const {
  const CavePlantItem* item = getItem();
  return item ? item->getFruitColor() : 0xFFFFFFFFu;
}

float CavePlant::overallScaling() const {
  const CavePlantItem* item = getItem();
  return item ? item->getOverallScaling() : 1.0f;
}

void CavePlant::local_construct(int32_t editorObjectUID) {
  Enemy::local_construct();
  const SceneryLevel* level = CpF::level();
  QelBase* item = level ? level->findSceneryItemByUID(editorObjectUID) : nullptr;
  // A UID that belongs to an object of another class counts as not found, so the link set here is
  // either a CavePlantItem or empty.
  if (!CpF::itemOf(item)) item = nullptr;
  editorObject.set(item);
  // Every side draws, found or not, so that the session's generators agree.
  fruitCount = int32_t(THEROLE ? THEROLE->netRandom.getI(9) : 0) + kMinFruits;
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  ObstacleRules::addHitSphere(*this, V3(10.0f, 0.0f, 0.0f), 45.0f);
  if (item) return;
  QEL_LOG(u"Warning: cave plant %d names editor UID %d, which is no cave plant item of this level.", objectUID,
          editorObjectUID);
  if (CpF::onServer()) bDead = true;
}

void CavePlant::construct(int32_t editorObjectUID) { RPC_CavePlant_construct::call(this, editorObjectUID); }

void CavePlant::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  SceneryLevel* level = CpF::level();
  QelBase* item = editorObject.get();
  if ((packet.isWriting() && !item) || !level) {
    // An item that was never found travels as no UID.
    int32_t none = -1;
    packet.doVarInt(&none);
  } else {
    level->zk3SerializeEditorObject2(packet, item);
    // The link changes only after a read without error, and an object of another class clears it
    // instead of being kept.
    if (!packet.isWriting() && !packet.hasError()) editorObject.set(CpF::itemOf(item) ? item : nullptr);
  }
  growth.netSerializeState(packet);
  // The count is read into a local, so a failed or out-of-range read leaves fruitCount as it was:
  // a count of 11 fails the packet and never reaches the member.
  int32_t count = fruitCount;
  packet.doVarInt(&count);
  if (packet.isWriting() || packet.hasError()) return;
  if (count < kMinFruits || count > kMaxFruits) {
    QEL_LOG(u"Warning: cave plant %d read with %d fruits; the state is dropped.", objectUID, count);
    packet.failRead(u"a cave plant's fruit count outside 2-10");
    return;
  }
  fruitCount = count;
}

void CavePlant::netPostReplicate() {
  EnemyDamageStage::netPostReplicate();
  color = fruitColor();
  CavePlantItem* item = getItem();
  anchorPoint = item ? item->getBezierPoint() : V3();
  rotation.z = item ? item->getEndHeading() : 0.0f;
  updateXform();
  // A non-empty fruit list means that an earlier run has made the sprites, so a repeated call
  // refreshes colour and anchor without adding a second set.
  if (!CpF::offServer() || fruits.pFirstChild) return;
  const int32_t count = std::clamp(fruitCount, 0, kMaxFruits);
  for (int32_t i = 0; i < count; ++i) fruits.addChild(new CavePlantVisual(this, fruitColor()));
}

void CavePlant::updateDamageStageSkin() {
  // Stage 0 aims at 0.5 times the item's scaling and stage 19, the last of twenty, at 1.5 times;
  // stage 10 gives 10 / 19 + 0.5, about 1.03. The divisor is the stage count less one, so that
  // count has to stay above 1.
  const float stage = float(damageStage) / float(classprop_numDamageStages - 1);
  growth.setTarget((stage + 0.5f) * overallScaling(), 0.0f);
}

void CavePlant::tick(double time, double delta) {
  if (SceneryLevel* level = CpF::level()) {
    // Recomputed from the anchor rather than moved by a step, so no error builds up while the
    // camera scrolls.
    position = anchorPoint - level->getCameraPosition();
    updateXform();
  }
  tickRules(time, delta);
  growth.tick(time, delta);
  setScaleXY(growth.value);
  if (CpF::onServer()) {
    if (!bHidden && !bDead) {
      const int32_t frame = qelCore ? qelCore->frameNumber : 0;
      if (visibilityFrame != frame) {
        updateVisibility();
        visibilityFrame = frame;
      }
      // bSeen latches on the first visible check, so a pod placed ahead of the screen is kept
      // until it has appeared. The first check after that which finds it off screen ends it
      // through bDead; this step does not call local_onKilled, so it scatters no fruits itself.
      if (bVisible)
        bSeen = true;
      else if (bSeen)
        bDead = true;
    }
  }
  if (CpF::offServer()) fruits.tick(time, delta);
}

void CavePlant::render() {
  if (CpF::offServer()) fruits.render();
  Enemy::render();
}

void CavePlant::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  if (killed || !CpF::offServer()) return;
  // p runs from 0 at stage 0 to 1 at stage 19. The killing hit has returned above, leaving its
  // sound to local_onKilled.
  const float p = std::clamp(float(damageStage) / float(classprop_numDamageStages - 1), 0.0f, 1.0f);
  ObstacleRules::playAt(u"plantDamage", hitPosition, p, p);
}

void CavePlant::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* GC = currentGameController();
  const V3 c = boundsCentre;
  const UColor colour = fruitColor();
  {
    // The fruits' calls are the server's own, sent to the clients.
    ClientScope client;
    if (!client.bActive) {
      for (int32_t i = 0; i < fruitCount; ++i) {
        auto* fruit = createByClass<SpawnedPlant>(GameClass::CollectiblePlant);
        auto* object = dynamic_cast<QelBase*>(fruit);
        if (!object) break;
        if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
        // Two named draws fix their order, which C++ leaves open among the arguments of one call.
        // Draws of 0.5 and 0.5 give the spawn call pi / 2 and 50 + 75 = 125.
        const float r1 = gameRandomFloat();
        const float r2 = gameRandomFloat();
        fruit->spawn(c, CpF::kPi * r2, 50.0f + 150.0f * r1, colour);
        object->sendNetPostReplicate();
        object->sendNetPostReplicateLate();
        // The drop layer takes the finished fruit; with no such layer the reference is released
        // here instead.
        if (GC && GC->dropLayer)
          GC->addToDropLayer(object);
        else
          object->release();
      }
    }
  }
  if (!CpF::offServer()) return;
  if (GC && GC->effectLayer) {
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::pieces, 5, c, 50.0f, 100.0f, 0.0f, CpF::kTwoPi, 1.0f,
                                                2.0f, 0u, colour, EffectRules::findSheet(u"smoke"), 1.0 / 2.0, 1.0));
    GC->effectLayer->addChild(new MeshRenderable(EffectRules::findQuad(u"ringC:0"), 6, c, colour, 200.0f, 0.5, 2.0));
  }
  ObstacleRules::playAt(u"plantDie", position, -0.25f, 0.25f);
  if (GC) GC->local_shakeScreen(0.025f, 1.0f);
}
