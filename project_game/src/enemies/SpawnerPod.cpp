/*
 * Moves enemies from a waiting reserve into play. Added members go to the reserve, not among the
 * pod's children, so the child count tells how many are in play. Where the role is not a client,
 * the tick runs one of two modes: releasing counts down to bursts and uses up remainingToSpawn,
 * and waiting watches the child count and sets a new quota. A burst that let someone out is
 * announced by a call that shows its flash and sound. The construct call has to come before any
 * member, as it creates the reserve.
 */
#include "enemies/SpawnerPod.h"

#include <cmath>

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "rpc/SpawnerPodRPCTable.h"

QEL_REGISTER_CLASS(SpawnerPod, EnemyGroup, QEL_FACTORY(SpawnerPod));

namespace SpawnerPodFile {

constexpr UColor kFlashColour = 0xFF80FF00u;
constexpr float kFlashSize = 4.0f;
constexpr double kFlashDuration = 4.0;
constexpr int kVanishPieces = 8;
constexpr UColor kVanishSmoke = 0xFF008000u;
constexpr UColor kVanishFire = 0xFF80FF00u;
constexpr float kRippleWavelength = 10.0f;
constexpr float kRippleRadius = 50.0f;
constexpr float kRippleRate = 8.0f;
constexpr float kRippleAmplitude = 8.0f;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

// The finite test turns away infinity as well as NaN; zero is allowed and means no wait.
bool isDelay(double d) { return std::isfinite(d) && d >= 0.0; }

}  // namespace SpawnerPodFile

namespace SP = SpawnerPodFile;

SpawnerPod::SpawnerPod() {
  bInOrderBonus = true;
  bDieWhenEmpty = true;
  bCountsAsEnemy = false;
  bCountsForWave = true;
  Skin* body = EffectRules::findSkin(u"spawner:0");
  // A missing picture is tolerated: the pod then goes without its body skin, and likewise without
  // the overlay below.
  if (body) setSkin(body);
  // The overlay keeps its own rest grid of the second picture, at that
  // picture's size, and is never culled.
  meshOverlay.bDecoration = true;
  if (const Quad* picture = EffectRules::findQuad(u"spawner:1")) {
    auto* mesh = new MeshSkin();
    mesh->init(kOverlayKnots, kOverlayKnots);
    mesh->setFrameUV(picture, false, false, false);
    mesh->layoutGrid(-1.0f, -1.0f);
    // Freezing comes after the layout, so the flat grid is the rest shape that each later ripple
    // starts from.
    mesh->freezeGrid();
    mesh->updateVertices();
    meshOverlay.setSkin(mesh);
    meshOverlay.bOwnsSkin = true;
  }
  if (body) meshOverlay.position = body->origin;
  meshOverlay.updateXform();
}

SpawnerPod::~SpawnerPod() = default;

// The static cast relies on the constructor setting bOwnsSkin only together with a MeshSkin;
// giving the overlay another owned skin would break it.
MeshSkin* SpawnerPod::overlayMesh() const { return meshOverlay.bOwnsSkin ? static_cast<MeshSkin*>(meshOverlay.pSkin) : nullptr; }

void SpawnerPod::tick(double time, double delta) {
  // Without a reserve the whole tick is left out, the group's part included.
  if (reserveContainer.missing(u"SpawnerPod")) return;
  reserveContainer.countForWave();
  {
    ClientScope client;
    if (!client.bActive) {
      // One mode's step per tick: after a change of mode the other one first acts on the next
      // tick.
      if (state == STATE_RELEASING) tickReleasing(delta);
      else if (state == STATE_WAITING) tickWaiting();
    }
  }
  if (!SP::onServer()) animateOverlay(time);
  EnemyGroup::tick(time, delta);
}

