/*
 * Runs the cave boss's fight as a timed state machine. local_onStateChange() does the entry step
 * of each state and books the next one with gotoState(); a move has no fixed length, so tick()
 * ends it and picks the attack that follows. serverAttack() sends an attack from the deciding
 * side, and local_attack() carries it out on every side. Random values come from a synchronised
 * generator, so every side must draw the same number of them in the same order.
 */
#include "bosses/BossCave2.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "bosses/BossSpawn.h"
#include "bullets/BulletPollen.h"
#include "enemies/CrystalSmall.h"
#include "enemies/ObstacleRules.h"
#include "fx/ArcEffect.h"
#include "fx/EffectRules.h"
#include "fx/ArcQuad.h"
#include "nav/NavigationCalls.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/BossCave2RPCTable.h"
#include "ship/Satellite.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossCave2, BossCave, QEL_FACTORY(BossCave2));

namespace BossCave2File {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPollenShots = 6;
constexpr int kStarCrystals = 5;
// The engine is turned down almost to nothing but not stopped, so that fadeEngine(1.0f) can bring
// the same channel back for the next move.
constexpr float kQuiet = 0.001f;
constexpr double kEngineSlide = 0.25;
constexpr V3 kParked{0.0f, -4096.0f, 0.0f};
constexpr int32_t kEntranceEasing = 4;
constexpr int32_t kMoveEasing = 6;
constexpr UColor kWarningColour = 0xffff0000u;

// A crystal's colour: one full channel set or more, the others dim, drawn
// from the synchronised generator so that every side shows the same crystal.
UColor crystalColour() {
  // The mix runs from 1 to 6, so at least one channel is full and at least one is dim. A mix of 5
  // has bits 0 and 2 set: red 255, green 64, blue 255, which is 0xffff40ff.
  const uint32_t mix = BossSpawn::netI(6) + 1u;
  uint32_t colour = 0xff000000u;
  for (int bit = 0; bit < 3; ++bit) colour |= ((mix >> bit) & 1u ? 255u : 64u) << (16 - 8 * bit);
  return colour;
}

// A crystal set up as the attack gives it, a child of the boss.
void thrustCrystal(BossCave2& boss, V3 base, float heading, float reach, double delay, double grow, double stay,
                   double retract) {
  // Drawn in a statement of its own, after the values the caller drew for this crystal and before
  // the crystal is made; moving it would change the order of the draws.
  const UColor colour = crystalColour();
  auto* crystal = BossSpawn::make<CrystalSmall>(
      [&](CrystalSmall& c) { c.construct(base, heading, reach, colour, delay, grow, stay, retract); });
  boss.sendAddChild(crystal);
}

}  // namespace BossCave2File

namespace BC2 = BossCave2File;

BossCave2::BossCave2() = default;

void BossCave2::serverAttack(int32_t kind) {
  ClientScope client;
  // A client does nothing here; the attack reaches it through the call that attack() sends.
  if (!client.bActive) attack(position, kind);
}

void BossCave2::tick(double time, double delta) {
  // Stored before the base tick, because a state change during that tick can throw pollen, and
  // local_attack() reads this time.
  lastTickTime = time;
  BossCave::tick(time, delta);
  // The move runs, or waits for the navigator's next step, while it is a
  // child of the navigator.
  if (!BossSpawn::decidesHere() || state != STATE_MOVE || (navigator && navigator->pFirstChild)) return;
  static constexpr int32_t kNext[3] = {STATE_WARNING, STATE_STAR, STATE_POLLEN};
  // A value outside 0 to 2 counts as 0. The moves end in warning, star, pollen and then warning
  // again; the opening pollen comes from STATE_GIFT and does not advance the cycle.
  const int32_t cycle = attackCycle >= 0 && attackCycle < 3 ? attackCycle : 0;
  attackCycle = (cycle + 1) % 3;
  gotoState(kNext[cycle], 0.0);
}

