/*
 * Runs an enemy from its construct call to its kill. Each tick places it from its navigator, adds
 * it to the wave's counters and, outside a client scope, decides on attacks, vanishing and the key
 * corona. Those decisions leave through the short senders near the end, whose calls run the local_
 * bodies. damage lowers the health and reports the hit, and then the kill, the same way. The
 * navigator and the drop container are each held twice, as a plain pointer and as a link, and the
 * two must change together.
 */
#include "enemies/Enemy.h"
#include "nav/NavigationCalls.h"
#include "rpc/EnemyRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/Camera.h"
#include "engine/ContextBlender.h"
#include "gfx/Skin.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Event.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "enemies/Corona.h"
#include "enemies/EnemyGroup.h"
#include "world/FloatingTextLabel.h"
#include "world/DecidedPlace.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "rpc/CoronaRPCTable.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(Enemy, GameObject, QEL_FACTORY(Enemy));

namespace {

// The orientation mode in which the owner keeps its own rotation.
constexpr int32_t kOwnRotationMode = 6;
// An optional enemy goes once the counted ones have been gone this long.
constexpr double kOptionalVanishDelay = 2.0;
// The first attack comes after this many normal separations.
constexpr double kFirstSeparationFactor = 1.25;
// The black paint job's damage bonus in the local game types.
constexpr int32_t kUnlockableBlackShip = 30;
constexpr double kBlackShipFactor = 1.2;
// The damage indicator's switch, colour, drift and life.
constexpr int32_t kUnlockableDamageIndicator = 13;
constexpr UColor kDamageIndicatorColour = 0xFFFF0000u;
constexpr float kDamageIndicatorRise = 64.0f;
constexpr double kDamageIndicatorDuration = 0.75;
constexpr UColor kDebugHealthColour = 0xFFFFFF00u;

bool hasDebugBit() { return qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT) != 0; }

const NetRole* currentNetRole() { return dynamic_cast<const NetRole*>(ReplicationRole::current); }

bool isLocalGameType() {
  const NetRole* role = currentNetRole();
  // With no role, or one that is not a NetRole, the game counts as local, so the paint-job bonus
  // can apply there too.
  return !role || role->gameType == 0 || role->gameType == 1;
}

// A client's copy (also the client half of a local game); never the server's.
bool isClientCopy() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

// A float truncated toward zero; what is no number or not above 0 does no damage.
int32_t truncateDamage(float d) {
  if (!(d > 0.0f)) return 0;
  // 2147483648 is 2^31, the first float past the int32_t range, where the cast below would be
  // undefined.
  if (d >= 2147483648.0f) return INT32_MAX;
  return int32_t(d);
}

// The play field's scale: a label of this scale keeps its size on the screen.
float playfieldScale(const GameWorld& GC) {
  const Camera* camera = GC.contextPlayfield ? GC.contextPlayfield->camera : nullptr;
  if (!camera) return GC.cameraDistance;
  // An eye.z of minus half the logical width gives 1 at a debugZoom of 1; a camera twice as far
  // back gives 2.
  return camera->eye.z / -float(kLogicalScreenWidth / 2) / GC.debugZoom;
}

// A link's target as T, when it is one.
template <class T>
T* linked(const TargetLink& link) {
  return dynamic_cast<T*>(link.get());
}

// Reads an object reference into a link of class T (or a plain QelBase when
// T is QelBase); another class puts the packet into its error state.
template <class T>
T* readReference(Packet& packet, QelBase* current, bool bExactClass = false) {
  // The packet works on a local copy, so a refused object never reaches the caller's member.
  QelBase* object = current;
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return static_cast<T*>(current);
  T* typed = dynamic_cast<T*>(object);
  // A null reference passes this test and comes back as null; only an object of the wrong class
  // fails the read.
  if (object && (!typed || (bExactClass && object->getClass() != T::staticClass()))) {
    packet.failRead(u"an enemy's reference to an object of the wrong class");
    return static_cast<T*>(current);
  }
  return typed;
}

} // namespace