// With 3 spawns per cycle, a spawnDelay of 0.5 and a cycleDelay of 4, bursts come at about 0, 0.5,
// 1 and then 5 seconds after the first. The timer is set anew rather than added to, so at most one
// burst happens per tick and any overshoot is dropped.
void SpawnerPod::tickReleasing(double delta) {
  spawnTimer -= delta;
  if (spawnTimer > 0.0) return;
  // A burst that released nobody sends no flash, yet it still counts toward the cycle below.
  if (burst() > 0) RPC_SpawnerPod_spawn::call(this);
  if (++spawnCount >= spawnsPerCycle) {
    spawnTimer = cycleDelay;
    spawnCount = 0;
  } else {
    spawnTimer = spawnDelay;
  }
  // Looked at only between bursts, so the last one may overshoot: 1 remaining with 3 members per
  // spawn ends at -2. The waiting mode sets the number afresh.
  if (remainingToSpawn <= 0) gotoState(STATE_WAITING, 0.0);
}

void SpawnerPod::tickWaiting() {
  const int32_t inPlay = getChildCount();
  if (inPlay > refillThreshold) return;
  // With a threshold of 2 and a target of 6, the pod waits while 3 are in play and at 2 asks for 4
  // more. The spawn timer stood still meanwhile, so the rest of its delay still has to pass.
  remainingToSpawn = refillTarget - inPlay;
  gotoState(STATE_RELEASING, 0.0);
}

int32_t SpawnerPod::burst() {
  int32_t released = 0;
  for (int32_t i = 0; i < membersPerSpawn; ++i) {
    QelBase* reserve = reserveContainer.get();
    auto* member = reserve ? dynamic_cast<Enemy*>(static_cast<QelBase*>(reserve->pFirstChild)) : nullptr;
    // An empty reserve ends the burst early, and the members already let out still count.
    if (!member) break;
    // The member starts from the pod's pose and goes on with its own commands.
    auto* start = new NavPoint();
    // The point is registered and its state sent before the navigator is handed it, so that other
    // sides can know the object by then.
    if (ReplicationRole::current) ReplicationRole::current->registerObject(start);
    start->setup(navigator ? navigator->position : position, navigator ? navigator->heading : heading);
    start->sendNetPostReplicate();
    start->sendNetPostReplicateLate();
    // The navigator takes the point as a command just finished and so carries on from the pod's
    // pose; a member without a navigator has no use for the point, which is released.
    if (member->navigator)
      member->navigator->commandFinished(start);
    else
      start->release();
    // The loop leans on this taking the member out of the reserve, as each round picks the first
    // child again.
    reserveContainer.releaseOne();
    --remainingToSpawn;
    ++released;
  }
  return released;
}

void SpawnerPod::animateOverlay(double time) {
  MeshSkin* mesh = overlayMesh();
  if (!mesh) return;
  // Going back to the rest grid on every frame keeps the ripples from piling up; the shape depends
  // on the time alone.
  mesh->unfreezeGrid();
  mesh->addRipple(float(double(SP::kRippleRate) * time), SP::kRippleAmplitude, V3(0.0f, 0.0f, 0.0f),
                  SP::kRippleWavelength, SP::kRippleRadius, false);
  mesh->updateVertices();
}

void SpawnerPod::render() {
  if (!SP::onServer() && meshOverlay.pSkin) meshOverlay.render();
  Enemy::render();
}

void SpawnerPod::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  reserveContainer.serialize(packet);
}

void SpawnerPod::updateXform() {
  GameObject::updateXform();
  if (!SP::onServer()) meshOverlay.setPostXform(xform);
}

void SpawnerPod::setHarmless(bool harmless) {
  EnemyGroup::setHarmless(harmless);
  reserveContainer.setHarmless(harmless);
}

void SpawnerPod::local_vanish() {
  if (SP::onServer()) return;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer) {
    const float r = boundsRadius;
    GC->effectLayer->addChild(new SmokeBurst(SP::kVanishPieces, position, r, 2.0f * r, 0.0f, EffectRules::kTwoPi,
                                             1.0f, 2.0f, 0u, SP::kVanishSmoke, SP::kVanishFire, nullptr, nullptr,
                                             nullptr, 1.0 / 2.0, 1.0 / 4.0));
  }
  ObstacleRules::playUnpanned(u"vanish");
}

