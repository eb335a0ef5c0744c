/*
 * Runs the fight as a state machine on top of the walking body. local_onStateChange starts the
 * moves and attacks of a state; tick, on the server alone, times the single droppings and picks
 * the next state when the navigator has run out of commands. The two ring states use gotoState's
 * delay instead. Attacks leave the server through attack, and local_attack then builds the
 * droppings on each machine.
 */
#include "bosses/BossSpecialNeeds2.h"

#include "bullets/BulletDroppings.h"
#include "enemies/ObstacleRules.h"
#include "nav/NavigationCalls.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/BossSpecialNeeds2RPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossSpecialNeeds2, BossSpecialNeeds, QEL_FACTORY(BossSpecialNeeds2));

namespace BossSpecialNeeds2File {

constexpr float kTwoPi = 6.28318531f;

}  // namespace BossSpecialNeeds2File

namespace SN2 = BossSpecialNeeds2File;

BossSpecialNeeds2::BossSpecialNeeds2() : BossSpecialNeeds2(kHealth, kPoints) {}

BossSpecialNeeds2::BossSpecialNeeds2(int32_t health, int32_t newPoints) {
  startHealth = health;
  points = newPoints;
}

void BossSpecialNeeds2::tick(double time, double delta) {
  BossSpecialNeeds::tick(time, delta);
  ClientScope client;
  // Clients stop after the body's tick: the drop timer and the choice of the next state belong to
  // the server.
  if (client.bActive) return;
  if ((state == STATE_PASSES || state == STATE_WANDER) && time > nextDropTime) {
    const GameWorld* controller = currentGameController();
    if (controller) {
      // The passes begin and end beyond the side edges, so this test keeps those stretches free of
      // droppings. The left and top edges count as inside, the right and bottom ones do not: with
      // right at 400, x = 399 drops and x = 400 does not.
      const GameWorld::Rect r = controller->getPlayfieldRect();
      if (r.left <= position.x && position.x < r.right && r.bottom < position.y && position.y <= r.top)
        attack(position, ATTACK_DROPPING);
    }
    // Set even when the boss was outside, and counted from now, so missed drops are not made up:
    // one due at 10.00 but ticked at 10.02 puts the next after 10.27.
    nextDropTime = time + kDropSeparation;
  }
  // A state with several commands ends only when all have run out, so the passes last through
  // their final pause. Wandering starts no move on entry; its first one comes from here as well.
  if (!navigatorIdle()) return;
  if (state == STATE_PASSES)
    gotoState(STATE_RETURN, 0.0);
  else if (state == STATE_RETURN)
    gotoState(STATE_RING_FLASH, 0.0);
  else if (state == STATE_WANDER)
    startRandomMove();
}

void BossSpecialNeeds2::netSerializeState(Packet& packet) {
  BossSpecialNeeds::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // Goes through a local float, and is stored back only when reading, so that the writer keeps its
  // full double precision.
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
  packet.doVarInt(&reserved);
}

void BossSpecialNeeds2::local_construct() {
  BossSpecialNeeds::local_construct();
  // With a height of 600 the body waits at y 600, while the first pass begins at y 300.
  if (navigator) navigator->local_setPosition(V3(0.0f, playfieldHeight(), 0.0f), 0.0f, nullptr);
  ObstacleRules::playAt(u"specialNeedsCry", V3{}, 0.0f, 0.0f);
  if (drawsHere())
    if (GameWorld* controller = currentGameController()) controller->local_shakeScreen(0.025f, 4.0f);
  gotoState(STATE_PASSES, kWait);
}

void BossSpecialNeeds2::serverAttack(int32_t kind) {
  ClientScope client;
  // State changes run on every machine; without this check each client would send the attack too.
  if (!client.bActive) attack(position, kind);
}

void BossSpecialNeeds2::startPass(float fromX, float toX, float tangentX) {
  // A pass sinks by five eighths of the height: with h = 800 it runs from y 400 to y -100.
  const float h = playfieldHeight();
  startCommand<NavGotoBezier>([](NavGotoBezier& b) { b.setSpeed(200.0f, false); },
                              [=](NavGotoBezier& b) {
                                b.setPath(V3(fromX, h / 2.0f, 0.0f), V3(tangentX, 0.0f, 0.0f));
                                b.setPath(V3(toX, -h / 8.0f, 0.0f), V3(tangentX, 0.0f, 0.0f));
                              });
}

