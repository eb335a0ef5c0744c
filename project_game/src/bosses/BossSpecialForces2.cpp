/*
 * Runs a loop of grunt, grenades, move, shudder, knives and move for the special-forces boss.
 * Standing states queue their successor with a delay, while moving states last until the navigator
 * is idle, which tick notices on the deciding side. State entry runs the movements and asks
 * serverAttack for the attacks; these go out through attack and arrive in local_attack, where the
 * effects and shots are made.
 */
#include "bosses/BossSpecialForces2.h"

#include <cmath>

#include "bullets/BulletGrenade.h"
#include "bullets/BulletRamboKnife.h"
#include "enemies/ObstacleRules.h"
#include "nav/NavigationCalls.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/BossSpecialForces2RPCTable.h"
#include "rpc/BulletGrenadeRPCTable.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(BossSpecialForces2, BossSpecialForces, QEL_FACTORY(BossSpecialForces2));

namespace BossSpecialForces2File {

constexpr float kPi = 3.14159265f;

// An enemy shot made on this machine: registered, launched, post-replicated
// and added to the enemy-shot layer; on the server, made in the boss's tick
// after that layer ticked, it steps at once as the clients' copies do.
template <class T, class Launch>
void addShot(const QelBase* from, Launch&& launch) {
  auto* shot = new T();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(shot);
  // Launched before the post-replicate pair, so the shot has its start values by then.
  launch(*shot);
  shot->sendNetPostReplicate();
  shot->sendNetPostReplicateLate();
  GameWorld* controller = currentGameController();
  // Without a layer nobody would own the shot, so it is deleted here.
  if (!controller || !controller->enemyBulletLayer) {
    delete shot;
    return;
  }
  controller->enemyBulletLayer->sendAddChild(shot);
  controller->tickAddedInLayerTick(shot, from);
}

}  // namespace BossSpecialForces2File

namespace SF2 = BossSpecialForces2File;

BossSpecialForces2::BossSpecialForces2() : BossSpecialForces2(kHealth, kPoints, kKnifeSpeed) {}

// Health and points are inherited fields, so they are assigned in the body; only the knife speed
// can be initialised in the list.
BossSpecialForces2::BossSpecialForces2(int32_t health, int32_t newPoints, float newKnifeSpeed)
    : knifeSpeed(newKnifeSpeed) {
  startHealth = health;
  points = newPoints;
}

void BossSpecialForces2::tick(double time, double delta) {
  // The base ticks first, so a movement that ends in this tick is already seen as idle below.
  BossSpecialForces::tick(time, delta);
  ClientScope client;
  if (client.bActive || !navigatorIdle()) return;
  if (state == STATE_ARRIVE || state == STATE_MOVE_AFTER_KNIVES)
    gotoState(STATE_GRUNT, 0.0);
  else if (state == STATE_MOVE_AFTER_GRENADES)
    gotoState(STATE_SHUDDER, 0.0);
}

void BossSpecialForces2::netSerializeState(Packet& packet) {
  BossSpecialForces::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
}

void BossSpecialForces2::local_construct() {
  BossSpecialForces::local_construct();
  gotoState(STATE_ARRIVE, 0.0);
}

// A state is entered on clients as well, and the attack is sent on to them. Without this test each
// client would start the attack a second time.
void BossSpecialForces2::serverAttack(int32_t kind) {
  ClientScope client;
  if (!client.bActive) attack(position, kind);
}