bool SpawnerPod::isEmpty() {
  // Cheap tests first; a single waiting enemy is enough to keep the pod from counting as empty.
  if (pFirstChild || reserveContainer.hasMember() || bOptional) return false;
  // The running command does not count; any other left in the queue does.
  if (navigator)
    for (ChildIterator it(navigator, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (it.get<QelBase>() != static_cast<QelBase*>(navigator->currentCommand)) return false;
  return true;
}

void SpawnerPod::local_addMember(Enemy* enemy) { reserveContainer.add(enemy); }

bool SpawnerPod::acceptsCall(const RPC& call, UString& why) const {
  // Only the three delays are checked here, arguments 0 to 2 of the call; all else, including
  // other calls, is left to EnemyGroup.
  if (const auto* c = dynamic_cast<const RPC_SpawnerPod_construct*>(&call)) {
    if (!SP::isDelay(std::get<0>(c->args)) || !SP::isDelay(std::get<1>(c->args)) ||
        !SP::isDelay(std::get<2>(c->args))) {
      why = u"a spawner pod's delay that is negative or no number";
      return false;
    }
  }
  return EnemyGroup::acceptsCall(call, why);
}

void SpawnerPod::local_construct(double firstDelay, double newCycleDelay, double newSpawnDelay,
                                 int32_t newSpawnsPerCycle, int32_t newMembersPerSpawn) {
  Enemy::local_construct();
  spawnTimer = firstDelay;
  cycleDelay = newCycleDelay;
  spawnDelay = newSpawnDelay;
  spawnsPerCycle = newSpawnsPerCycle;
  membersPerSpawn = newMembersPerSpawn;
  // Must happen before members arrive and before the first tick, both of which use the reserve.
  reserveContainer.create();
  ObstacleRules::addHitSphere(*this, pSkin ? pSkin->origin : V3(), kSphereRadius);
  gotoState(STATE_RELEASING, 0.0);
}

void SpawnerPod::local_setSpawnParameters(int32_t threshold, int32_t target) {
  refillThreshold = threshold;
  refillTarget = target;
  // The quota starts over at the full target; enemies already let out are not taken off it.
  remainingToSpawn = target;
}

void SpawnerPod::local_spawn() {
  GameWorld* GC = currentGameController();
  // The flash needs the beam layer, but the sound plays without it.
  if (GC && GC->beamLayer) addBurstFlash(*GC->beamLayer);
  ObstacleRules::playAt(u"spawnerSpawn", position, 0.0f, 0.0f);
}

void SpawnerPod::addBurstFlash(QelBase& layer) const {
  const V3 at = navigator ? navigator->position : position;
  layer.addChild(new FlashEffect(EffectRules::findSkin(u"flareSmall:0"), at, SP::kFlashColour, SP::kFlashSize,
                                 1.0 / SP::kFlashDuration));
}

// The order differs from the call's: counts come first here and delays first there. As int and
// double convert silently, a mix-up would still compile.
void SpawnerPod::construct(int32_t newSpawnsPerCycle, int32_t newMembersPerSpawn, double firstDelay,
                           double newCycleDelay, double newSpawnDelay) {
  RPC_SpawnerPod_construct::call(this, firstDelay, newCycleDelay, newSpawnDelay, newSpawnsPerCycle,
                                 newMembersPerSpawn);
}

void SpawnerPod::addMember(Enemy* enemy) { RPC_SpawnerPod_addMember::call(this, enemy); }

void SpawnerPod::setSpawnParameters(int32_t threshold, int32_t target) {
  RPC_SpawnerPod_setSpawnParameters::call(this, threshold, target);
}

void local_SpawnerPod_addMember(SpawnerPod* target, QelBase* enemy) {
  Enemy* member = nullptr;
  // An object that memberOfCall does not accept leaves the reserve as it was.
  if (EnemyReserve::memberOfCall(enemy, member)) target->local_addMember(member);
}