Enemy::Enemy() : ownerGroup(this), corona(this), navigatorLink(this), dropContainerLink(this) {
  position = V3(0.0f, -4096.0f, 0.0f);
  updateXform();
  if (hasDebugBit() && qelCore->pResourceManager)
    if (auto* skin = dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, u"debugGroup:0"))) setSkin(skin);
}

Enemy::~Enemy() {
  if (QelBase* own = corona.get()) {
    // The link is emptied before the release, so it no longer points at the corona while that
    // goes.
    corona.set(nullptr);
    own->release();
  }
  for (TargetLink* link : {&dropContainerLink, &navigatorLink}) {
    QelBase* own = link->get();
    link->set(nullptr);
    if (own) own->release();
  }
  dropContainer = nullptr;
  navigator = nullptr;
  ownerGroup.set(nullptr);
}

// The navigator or the container can go before the enemy does. Nulling the plain pointer here is
// what lets the null tests in followNavigator, local_addDrop and releaseDrops hold.
bool Enemy::onEvent(const Event& event) {
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &navigatorLink) navigator = nullptr;
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &dropContainerLink) dropContainer = nullptr;
  return GameObject::onEvent(event);
}

// The pose comes first because the attack point and the corona's place in tickRules are read from
// position.
void Enemy::tick(double time, double delta) {
  followNavigator(time, delta);
  tickRules(time, delta);
}

void Enemy::tickRules(double time, double delta) {
  // Counted before the optional vanish below reads requiredEnemyCount, so an enemy that still
  // counts for the wave has already added itself.
  if (GameWorld* GC = currentGameController()) {
    if (bCountsForWave) ++GC->requiredEnemyCount;
    if (bOptional) ++GC->optionalEnemyCount;
  }
  {
    // The braces end the scope early: the corona's placing and the object's own tick below run on
    // every side.
    ClientScope client;
    if (!client.bActive) {
      tickOptionalVanish();
      tickAttackTimer(time);
      tickKeyCorona();
    }
  }
  // The corona sits in a layer of its own and is no child of the enemy, so its position has to be
  // copied each tick.
  if (Corona* c = getCorona()) {
    c->position = position;
    c->updateXform();
  }
  GameObject::tick(time, delta);
}

void Enemy::followNavigator(double time, double delta) {
  if (!navigator) return;
  navigator->tick(time, delta);
  position = navigator->position;
  if (navigator->orientationMode != kOwnRotationMode) rotation.z = navigator->rotation;
  updateXform();
}

void Enemy::tickOptionalVanish() {
  const GameWorld* GC = currentGameController();
  // bDead lets the vanish be sent only once. This way out touches neither health nor points and
  // releases no drops.
  if (!bOptional || bDead || !GC || GC->requiredEnemyCount != 0 || !(GC->timeWithoutEnemies > kOptionalVanishDelay))
    return;
  vanish();
  bDead = true;
}

float Enemy::drawFireSeparation() const {
  const float r = gameRandomFloat();
  const float low = float(minFireSeparation);
  // Bounds of 2 and 4 with a draw of 0.5 give 2 + 0.5 * 2 = 3.
  return low + r * (float(maxFireSeparation) - low);
}

void Enemy::tickAttackTimer(double time) {
  // A minimum separation of 0, the default, switches the timer off whatever the other fields say.
  if (!(minFireSeparation > 0.0)) return;
  // 0 marks a timer not yet started. With both bounds at 2 and no firstFireSeparation, the first
  // attack is due 1.25 * 2 = 2.5 after this tick.
  if (nextFireTime == 0.0) {
    nextFireTime = firstFireSeparation > 0.0 ? time + firstFireSeparation
                                             : time + kFirstSeparationFactor * double(drawFireSeparation());
    return;
  }
  // At most one attack per tick, and the next time is counted from now, so a long frame is not
  // made up for with extra shots.
  if (!(time > nextFireTime)) return;
  attack(position, autoAttackType);
  ++burstShotCount;
  // With a burstCount of 3, shots one and two are each followed by burstSeparation, and the third
  // resets the count and draws a full separation. With 1 the first branch is never taken.
  if (burstShotCount < burstCount) {
    nextFireTime = time + burstSeparation;
  } else {
    burstShotCount = 0;
    nextFireTime = time + double(drawFireSeparation());
  }
}