void BossSpecialForces2::local_onStateChange() {
  const float h = playfieldHeight();
  switch (state) {
    case STATE_ARRIVE:
      startCommand<NavGotoBezier>([](NavGotoBezier& b) { b.setSpeed(100.0f, false); },
                                  [h](NavGotoBezier& b) {
                                    b.setCurve(6);
                                    // With a height of 480 the boss comes down from 720 to 120. No
                                    // next state is queued here; tick moves on when the path is
                                    // done.
                                    b.setPath(V3(0.0f, 1.5f * h, 0.0f), V3(0.0f, -100.0f, 0.0f));
                                    b.setPath(V3(0.0f, 0.25f * h, 0.0f), V3(0.0f, -100.0f, 0.0f));
                                  });
      break;
    case STATE_GRUNT:
      serverAttack(ATTACK_GRUNT);
      // Apart from the two moves, one round takes 0.7 + 0.1 + 1.0 + 1.0 = 2.8 seconds.
      gotoState(STATE_GRENADES, 0.7);
      break;
    case STATE_GRENADES:
      serverAttack(ATTACK_GRENADES);
      gotoState(STATE_MOVE_AFTER_GRENADES, 0.1);
      break;
    case STATE_MOVE_AFTER_GRENADES:
    case STATE_MOVE_AFTER_KNIVES:
      startRandomMove();
      break;
    case STATE_SHUDDER:
      serverAttack(ATTACK_SHUDDER);
      gotoState(STATE_KNIVES, 1.0);
      break;
    case STATE_KNIVES:
      serverAttack(ATTACK_KNIVES);
      gotoState(STATE_MOVE_AFTER_KNIVES, 1.0);
      break;
    default: break;
  }
}

void BossSpecialForces2::local_attack(V3 at, int32_t kind) {
  switch (kind) {
    case ATTACK_GRUNT:
      showClosingRing(at, 0xFF00C000u, 500.0f * sizeFactor, 1.4);
      ObstacleRules::playAt(u"specialForcesGrunt1", at, 0.0f, 0.0f);
      break;
    case ATTACK_GRENADES:
      for (int32_t i = 0; i < kGrenades; ++i)
        SF2::addShot<BulletGrenade>(this, [at](BulletGrenade& g) { RPC_BulletGrenade_launch::call(&g, at); });
      ObstacleRules::playAt(u"specialForcesGrunt3", at, 0.0f, 0.0f);
      break;
    case ATTACK_SHUDDER:
      // The shudder is a navigator command, but STATE_SHUDDER leaves by its own delay and not by
      // the idle test.
      startCommand<NavOscillate>([](NavOscillate& o) { o.setup(5.0f, 5.0f, 1.0f, 0.0f); }, [](NavOscillate&) {});
      ObstacleRules::playAt(u"specialForcesGrunt2", at, 0.0f, 0.0f);
      break;
    case ATTACK_KNIVES:
      throwKnives(at);
      ObstacleRules::playAt(u"knifeThrow", at, 0.0f, 0.0f);
      break;
    default: break;
  }
}

// The target is picked at random, so one side alone picks it and makes the knives.
void BossSpecialForces2::throwKnives(V3 at) {
  ClientScope client;
  if (client.bActive) return;
  // Only a player with a ship is aimed at; without one nothing is thrown.
  PlayerInfo* player = PlayerInfo::randomWithShip();
  PlayerShip* ship = player ? player->getShip() : nullptr;
  if (!ship) return;
  const float a = std::atan2(ship->position.y - at.y, ship->position.x - at.x);
  // The knives start on a line at right angles to the aim and fly parallel. For a ship straight
  // below, a is -pi/2 and p is 0, so they leave kKnifeSide to the left and right of the boss and
  // pass the aimed point on both sides.
  const float p = a + SF2::kPi / 2.0f;
  for (const float i : {-1.0f, 1.0f}) {
    const float x = at.x + kKnifeSide * i * std::cos(p), y = at.y + kKnifeSide * i * std::sin(p);
    // A local copy, so that the lambda captures the value and not the boss.
    const float speed = knifeSpeed;
    SF2::addShot<BulletRamboKnife>(this, [=](BulletRamboKnife& k) { k.launch(x, y, a, speed); });
  }
}

void BossSpecialForces2::attack(V3 at, int32_t kind) { RPC_BossSpecialForces2_attack::call(this, at, kind); }

void BossSpecialForces2::construct() { RPC_BossSpecialForces2_construct::call(this); }