void BossCave2::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&maxHealth);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // The time is sent as a short float, so it goes through a local copy and is written back only
  // when reading. Reader and writer share this one sequence, so a new field changes the format for
  // both.
  float age = float(timeInState);
  packet.doFloat16(&age);
  if (!packet.isWriting()) timeInState = age;
  packet.doFloat16(&pathPosition);
}

void BossCave2::fadeEngine(float volume) {
  if (soundSlot.pChannel) soundSlot.pChannel->setVolume(volume, BC2::kEngineSlide);
}

void BossCave2::startMove(float from, float to, int32_t easing) {
  GameWorld* controller = currentGameController();
  // Half the field's width, or half the logical screen's when there is no world. With 400 the
  // path's vertices lie at x = -600 and 600, both outside the field.
  const float w = controller ? controller->getPlayfieldRect().right : 0.5f * float(kLogicalScreenWidth);
  auto* move = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) { p.setSpeed(kPathSpeed, false); });
  move->setCurve(easing);
  move->setRange(from, to);
  move->setPath(V3(-1.5f * w, 0.0f, 0.0f), V3(300.0f, 300.0f, 0.0f));
  move->setPath(V3(1.5f * w, 0.0f, 0.0f), V3(300.0f, -300.0f, 0.0f));
  if (navigator) navigator->startCommand(move);
}

void BossCave2::local_onStateChange() {
  switch (state) {
    case STATE_ENTRANCE:
      fadeEngine(1.0f);
      // Matches the end of the entrance's range, so that the first move starts where the entrance
      // stops.
      pathPosition = 0.5f;
      startMove(0.0f, 0.5f, BC2::kEntranceEasing);
      gotoState(STATE_GIFT, 5.0);
      break;
    case STATE_GIFT: {
      // Booked before the server's part, since a client leaves the case early and must still go on
      // to the pollen.
      gotoState(STATE_POLLEN, 0.5);
      ClientScope client;
      GameWorld* controller = currentGameController();
      if (client.bActive || !controller) break;
      if (Satellite* satellite = Satellite::createByType(int32_t(gameRandomNext() % 4u))) {
        if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
        satellite->spawn(position);
        satellite->sendNetPostReplicate();
        satellite->sendNetPostReplicateLate();
        if (controller->satelliteLayer) controller->satelliteLayer->sendAddChild(satellite);
      }
      break;
    }
    case STATE_MOVE: {
      const float old = pathPosition;
      // The new place lies between 0.25 and 0.75 of the path, which keeps the boss away from the
      // ends: a draw of 0.3 gives 0.55. No next state is booked here, because tick() waits for the
      // navigator to finish.
      pathPosition = 0.25f + BossSpawn::netF(0.5f);
      startMove(old, pathPosition, BC2::kMoveEasing);
      // The timer already stands at its limit, so the first bulge starts on the next tick that
      // adds any time.
      pulseTimer = 1.0;
      // A move towards a smaller path position sends the bulges the other way along the body.
      bPulseReversed = old > pathPosition;
      fadeEngine(1.0f);
      break;
    }
    case STATE_POLLEN:
      fadeEngine(BC2::kQuiet);
      gotoState(STATE_MOVE, 3.0);
      serverAttack(ATTACK_POLLEN);
      break;
    case STATE_WARNING:
      fadeEngine(BC2::kQuiet);
      // The warning lasts as long as the beam's life of 1 s, so the crystal comes as the beam
      // goes.
      gotoState(STATE_THRUST, 1.0);
      serverAttack(ATTACK_WARNING);
      break;
    case STATE_THRUST:
      gotoState(STATE_MOVE, 5.0);
      serverAttack(ATTACK_THRUST);
      break;
    case STATE_STAR:
      fadeEngine(BC2::kQuiet);
      gotoState(STATE_MOVE, 6.0);
      serverAttack(ATTACK_STAR);
      break;
    default: break;
  }
}

void BossCave2::local_construct() {
  BossCave::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  // Keeps the boss out of sight below the field until the entrance state begins.
  if (navigator) navigator->local_setPosition(BC2::kParked, 0.0f, nullptr);
  gotoState(STATE_ENTRANCE, kEntranceDelay);
}

