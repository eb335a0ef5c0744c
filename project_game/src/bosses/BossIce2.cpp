/*
 * Gives the ice boss its attacks, alternating between a move along a curve and one attack state.
 * The fight opens with the star; after that tick picks an attack whenever a move has ended, and
 * each attack state schedules the next move. The state callback makes the attack through attack,
 * which sends the call that runs local_attack. That method builds the bolts, rocks or morblings
 * with random draws, and adds them to the boss directly or through a generator.
 */
#include "bosses/BossIce2.h"

#include <cmath>
#include <numbers>

#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/IceRock1.h"
#include "enemies/MorblingFrozen.h"
#include "enemies/Thunder.h"
#include "nav/NavigationCalls.h"
#include "object/Packet.h"
#include "rpc/BossIce2RPCTable.h"
#include "ship/Satellite.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossIce2, BossIce, QEL_FACTORY(BossIce2));

namespace BossIce2File {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns an angle and a length into a vector; used for the handles of the star's bolt paths.
V3 along(float angle, float length) { return V3(length * std::cos(angle), length * std::sin(angle), 0.0f); }

GameWorld::Rect playfield() {
  const GameWorld* controller = currentGameController();
  return controller ? controller->getPlayfieldRect() : GameWorld::Rect{};
}

// A bolt of the attacks: no kill, constructed, then sent along its path.
Thunder* bolt(V3 start, V3 startHandle, V3 end, V3 endHandle) {
  // None of the hazards here count as enemies. The bolt is constructed first and given its path
  // afterwards.
  auto* thunder = BossSpawn::make<Thunder>([](Thunder& t) {
    t.bCountsAsEnemy = false;
    t.construct();
  });
  thunder->activateAlongPath(start, startHandle, end, endHandle);
  return thunder;
}

// A generator that releases one member at a time, the first at once.
EnemyGenerator* generator(QelBase* parent, double separation) {
  // The generator becomes a child of the given parent, here the boss, and hands out its members
  // over time.
  auto* g = BossSpawn::make<EnemyGenerator>([&](EnemyGenerator& e) { e.construct({0.0, separation, separation, 1, false}); });
  parent->sendAddChild(g);
  return g;
}

}  // namespace BossIce2File

namespace B2 = BossIce2File;

BossIce2::BossIce2() : homePosition(0.0f, 0.05f * float(kLogicalScreenHeight), 0.0f) {}

BossIce2::~BossIce2() = default;

void BossIce2::tick(double time, double delta) {
  // The move that ended in the last frame starts the next attack before the
  // body's tick, so that the server's new hazards take this frame's step
  // among the boss's children as a client's do.
  if (state == STATE_MOVE && navigator && !navigator->currentCommand && !navigator->pFirstChild &&
      BossSpawn::decidesHere()) {
    // The rotation after each move: curtain, rocks, frozen flight.
    constexpr int32_t next[3] = {STATE_CURTAIN, STATE_ROCK_VOLLEY, STATE_FROZEN_FLIGHT};
    // An index outside 0 to 2 falls back to the first attack, so the table is never read out of
    // range.
    const int32_t cycle = attackCycle >= 0 && attackCycle < 3 ? attackCycle : 0;
    // Advances before the state change: 0, 1, 2 and then 0 again. The star is not in the table, so
    // it is not part of the rotation.
    attackCycle = (cycle + 1) % 3;
    gotoState(next[cycle], 0.0);
  }
  BossIce::tick(time, delta);
}

void BossIce2::netSerializeState(Packet& packet) {
  BossIce::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // The time travels as a 16-bit float and is copied back only when reading, so the writer keeps
  // its full precision.
  float age = float(timeInState);
  packet.doFloat16(&age);
  if (!packet.isWriting()) timeInState = age;
}

void BossIce2::local_onStateChange() {
  // The change runs inside the state's call on every machine, where the
  // attack's call runs on this machine alone: each side makes it itself,
  // alike, after the next state is scheduled.
  const auto attackState = [&](int32_t kind, double next) {
    // The return to moving is scheduled along with the attack, so an attack state lasts a fixed
    // time whether or not its hazards are still about.
    gotoState(STATE_MOVE, next);
    attack(position, kind);
  };
  switch (state) {
    case STATE_MOVE: {
      // The move has no duration of its own here. tick sees that it is over when the navigator has
      // neither a current command nor a child.
      auto* move = BossSpawn::make<NavGotoCurve>(
          [](NavGotoCurve& c) { c.setup(50.0f, false, -0.5f, 0.2f, 0.0f, 0.0f, 200.0f); });
      move->setCurve(6);
      if (navigator) navigator->startCommand(move);
      break;
    }
    case STATE_STAR: attackState(ATTACK_STAR, kStarSeconds); break;
    case STATE_FROZEN_FLIGHT: attackState(ATTACK_FROZEN_FLIGHT, kAttackSeconds); break;
    case STATE_ROCK_VOLLEY: attackState(ATTACK_ROCKS, kAttackSeconds); break;
    case STATE_CURTAIN: attackState(ATTACK_CURTAIN, kAttackSeconds); break;
    default: break;
  }
}