void BossSpecialNeeds2::startPause() {
  startCommand<NavDelay>([](NavDelay& d) { d.setup(1.0); }, [](NavDelay&) {});
}

void BossSpecialNeeds2::local_onStateChange() {
  const float w = playfieldWidth(), h = playfieldHeight();
  // Half the width plus a margin that grows with the boss: a width of 800 and a sizeFactor of 1
  // give 570.
  const float side = w / 2.0f + kBeyondEdge * sizeFactor;
  switch (state) {
    case STATE_PASSES:
      startPass(-side, side, 400.0f);
      startPause();
      // The way back swaps the ends and also flips the tangent, so that the curve still leaves and
      // arrives in the direction of travel.
      startPass(side, -side, -400.0f);
      startPause();
      break;
    case STATE_RETURN:
      startCommand<NavGotoBezier>([](NavGotoBezier& b) { b.setSpeed(200.0f, false); },
                                  [=, this](NavGotoBezier& b) {
                                    b.setCurve(6);
                                    b.setPath(V3(0.0f, h / 2.0f + kBeyondEdge * sizeFactor, 0.0f),
                                              V3(400.0f, -400.0f, 0.0f));
                                    b.setPath(V3(0.0f, h / 8.0f, 0.0f), V3(0.0f, 400.0f, 0.0f));
                                  });
      break;
    case STATE_RING_FLASH:
      serverAttack(ATTACK_RING_FLASH);
      // The same 1.0 is given to showClosingRing in local_attack; change both together to keep the
      // droppings in step with the ring.
      gotoState(STATE_RING_OF_DROPPINGS, 1.0);
      break;
    case STATE_RING_OF_DROPPINGS:
      serverAttack(ATTACK_DROPPING_RING);
      gotoState(STATE_WANDER, 3.0);
      break;
    default: break;
  }
}

void BossSpecialNeeds2::addDropping(V3 at, float angle, float speed) {
  QelBase* dropping = BulletDroppings::createLaunched(at, angle, speed, 2.0f);
  dropping->sendNetPostReplicate();
  dropping->sendNetPostReplicateLate();
  GameWorld* controller = currentGameController();
  // The layer takes over the dropping; without a layer nobody would own it, so it is deleted here.
  if (controller && controller->enemyBulletLayer)
    controller->enemyBulletLayer->sendAddChild(dropping);
  else
    delete dropping;
}

void BossSpecialNeeds2::local_attack(V3 at, int32_t kind) {
  switch (kind) {
    case ATTACK_DROPPING:
      // The angle is not part of the call: each machine draws it from its own netRandom, so the
      // draws have to match in number and order for the directions to agree. Without a role it is
      // 0.
      addDropping(at, THEROLE ? THEROLE->netRandom.getF(SN2::kTwoPi) : 0.0f, 150.0f);
      ObstacleRules::playAt(u"droppingsSound", at, 0.0f, 0.25f);
      break;
    case ATTACK_RING_FLASH:
      showClosingRing(at, 0xFFFF8080u, 500.0f * sizeFactor, 1.0);
      break;
    case ATTACK_DROPPING_RING:
      // Sixteen equal steps of 22.5 degrees: i = 4 flies at a quarter turn, and i = 15 stops one
      // step short of the first.
      for (int32_t i = 0; i < kRingDroppings; ++i)
        addDropping(at, SN2::kTwoPi * float(i) / float(kRingDroppings), 100.0f);
      ObstacleRules::playAt(u"droppingsSound", at, 0.5f, 0.5f);
      break;
    default: break;
  }
}

void BossSpecialNeeds2::attack(V3 at, int32_t kind) { RPC_BossSpecialNeeds2_attack::call(this, at, kind); }

void BossSpecialNeeds2::construct() { RPC_BossSpecialNeeds2_construct::call(this); }
