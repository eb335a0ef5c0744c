/*
 * Runs an egg that drifts, spins and cracks, and that can carry another enemy until it breaks.
 * Each tick takes the navigator's position, turns the shell by its spin and remembers the frame
 * and step, which the damage handler reads to keep both sides at the same angle. A hit changes the
 * spin; the kill hands the contents and a coin to the world. The contents link carries ownership:
 * whatever is still linked when the shell is destroyed is released with it.
 */
#include "enemies/EggShell.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "nav/NavigationCalls.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/EggShellRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/ShedCoin.h"

QEL_REGISTER_CLASS(EggShell, EnemyDamageStage, QEL_FACTORY(EggShell));

namespace EggShellFile {

constexpr float kFullTurn = 6.28319f;
constexpr float kPi = EffectRules::kPi;
constexpr int32_t kHealthPerPlanet = 200;
constexpr int32_t kBaseHealth = 500;
constexpr int32_t kPointsPlanetOffset = 30;
constexpr int32_t kPointsFactor = 100;
constexpr float kPowerUpChance = 0.02f;
// Debris type 5: egg shell pieces.
constexpr int kShellDebris = 5;

// Without a game world the planet counts as 0, which gives 500 health and 3000 points.
int32_t currentPlanet() {
  const GameWorld* GC = currentGameController();
  return GC ? GC->planet : 0;
}

// A draw advances the session's generator, so it has to happen on every side alike; without a role
// the result is 0.
float sessionRandomF(float max) { return THEROLE ? THEROLE->netRandom.getF(max) : 0.0f; }

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace EggShellFile

namespace ES = EggShellFile;

EggShell::EggShell() {
  shellSkins = ObstacleRules::requireSheet(u"eggShell");
  // One stage per frame, so that damageStage can serve directly as the frame index.
  classprop_numDamageStages = int32_t(shellSkins->skins.size());
  pointsPerStage = 0;
  maxHealth = 0;
  damageStage = 0;
  weaknessMask = kWeakDamageTypes;
  resistanceMask = 0;
  dropChance[DROP_POWERUP] = ES::kPowerUpChance;
  dropCount[DROP_POWERUP] = 1;
  setSkin(nullptr);
}

EggShell::~EggShell() {
  // The pointer is fetched before the link is cleared, since the link no longer yields it
  // afterwards.
  QelBase* held = contents.get();
  contents.set(nullptr);
  if (held) held->release();
}

// The unchecked cast relies on mayHold, which local_setContents and the packet reader both consult
// before they fill the link.
Enemy* EggShell::getContents() const { return static_cast<Enemy*>(contents.get()); }

bool EggShell::mayHold(const QelBase* object) const {
  if (!object) return true;
  if (!dynamic_cast<const Enemy*>(object)) return false;
  // A shell inside a shell is fine, but never one that holds this one, or
  // this one itself: each would take the other along when it goes.
  for (const QelBase* o = object; o;) {
    // Follows the chain of contents inwards. If shell A holds B and B is asked to hold A, the walk
    // goes from A to B, meets this shell and refuses. Refusing every such loop is also what lets
    // the walk end.
    if (o == this) return false;
    const auto* shell = dynamic_cast<const EggShell*>(o);
    o = shell ? shell->contents.get() : nullptr;
  }
  return true;
}

float EggShell::crackPitch(int32_t stage, int32_t stages) {
  // With 5 stages, stage 1 gives s = 0 and a pitch of 0.15, stage 4 gives s = 1 and -0.25. Fewer
  // than 3 stages would make the divisor zero or negative.
  const float s = stages < 3 ? 0.0f : std::clamp(float(stage - 1) / float(stages - 2), 0.0f, 1.0f);
  return 0.15f - 0.4f * s;
}

float EggShell::kickSpin(float oldSpin, V3 n, float a) {
  // For a shot along heading 0, a hit at n = (0, 1) changes the spin by -1, while one at n = (1,
  // 0), in line with the shot, changes nothing. A zero n keeps the old spin.
  return std::clamp(oldSpin + (n.x * std::sin(a) - n.y * std::cos(a)), -kMaxSpin, kMaxSpin);
}

void EggShell::showStageFrame(Enemy& enemy, Texture* family, const UString& familyName, int32_t stage) {
  Skin* frame = ObstacleRules::requireSkin(family, familyName, stage);
  // The stage is shown again after hits that do not change it, so an unchanged frame skips the
  // transform rebuild.
  if (frame == enemy.pSkin) return;
  enemy.setSkin(frame);
  enemy.updateXform();
}

void EggShell::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    // Only the position is taken over; the rotation belongs to the shell's own spin.
    position = navigator->position;
  }
  turnStep(delta);
  lastStepFrame = qelCore ? qelCore->frameNumber : -1;
  lastStepDelta = delta;
  tickRules(time, delta);
}

void EggShell::turnStep(double delta) {
  rotation.z += spin * float(delta);
  updateXform();
}

void EggShell::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  QelBase* held = contents.get();
  packet.doPointer2(&held);
  if (!packet.isWriting() && !packet.hasError()) {
    // Refused contents end the read before the link is touched, so it keeps its former value.
    if (!mayHold(held)) {
      packet.failRead(u"an egg shell's contents of no enemy class, or the shell itself");
      return;
    }
    contents.set(held);
  }
  packet.doFloat16(&spin);
  packet.doVarInt(&coinType);
}