void BossIce2::local_construct() {
  BossIce::local_construct();
  if (navigator) navigator->local_setPosition(homePosition, B2::kPi / 2.0f, nullptr);
  // The boss stands at its home position until the opening delay has passed, then starts with the
  // star.
  gotoState(STATE_STAR, kOpeningDelay);
  const float left = B2::playfield().left;
  // The type is drawn at random, and a null result ends the setup without a satellite. This comes
  // last, so the boss itself is complete by then.
  Satellite* satellite = Satellite::createByType(int32_t(BossSpawn::netI(4)));
  if (!satellite) return;
  if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
  satellite->spawn(V3(left, 0.0f, 0.0f));
  satellite->sendNetPostReplicate();
  satellite->sendNetPostReplicateLate();
  if (GameWorld* controller = currentGameController(); controller && controller->satelliteLayer)
    controller->satelliteLayer->sendAddChild(satellite);
}

void BossIce2::local_attack(V3 at, int32_t kind) {
  // The kind and position arrive as call arguments, so a kind out of range is dropped silently and
  // a position that is not finite is dropped with a warning.
  if (kind < 0 || kind >= ATTACK_KINDS) return;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    QEL_LOG(u"Warning: an ice boss attack at a position that is not finite is dropped.");
    return;
  }
  const GameWorld::Rect field = B2::playfield();
  const float w = field.right, h = field.top;
  using BossSpawn::netF;
  switch (kind) {
    case ATTACK_STAR: {
      // The border lies 50 outside the playfield on each side, so the star's bolts begin out of
      // view.
      const GameWorld::Rect border{-w - 50.0f, h + 50.0f, w + 50.0f, -h - 50.0f};
      const V3 origin(0.0f, h / 4.0f, 0.0f);
      for (int32_t i = 0; i < kStarBolts; ++i) {
        // The bolts fan over 225 degrees: i = 0 gives -22.5 degrees, i = 7 gives 202.5. The gap is
        // left at the bottom.
        const float a = float(i) / 7.0f * 5.0f * B2::kPi / 4.0f - B2::kPi / 8.0f;
        const V3 e = border.edgePointFrom(origin, a);
        // The start handle points back towards the origin, turned at random by up to 45 degrees
        // either way, so the paths curve differently although all end at the home position.
        const float b = a + B2::kPi + netF(B2::kPi / 2.0f) - B2::kPi / 4.0f;
        sendAddChild(B2::bolt(e, B2::along(b, 200.0f), homePosition, B2::along(a + B2::kPi, 100.0f)));
      }
      break;
    }
    case ATTACK_CURTAIN: {
      EnemyGenerator* g = B2::generator(this, 0.25);
      for (int32_t i = 0; i < kCurtainBolts; ++i) {
        // The columns run from -0.8 w at i = 0 to 0.8 w at i = 5, in steps of 0.32 w. Top and
        // bottom are then shifted separately by up to 0.2 w, so the bolts lean.
        const float x = -0.8f * w + 1.6f * w * float(i) / 5.0f;
        const float x1 = x + netF(0.4f * w) - 0.2f * w;
        const float x2 = x + netF(0.4f * w) - 0.2f * w;
        g->addMember(B2::bolt(V3(x1, 1.15f * h, 0.0f), V3(0.0f, -200.0f, 0.0f), V3(x2, -h, 0.0f),
                              V3(0.0f, -200.0f, 0.0f)));
      }
      break;
    }
    case ATTACK_ROCKS: {
      EnemyGenerator* g = B2::generator(this, 0.5);
      for (int32_t i = 0; i < kRocks; ++i) {
        // Each draw has its own statement, which fixes the order of the random numbers; C++ leaves
        // the order open between the arguments of one call.
        const float y = netF(h / 2.0f);
        const float angle = netF(7.0f * B2::kPi / 16.0f);
        const float speed = 200.0f + netF(100.0f);
        g->addMember(BossSpawn::make<IceRock1>([&](IceRock1& rock) {
          rock.bCountsAsEnemy = false;
          // The rocks start beyond the left edge, at a height between the middle and half way up,
          // with a speed of 200 to 300.
          rock.construct(2, V3(-1.2f * w, y, 0.0f), speed, angle);
        }));
      }
      break;
    }
    case ATTACK_FROZEN_FLIGHT: {
      EnemyGenerator* g = B2::generator(this, 0.25);
      for (int32_t i = 0; i < kMorblings; ++i) {
        // The start height stays within half the field's half height, while the end height may
        // reach 0.9 of it, so the flights spread out as they cross.
        const float y1 = netF(h) - h / 2.0f;
        const float y2 = netF(1.8f * h) - 0.9f * h;
        auto* morbling = BossSpawn::make<MorblingFrozen>([](MorblingFrozen& m) {
          m.bCountsAsEnemy = false;
          m.construct();
        });
        g->addMember(morbling);
        // The speed's draw comes after the morbling's own start angle.
        auto* path = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) { p.setSpeed(0.1f + netF(0.15f), true); });
        // The two calls give the start beyond the left edge and the end beyond the right one. Both
        // handles point right, so each path leaves and arrives level.
        path->setPath(V3(-1.1f * w, y1, 0.0f), V3(400.0f, 0.0f, 0.0f));
        path->setPath(V3(1.1f * w, y2, 0.0f), V3(400.0f, 0.0f, 0.0f));
        path->setCurve(2);
        if (morbling->navigator) morbling->navigator->startCommand(path);
        BossSpawn::startOn<NavKill>(morbling->navigator, [](NavKill&) {});
      }
      break;
    }
    default: break;
  }
}

void BossIce2::attack(V3 at, int32_t kind) { RPC_BossIce2_attack::call(this, at, kind); }

void BossIce2::construct() { RPC_BossIce2_construct::call(this); }