void BossCave2::local_attack(V3 at, int32_t kind) {
  GameWorld* controller = currentGameController();
  const float zoom = controller ? controller->cameraDistance : 1.0f;
  using BossSpawn::netF;
  switch (kind) {
    case ATTACK_POLLEN:
      for (int i = 0; i < BC2::kPollenShots; ++i) {
        // From pi to 2 pi, the lower half circle: a draw of pi/2 gives 3 pi/2, straight down.
        // Angle and speed are drawn in separate statements because C++ does not fix the order in
        // which a call's arguments are evaluated, and the sides could then differ.
        const float angle = BC2::kPi + netF(BC2::kPi);
        const float speed = 100.0f + netF(200.0f);
        auto* pollen = BossSpawn::make<BulletPollen>([&](BulletPollen& p) { p.launch(at.x, at.y, angle, speed); });
        if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(pollen);
        // Thrown in the boss's tick, after the shot layer's tick of the
        // frame, while a client throws it before its own: the server's copy
        // makes that frame's step at once.
        if (controller) controller->tickLaunchedNow(pollen, lastTickTime);
      }
      ObstacleRules::playAt(u"pollenSpit", at, 0.0f, 0.0f);
      break;
    case ATTACK_WARNING: {
      // The beam is only a picture and draws no random value, so a side that skips it stays in
      // step with the others.
      if (!BossSpawn::drawsHere()) break;
      auto* beam = new ArcEffect(EffectRules::findSkin(u"warningBeam:0"), -0.25f);
      beam->link.set(this);
      beam->followTarget = true;
      beam->arcQuad()->setLength(float(kLogicalScreenHeight));
      beam->arcQuad()->setAlignment(4);
      beam->position = at;
      beam->rotation = V3(0.0f, 0.0f, -BC2::kPi / 2.0f);
      beam->scale = V3(zoom, zoom, zoom);
      beam->life = 1.0;
      beam->color = BC2::kWarningColour;
      beam->updateXform();
      // The layer takes the beam; without one nothing would own it, so it is deleted.
      if (controller && controller->underlayLayer) controller->underlayLayer->addChild(beam);
      else delete beam;
      break;
    }
    case ATTACK_THRUST: {
      // The top edge of the view above the boss: half the screen's height, multiplied by the
      // camera distance because a camera further off shows more of the world.
      const V3 base(at.x, 0.5f * float(kLogicalScreenHeight) * zoom, 0.0f);
      BC2::thrustCrystal(*this, base, -BC2::kPi / 2.0f, 1.3f, 0.0, 1.0, 1.0, 4.0);
      ObstacleRules::playAt(u"crystalThrust", at, 0.0f, 0.0f);
      if (controller && BossSpawn::drawsHere()) controller->local_shakeScreen(0.1f, 1.0f);
      break;
    }
    case ATTACK_STAR: {
      const float heading0 = navigator ? navigator->heading : 0.0f;
      for (int i = 0; i < BC2::kStarCrystals; ++i) {
        // Measured from the boss's heading, the crystals point between 202.5 and 337.5 degrees,
        // which is 67.5 degrees to either side of straight down. The order of the draws is
        // heading, reach, delay and then colour, for one crystal after another.
        const float heading = heading0 + 9.0f * BC2::kPi / 8.0f + netF(3.0f * BC2::kPi / 4.0f);
        const float reach = 0.5f + netF(0.4f);
        // Up to half a second of delay, so that the five crystals do not all come out at once.
        const double delay = double(netF(0.5f));
        BC2::thrustCrystal(*this, at, heading, reach, delay, 0.5, 10.0, 2.0);
      }
      ObstacleRules::playAt(u"crystalThrust", at, 0.5f, 0.5f);
      break;
    }
    default: break;
  }
}

void BossCave2::attack(V3 at, int32_t kind) { RPC_BossCave2_attack::call(this, at, kind); }

void BossCave2::construct() { RPC_BossCave2_construct::call(this); }
