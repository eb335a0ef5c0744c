/*
 * Runs the coop boss's fight as a timed cycle over a small table, in which each state names an
 * attack, its repeats and the state that follows. A change of state first schedules the next one
 * on every side; then the server alone sends the attack, which local_attack carries out. Enemies
 * and paths there draw from the synchronised generator, so the sides agree only while they make
 * the same draws in the same order. The cycle runs creatures, corn, zappers, force field and back
 * to creatures, 27 seconds in all.
 */
#include "bosses/BossCoop2.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "bullets/BulletForceField.h"
#include "enemies/CornEnemy3.h"
#include "enemies/MorblingEnemy1.h"
#include "enemies/MorbletZapper1.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "nav/NavigationCalls.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "rpc/BossCoop2RPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossCoop2, BossCoop, QEL_FACTORY(BossCoop2));

namespace BossCoop2File {

constexpr float kPi = std::numbers::pi_v<float>;

// By state: attack, runs, delay between them, the state after and its delay.
constexpr BossCoop2::Step kSteps[5] = {
    {-1, 0, 0.0, BossCoop2::STATE_IDLE, 0.0},
    {BossCoop2::ATTACK_CREATURES, 6, 0.25, BossCoop2::STATE_CORN, 5.0},
    {BossCoop2::ATTACK_ZAPPERS, 8, 0.25, BossCoop2::STATE_FORCE_FIELD, 5.0},
    {BossCoop2::ATTACK_CORN, 4, 1.0, BossCoop2::STATE_ZAPPERS, 5.0},
    {BossCoop2::ATTACK_FORCE_FIELD, 1, 0.0, BossCoop2::STATE_CREATURES, 6.0},
};

V3 along(float angle, float length) { return V3(length * std::cos(angle), length * std::sin(angle), 0.0f); }

// An enemy of the attacks: no kill, registered, constructed, the pair, a
// child of the boss.
template <class T, class Construct>
T* spawnEnemy(BossCoop2& boss, Construct&& construct) {
  // The flag is cleared inside the callback, ahead of the construct step and of sendAddChild, so
  // the enemy is already marked when it joins the boss.
  T* enemy = BossSpawn::make<T>([&](T& e) {
    e.bCountsAsEnemy = false;
    construct(e);
  });
  boss.sendAddChild(enemy);
  return enemy;
}

// Started after a path, so that the enemy is removed once it has flown it. Corn gets no such
// command and stays at its goal.
void startKill(Navigator* navigator) { BossSpawn::startOn<NavKill>(navigator, [](NavKill&) {}); }

}  // namespace BossCoop2File

namespace C2 = BossCoop2File;

// A state outside 0 to 4 falls back to the idle row. Its attack of -1 is dropped by local_attack
// and its next state is idle, so a stray value rests the cycle instead of reading past the table.
const BossCoop2::Step& BossCoop2::stepOf(int32_t s) { return C2::kSteps[s >= 0 && s < 5 ? s : 0]; }

BossCoop2::BossCoop2() = default;

void BossCoop2::netSerializeState(Packet& packet) {
  // The same code reads and writes, so the order of these fields is the packet's format.
  Enemy::netSerializeState(packet);
  packet.doVarInt(&maxHealth);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  // The time travels as a 16-bit float. Only a reader takes the rounded value; the writer keeps
  // its exact one.
  if (!packet.isWriting()) timeInState = age;
  packet.doVarInt(&repeatCount);
}

void BossCoop2::local_onStateChange() {
  if (state == STATE_IDLE) return;
  const Step& step = stepOf(state);
  // Kept in a local because the first gotoState below may already change state.
  const int32_t current = state;
  if (step.repeats > 1) {
    ++repeatCount;
    // For creatures, entries one to five return after 0.25 s; the sixth brings the count to 6,
    // clears it for the next state and moves on to corn after 5 s. That gives six bursts of four
    // within 1.25 s.
    if (repeatCount < step.repeats) {
      // The repeat passes through idle, so that coming back is a change of state again. The call
      // for idle returns at the top and leaves the count alone.
      gotoState(STATE_IDLE, 0.0);
      gotoState(current, step.repeatDelay);
    } else {
      repeatCount = 0;
      gotoState(step.next, step.nextDelay);
    }
  } else {
    gotoState(step.next, step.nextDelay);
  }
  // A client takes the change from the server's state copy before its own
  // boss has moved that frame, so the server alone decides the attack and
  // sends it with its own copy's position.
  if (!BossSpawn::decidesHere()) return;
  ClientScope toClients;
  attack(position, step.attack);
}

void BossCoop2::local_construct() {
  BossCoop::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  gotoState(STATE_CREATURES, kOpeningDelay);
}