void Enemy::tickKeyCorona() {
  GameWorld* GC = currentGameController();
  // The controller is asked last, so only for an enemy that may carry a key and has no corona yet.
  // attachCorona fills the link, which ends the asking.
  if (!bMayCarryKey || corona.get() || !GC || !GC->allowCoronaCarrier()) return;
  attachCorona();
  ++GC->waveStats.keysAvailable;
}

void Enemy::render() {
  GameObject::render();
  if (!hasDebugBit()) return;
  if (navigator) navigator->render();
  if (FontQuad* font = GameServices::get().gameFont(u"fontSmallOutline"))
    font->drawTextAt(position.x, position.y, position.z, kDebugHealthColour, 0, formatString(u"%d", health));
}

void Enemy::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // The order of these fields is the wire format: writer and reader share this one function, so a
  // field added or moved changes both.
  QelBase* group = readReference<QelBase>(packet, ownerGroup.get());
  if (!packet.isWriting() && !packet.hasError()) ownerGroup.set(group);
  packet.doBoolean(&bCountsForWave);
  packet.doBoolean(&bOptional);
  // Only a plain QelBase is accepted here, as local_construct makes it; an object of a subclass
  // fails the read.
  QelBase* container = readReference<QelBase>(packet, dropContainer, true);
  Navigator* nav = readReference<Navigator>(packet, navigator);
  packet.doVarInt(&health);
  Corona* c = readReference<Corona>(packet, corona.get());
  // The container, the navigator and the corona are taken over only once the whole read has
  // succeeded. The flags and the health are handed to the packet in place before that.
  if (packet.isWriting() || packet.hasError()) return;
  dropContainer = container;
  dropContainerLink.set(container);
  navigator = nav;
  navigatorLink.set(nav);
  corona.set(c);
}

void Enemy::netPostReplicate() {
  GameObject::netPostReplicate();
  if (GameWorld* GC = currentGameController()) getChildRefs(GC->enemyHitSphereList);
}

int32_t Enemy::damage(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, V3 hitPosition,
                      HitSphere* sphere) {
  // Stops a second kill report when several hits land on an enemy whose health is already used up.
  if (health <= 0) return 0;
  GameWorld* GC = currentGameController();
  // A negative amount would heal: it does nothing.
  float d = float(std::max(amount, 0)) * (sphere ? sphere->damageFactor : 1.0f);
  // One shared bit is enough for a mask to apply. Flags that meet both the resistance and the
  // weakness mask give 0.85 * 1.25 = 1.0625 times the damage.
  if (damageFlags & immunityMask) d = 0.0f;
  if (damageFlags & resistanceMask) d = float(double(d) * 0.85);
  if (damageFlags & weaknessMask) d = float(double(d) * 1.25);
  const int32_t difficulty = GC ? std::clamp(GC->difficulty, 0, GameWorld::MAX_DIFFICULTY) : 0;
  // Difficulty 0 leaves the damage whole and 1 halves it. An amount of 100 at difficulty 1 with
  // two players is 100 / 2 / 1.3 = 38.46, which truncates to 38.
  d = d / float(difficulty + 1);
  const int32_t players = GC ? std::max(GC->countPlayers(), 1) : 1;
  d = float(double(d) / (1.0 + 0.3 * double(players - 1)));
  if (GC && isLocalGameType() && GC->unlockables[kUnlockableBlackShip]) d = float(double(d) * kBlackShipFactor);
  // Truncation comes after all the factors, so a hit scaled below 1 ends as 0 and is reported
  // through onImmuneHit even if no immunity bit matched.
  int32_t dmg = truncateDamage(d);
  if (capped && maxDamagePerHit > 0) dmg = std::min(dmg, maxDamagePerHit);
  // Must run before the subtraction: a hit of 50 on 20 health adds 20 to the statistics, while the
  // method still returns 50.
  if (bCountsAsEnemy && GC) GC->waveStats.enemyDamageDealt += std::min(dmg, health);
  health -= dmg;
  if (dmg > 0)
    onDamaged(attacker, hitPosition, health <= 0);
  else
    onImmuneHit(attacker, hitPosition);
  // Sent after onDamaged, which has already carried killed as true.
  if (health <= 0) onKilled(attacker);
  if (dmg > 0 && GC && isClientCopy() && GC->unlockables[kUnlockableDamageIndicator] && GC->effectLayer) {
    // One factor scales both the label's size and its rise, so the two stay in proportion at any
    // camera distance.
    const float k = playfieldScale(*GC);
    FontQuad* font = GameServices::get().gameFont(u"fontSmallOutline");
    auto* label = new FloatingTextLabel(font, hitPosition, formatString(u"-%d", dmg), kDamageIndicatorColour,
                                        V3{0.0f, kDamageIndicatorRise * k, 0.0f}, kDamageIndicatorDuration);
    label->setScale(k, k, k);
    GC->effectLayer->addChild(label);
  }
  return dmg;
}