void EggShell::netPostReplicate() {
  EnemyDamageStage::netPostReplicate();
  // The points are derived from the planet and not read from the packet: planet 2 gives (2 + 30) x
  // 100 = 3200.
  points = (ES::currentPlanet() + ES::kPointsPlanetOffset) * ES::kPointsFactor;
}

void EggShell::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  {
    ClientScope client;
    if (!client.bActive) {
      const V3 d = hitPosition - position;
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // A hit exactly at the centre has no direction; the zero vector avoids a division by zero
      // and adds no spin.
      const V3 n = length == 0.0f ? V3{} : d * (1.0f / length);
      const float newSpin = kickSpin(spin, n, attacker ? attacker->heading : 0.0f);
      setRotation(rotation.z, newSpin);
      // The call runs on the clients only: the server takes the values they
      // read, so that every copy turns on from the same numbers.
      local_setRotation(Wire::float16Value(rotation.z), Wire::float16Value(newSpin));
      // A client takes the call before its tick of the frame and turns on
      // from it in that tick: a shell that this side has already turned in
      // the frame whose layers tick now (a crash, a later layer's shot) makes
      // that turn too.
      const GameWorld* GC = currentGameController();
      if (GC && GC->bTickingLayers && qelCore && lastStepFrame == qelCore->frameNumber) turnStep(lastStepDelta);
    }
  }
  if (!killed) ObstacleRules::playGroupAt(u"yolkCracks", hitPosition, 0.0f, 0.1f);
}

void EggShell::local_onKilled(GameObject* killer) {
  EnemyDamageStage::local_onKilled(killer);
  {
    ClientScope client;
    if (!client.bActive) {
      // This must happen while the shell still exists, as its destructor would release an enemy
      // that is still linked.
      releaseContents();
      dropCoin();
    }
  }
  // The hand-over above asks for the client scope and this line for the server scope, so a side
  // where neither is active does both parts.
  if (ES::onServer() || EffectHooks::detail() < 1) return;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, ES::kShellDebris, 5, position, ES::kPi / 2.0f, ES::kPi,
                                                50.0f, 150.0f, 0.5f, 1.0f, true, 2.0, 0.0));
  ObstacleRules::playAt(u"eggShellBreak", position, -0.2f, 0.2f);
}

void EggShell::releaseContents() {
  Enemy* held = getContents();
  if (!held) return;
  if (GameWorld* GC = currentGameController()) GC->addObject(held);
  // The start point gives the freed enemy's navigator the shell's place and heading, as if a
  // command had just ended there. It is registered before anything about it is sent, and released
  // here if there is no navigator to take it.
  auto* start = new NavPoint();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(start);
  start->setup(position, heading);
  start->sendNetPostReplicate();
  start->sendNetPostReplicateLate();
  if (held->navigator)
    held->navigator->commandFinished(start);
  else
    start->release();
  // Comes last and only drops the link, without releasing the enemy. From then on the shell's
  // destructor leaves it alone.
  setContents(nullptr);
}

void EggShell::dropCoin() {
  // A coinType of 0 means that the shell carries no coin.
  if (coinType == 0) return;
  auto* coin = createByClass<ShedCoin>(GameClass::CollectibleFloatingCoin);
  if (!coin) return;
  GameWorld* GC = currentGameController();
  auto* object = dynamic_cast<QelBase*>(coin);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  // Half a turn is added so that the coin flies against the background direction: for direction 0
  // its velocity is (-50, 0).
  const float b = (GC ? GC->backgroundDirection.value : 0.0f) + ES::kPi;
  coin->spawn(coinType, position, V3(std::cos(b), std::sin(b), 0.0f) * kCoinSpeed);
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  if (GC && GC->dropLayer) GC->dropLayer->sendAddChild(object);
}

void EggShell::updateDamageStageSkin() { showStageFrame(*this, shellSkins, u"eggShell", damageStage); }

void EggShell::onDamageStageChanged() {
  const float p = crackPitch(damageStage, classprop_numDamageStages);
  ObstacleRules::playAt(u"eggShellCrack", position, p, p);
}

void EggShell::local_construct(float newScale, int32_t newCoinType) {
  Enemy::local_construct();
  // On planet 3 this makes 200 x 3 + 500 = 1100. It precedes local_setHealth, which needs the full
  // value.
  maxHealth = ES::kHealthPerPlanet * ES::currentPlanet() + ES::kBaseHealth;
  local_setHealth(maxHealth, -1);
  setScaleXY(newScale);
  coinType = newCoinType;
  rotation.z = ES::sessionRandomF(ES::kFullTurn);
  updateXform();
  ObstacleRules::addHitSphere(*this, V3{}, kSphereRadius);
}

// The cast gives null for an object of another class, but mayHold turns that case away, so the
// link is emptied only when null was passed.
void EggShell::local_setContents(QelBase* object) {
  auto* enemy = dynamic_cast<Enemy*>(object);
  if (!mayHold(object)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"an egg shell filled with no enemy");
    return;
  }
  contents.set(enemy);
  if (enemy) enemy->makeHarmless(true);
}

void EggShell::local_setRotation(float angle, float newSpin) {
  rotation.z = angle;
  updateXform();
  // The spin is stored along with the angle because later ticks go on turning from this pair.
  spin = newSpin;
}

void EggShell::construct(float newScale, int32_t newCoinType) {
  RPC_EggShell_construct::call(this, newScale, newCoinType);
}
void EggShell::setContents(Enemy* object) { RPC_EggShell_setContents::call(this, object); }
void EggShell::setRotation(float angle, float newSpin) { RPC_EggShell_setRotation::call(this, angle, newSpin); }