void BossCoop2::local_attack(V3 at, int32_t kind) {
  if (kind < 0 || kind >= ATTACK_KINDS) return;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    QEL_LOG(u"Warning: a coop boss attack at a position that is not finite is dropped.");
    return;
  }
  GameWorld* controller = currentGameController();
  const GameWorld::Rect field = controller ? controller->getPlayfieldRect() : GameWorld::Rect{};
  const float zoom = controller ? controller->cameraDistance : 1.0f;
  const float width = field.right - field.left;
  const V3 mouth = at + spawnOffset;
  using BossSpawn::netF;
  using BossSpawn::netI;
  // The flash, the wobble and the sound of a burst, where it is drawn.
  const auto burst = [&](UColor colour) {
    if (!BossSpawn::drawsHere()) return;
    if (controller && controller->effectLayer)
      controller->effectLayer->addChild(
          new FlashEffect(EffectRules::findSkin(u"flareBig:0"), mouth, colour, 2.0f * zoom, 4.0));
    // Borrows the wobble of a hit, which BossCoop::tick plays out.
    squash = 1.0f;
    QelBase* found =
        qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, u"spawnerSpawn") : nullptr;
    if (auto* sound = dynamic_cast<Sound*>(found)) playSoundAt(sound, at, 0.0f, 0.0f);
  };
  switch (kind) {
    case ATTACK_CREATURES:
      for (int i = 0; i < 4; ++i) {
        const float r = netF(1.0f);
        // r ties the start to the goal. At r = 0 a creature leaves at -22.5 degrees, to the right,
        // for the left edge; at 0.5 it goes straight up for the middle; at 1 it leaves at 202.5
        // degrees for the right edge. The outer paths thus swing across the screen.
        const float heading = 5.0f * C2::kPi / 4.0f * r - C2::kPi / 8.0f;
        const V3 target(field.left + r * width, 1.15f * field.top, 0.0f);
        auto* m = C2::spawnEnemy<MorblingEnemy1>(*this, [](MorblingEnemy1& e) { e.construct(); });
        auto* path = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) {
          p.setSpeed(150.0f, false);
          p.setCurve(2);
        });
        path->setPath(mouth, C2::along(heading, 400.0f));
        path->setPath(target, V3(0.0f, 100.0f, 0.0f));
        if (m->navigator) m->navigator->startCommand(path);
        C2::startKill(m->navigator);
      }
      burst(0xffcda450u);
      break;
    case ATTACK_ZAPPERS: {
      // The field's top lies above its bottom, so this widens it by 50 on every side and the paths
      // end outside it.
      const GameWorld::Rect border{field.left - 50.0f, field.top + 50.0f, field.right + 50.0f, field.bottom - 50.0f};
      for (int i = 0; i < 4; ++i) {
        const float side = 2.0f * float(netI(2)) - 1.0f;
        // Between 45 and 112.5 degrees away from straight up, to the chosen side, so that a zapper
        // swings out before it climbs. With side = -1 a draw of 0 gives 45 degrees and a draw near
        // 1 about -22.5.
        const float leave = C2::kPi / 2.0f + side * (C2::kPi / 4.0f + 3.0f * C2::kPi / 8.0f * netF(1.0f));
        const float arrive = C2::kPi / 4.0f + netF(C2::kPi / 2.0f);
        const V3 end = border.edgePointAtAngle(arrive);
        auto* z = C2::spawnEnemy<MorbletZapper1>(*this, [](MorbletZapper1& e) { e.construct(); });
        z->setSkinStyle(2, int32_t(netI(48)));
        z->setFace(3);
        z->setLookMode(2);
        auto* path = BossSpawn::make<NavGotoBezierOscillate>([](NavGotoBezierOscillate& p) {
          p.setup(150.0f, false, 20.0f, double(C2::kPi), netF(2.0f * C2::kPi), 0.25f);
        });
        path->setPath(mouth, C2::along(leave, 400.0f));
        path->setPath(end, C2::along(arrive, 400.0f));
        if (z->navigator) z->navigator->startCommand(path);
        C2::startKill(z->navigator);
      }
      burst(EffectRules::randomColour());
      break;
    }
    case ATTACK_CORN:
      for (int i = 0; i < 2; ++i) {
        const float side = 2.0f * float(netI(2)) - 1.0f;
        // Separate declarators fix the order of the three draws. Written as arguments of one call,
        // their order would be left to the compiler and could differ between builds.
        const float u1 = netF(1.0f), u2 = netF(1.0f), u3 = netF(1.0f);
        const float quarter = float(kLogicalScreenHeight) / 4.0f * zoom;
        const V3 entry(side * 1.2f * field.right, field.bottom, 0.0f);
        // The height runs from a quarter of the zoomed screen height below the middle, at u2 = 0,
        // to the top edge, at u2 = 1.
        const V3 goal(field.left + u1 * width, -quarter + u2 * (field.top + quarter), 0.0f);
        auto* corn = C2::spawnEnemy<CornEnemy3>(*this, [&](CornEnemy3& e) {
          e.points = 1;
          // One draw drives both values: u3 = 0 gives 0.65 and 30, u3 = 1 gives 1.0 and 60.
          e.construct(0.65f + 0.35f * u3, goal, 30.0f + 30.0f * u3);
        });
        auto* path = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) { p.setSpeed(0.25f, true); });
        path->setPath(entry, V3(-100.0f * side, 200.0f, 0.0f));
        path->setPath(goal, V3(0.0f, field.bottom, 0.0f));
        if (corn->navigator) corn->navigator->startCommand(path);
      }
      break;
    case ATTACK_FORCE_FIELD: {
      // Starts 100 above the given position instead of at the mouth, and joins the shot layer, not
      // the boss's children.
      auto* field3 = BossSpawn::make<BulletForceField3>(
          [&](BulletForceField3& f) { f.launch(this, at + V3(0.0f, 100.0f, 0.0f), 300.0f, 0.2, 0.35); });
      if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(field3);
      // Launched in the boss's tick, after the shot layer's tick of the
      // frame, while a client launches it before its own: the server's copy
      // makes that frame's step at once.
      if (controller) controller->tickLaunchedNow(field3, lastTickTime);
      break;
    }
    default: break;
  }
}

void BossCoop2::attack(V3 at, int32_t kind) { RPC_BossCoop2_attack::call(this, at, kind); }

void BossCoop2::construct() { RPC_BossCoop2_construct::call(this); }