void Enemy::local_construct() {
  navigator = new Navigator();
  navigatorLink.set(navigator);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(navigator);
  navigator->setOwner(this);
  RPC_QelBase_netPostReplicate::call(navigator);
  RPC_QelBase_netPostReplicateLate::call(navigator);
  dropContainer = new QelBase();
  dropContainerLink.set(dropContainer);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(dropContainer);
  if (bCountsAsEnemy)
    if (GameWorld* GC = currentGameController()) ++GC->waveStats.enemiesSpawned;
}

void Enemy::local_onDamaged(GameObject*, V3, bool) {}
void Enemy::local_onImmuneHit(GameObject*, V3) {}
void Enemy::local_vanish() {}
void Enemy::local_attack(V3, int32_t) {}

void Enemy::local_onKilled(GameObject* killer) {
  {
    ClientScope client;
    if (!client.bActive) {
      if (auto* group = dynamic_cast<EnemyGroup*>(ownerGroup.get())) group->onMemberKilled(this);
      if (corona.get()) {
        // Has to be set before releaseDrops, which may roll the tables: a carrier's key drop gets
        // chance 1 and count 1 whatever the subclass had set.
        dropChance[DROP_KEY] = 1.0f;
        dropCount[DROP_KEY] = 1;
      }
      bDead = true;
      releaseDrops();
    }
  }
  GameWorld* GC = currentGameController();
  // A kill without a killer, or by an object with no player, pays nobody but still counts in
  // enemiesKilled below.
  if (auto* player = killer ? dynamic_cast<PlayerInfo*>(killer->playerOwner.get()) : nullptr) {
    player->addPoints(calcFinalPoints(points, GC ? std::clamp(GC->difficulty, 0, GameWorld::MAX_DIFFICULTY) : 0));
    if (bCountsAsEnemy) player->onEnemyKilled();
  }
  if (bCountsAsEnemy && GC) ++GC->waveStats.enemiesKilled;
}

void Enemy::local_setHealth(int32_t newHealth, int32_t countValue) {
  health = newHealth;
  if (!bCountsAsEnemy) return;
  // The numbers may come from a peer: the wave's total takes no negative
  // amount and stops at the top of its range.
  if (GameWorld* GC = currentGameController()) {
    // A negative countValue means that newHealth itself is counted: (500, -1) adds 500, (500, 0)
    // adds nothing. The 64-bit sum cannot overflow before it is capped.
    const int64_t sum = int64_t(GC->waveStats.enemyHealthSpawned) + std::max(0, countValue < 0 ? newHealth : countValue);
    GC->waveStats.enemyHealthSpawned = int32_t(std::min<int64_t>(sum, INT32_MAX));
  }
}

void Enemy::local_setOptional() {
  // From here the enemy no longer adds to requiredEnemyCount, which must be 0 before
  // tickOptionalVanish lets it go.
  bCountsForWave = false;
  bOptional = true;
}

void Enemy::local_addDrop(QelBase* object) {
  // The engine's checked add: a peer's object that already has a parent (or
  // none at all) is refused instead of linked twice.
  if (dropContainer) local_QelBase_addChild(dropContainer, object);
}

void Enemy::local_attachCorona() {
  auto* c = new Corona();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(c);
  {
    // The glow's width follows the enemy's pulse, which a client's copy,
    // taking this call before its tick, shows a frame behind the server's:
    // the server's width, as the start call carries it, starts every copy.
    ClientScope client;
    if (!client.bActive) c->start(Wire::float16Value(coronaSize * scale.x));
  }
  c->sendNetPostReplicate();
  c->sendNetPostReplicateLate();
  if (GameWorld* GC = currentGameController(); GC && GC->enemyLayerBack) {
    GC->enemyLayerBack->sendAddChild(c);
    GC->tickAddedInLayerTick(c, this);
  }
  // Set even when there is no layer to hold the corona: the link is what getCorona, the key drop
  // and the destructor go by.
  corona.set(c);
}

Corona* Enemy::getCorona() const { return linked<Corona>(corona); }

void Enemy::construct() { RPC_Enemy_construct::call(this); }
void Enemy::setHealth(int32_t newHealth, int32_t countValue) { RPC_Enemy_setHealth::call(this, newHealth, countValue); }
void Enemy::setOptional() { RPC_Enemy_setOptional::call(this); }
void Enemy::addDrop(QelBase* object) { RPC_Enemy_addDrop::call(this, object); }
void Enemy::attack(V3 at, int32_t attackType) { RPC_Enemy_attack::call(this, at, attackType); }
void Enemy::onImmuneHit(GameObject* attacker, V3 hitPosition) { RPC_Enemy_onImmuneHit::call(this, attacker, hitPosition); }
void Enemy::onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  RPC_Enemy_onDamaged::call(this, attacker, hitPosition, killed);
}
void Enemy::onKilled(GameObject* killer) {
  // The pose is read at the moment of sending and travels with the call, for
  // local_Enemy_onKilledAt to apply.
  RPC_Enemy_onKilled::call(this, killer, position.x, position.y, rotation.z);
}
void Enemy::vanish() { RPC_Enemy_vanish::call(this); }
void Enemy::attachCorona() { RPC_Enemy_attachCorona::call(this); }

namespace {

// The attacker of a call, when it is a game object; another object refuses the call.
bool gameObjectOfCall(QelBase* object, GameObject*& out) {
  out = dynamic_cast<GameObject*>(object);
  // No attacker at all is valid and passes on as null; only an object of another kind is refused.
  if (!object || out) return true;
  if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"an enemy hit by an object that is no game object");
  return false;
}

} // namespace

void local_Enemy_onImmuneHit(Enemy* target, QelBase* attacker, V3 hitPosition) {
  GameObject* object = nullptr;
  if (gameObjectOfCall(attacker, object)) target->local_onImmuneHit(object, hitPosition);
}

void local_Enemy_onDamaged(Enemy* target, QelBase* attacker, V3 hitPosition, bool killed) {
  GameObject* object = nullptr;
  if (gameObjectOfCall(attacker, object)) target->local_onDamaged(object, hitPosition, killed);
}

void local_Enemy_onKilled(Enemy* target, QelBase* killer) {
  GameObject* object = nullptr;
  if (gameObjectOfCall(killer, object)) target->local_onKilled(object);
}

void local_Enemy_onKilledAt(Enemy* target, QelBase* killer, float x, float y, float rotationZ) {
  // Tested before anything else, so a bad place neither moves the enemy nor runs the kill.
  if (!DecidedPlace::isFinite(x, y, rotationZ)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a kill at a place that is no number");
    return;
  }
  GameObject* object = nullptr;
  if (!gameObjectOfCall(killer, object)) return;
  // Must stay a named variable: it lives to the closing brace and so spans the kill body, where a
  // temporary would end before it.
  const DecidedPlace at(target, x, y, rotationZ);
  target->local_onKilled(object);
}
