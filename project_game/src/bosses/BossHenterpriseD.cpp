/*
 * Plays the end of a killed boss as a short chain of timed states. begin sends the call that runs
 * local_begin, which stores the tilt and bFinal and schedules the first state; each state then
 * schedules the next. Single bursts come from the state callback, while the running hull
 * explosions come from tick. Effects are made only where drawsHere is true, but the state changes
 * run regardless, and bFinal decides whether the chain goes on to the last state.
 */
#include "bosses/BossHenterpriseD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/BossHenterpriseDRPCTable.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(BossHenterpriseD, BossHenterprise, QEL_FACTORY(BossHenterpriseD));

namespace BossHenterpriseDFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHullRadius = 700.0f;
constexpr float kHullOffsetY = 600.0f;
// The destruction's explosions shrink from 2 s apart to 0.1 s over this time.
constexpr double kSpeedUpSeconds = 10.0;

// True unless a server scope is active, so that effects, sounds and shaking are left out on the
// server.
bool drawsHere() {
  ServerScope server;
  return !server.bActive;
}

// A missing core, resource manager or sound makes this silent instead of failing. The pitch is
// passed as both limits, so it does not vary.
void playAt(const char16_t* name, V3 at, float pitch) {
  Sound* sound = qelCore && qelCore->pResourceManager
                     ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                     : nullptr;
  if (sound) GameObject::playSoundAt(sound, at, pitch, pitch);
}

// The warning layer for an odd draw, the effect layer for an even one.
QelBase* layerByDraw(GameWorld* controller) {
  return (gameRandomNext() & 1u) ? controller->underlayLayer : controller->effectLayer;
}

}  // namespace BossHenterpriseDFile

namespace HD = BossHenterpriseDFile;

BossHenterpriseD::BossHenterpriseD() { bCountsAsEnemy = false; }

// With faceSignX 0 (top or bottom edge) the half arc is 0.35 * pi / 2, about 31 degrees. On the
// side edges it is 0.2 * pi / 2, which is 18 degrees.
float BossHenterpriseD::burstArc() const { return (faceSignX == 0 ? 0.35f : 0.2f) * HD::kPi / 2.0f; }

void BossHenterpriseD::spawnExplosion(QelBase* layer, V3 at, float s, float angle, double timeFactor) {
  // The size factor drives the count: 0 gives 5 particles, 1 gives 10, and the 3 used for the
  // final blasts gives 20.
  const int count = int(std::floor(5.0f + 5.0f * s));
  // A null layer drops the smoke and sparks, but the debris below has its own layer and test and
  // may still appear.
  if (layer) {
    layer->addChild(new SmokeBurst(count, at, 10.0f, 200.0f + 300.0f * s, angle, HD::kPi / 4.0f, 1.0f, 4.0f + 4.0f * s,
                                   0x80800000u, 0xFFFF0000u, 0x80FFFF00u, nullptr, nullptr, nullptr, 0.75 * timeFactor,
                                   1.5 * timeFactor));
    layer->addChild(
        new SparkEffect(count, at, 100.0f, 400.0f + 400.0f * s, angle, HD::kPi, 0xFFFF4000u, 4.0f, 2.0 * timeFactor));
  }
  GameWorld* controller = currentGameController();
  if (EffectHooks::detail() >= 1 && controller && controller->effectLayer)
    controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, 7, 2, at, angle, HD::kPi,
                                                        100.0f + 150.0f * s, 200.0f + 300.0f * s, 1.0f, 1.0f, false,
                                                        1.0, 0.0));
}

void BossHenterpriseD::tick(double time, double delta) {
  BossHenterprise::tick(time, delta);
  // nextShotTime starts at 0, so the first explosion comes on the first drawn tick in this state.
  // It is not sent over the network: each drawing side times its own bursts.
  if (state != STATE_EXPLODE || !(time > nextShotTime) || !HD::drawsHere()) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  QelBase* layer = HD::layerByDraw(controller);
  const float a = burstArc();
  // The angles centre on 3 pi / 2, the bottom of the hull circle. There the local point is (0,
  // -700 + 600) = (0, -100), and the draw moves it up to one half arc to either side.
  const float theta = 3.0f * HD::kPi / 2.0f - a + 2.0f * a * gameRandomFloat();
  const float v = gameRandomFloat();
  // A random point on the lower arc of the hit circle.
  const V3 at = local2world(V3(HD::kHullRadius * std::cos(theta), HD::kHullRadius * std::sin(theta) + HD::kHullOffsetY, 0.0f));
  spawnExplosion(layer, at, v, angleOffset + theta, 1.0);
  // The same v sets size and pitch, so a larger explosion sounds deeper.
  HD::playAt(u"explosionBoss", position, 0.5f - v);
  controller->local_shakeScreen(0.025f, 0.5f);
  const double w = double(gameRandomFloat());
  if (bFinal) {
    const double k = std::clamp(timeInState / HD::kSpeedUpSeconds, 0.0, 1.0);
    // The random part of the gap shrinks with the time in the state: up to 1.9 s at the start,
    // 0.95 s after five seconds, and none from ten seconds on, when a burst follows every 0.1 s.
    nextShotTime = time + 0.1 + w * (1.9 - 1.9 * k);
  } else {
    nextShotTime = time + 0.1 + 0.4 * w;
  }
}

void BossHenterpriseD::netSerializeState(Packet& packet) {
  BossHenterprise::netSerializeState(packet);
  serializeStateMachine(packet);
  // Packet calls serve both reading and writing, so bFinal must keep its place after the state
  // machine on both ends.
  packet.doBoolean(&bFinal);
}

void BossHenterpriseD::local_onStateChange() {
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  if (!controller) return;
  const bool draws = HD::drawsHere();
  switch (state) {
    case STATE_BURN:
      if (!bFinal && draws) {
        const float a = burstArc();
        for (int i = 0; i < 12; ++i) {
          // Dividing by 11 puts the first and last of the twelve bursts exactly on the two ends of
          // the arc.
          const float theta = 3.0f * HD::kPi / 2.0f - a + 2.0f * a * float(i) / 11.0f;
          const float u = gameRandomFloat();
          const V3 at =
              local2world(V3(HD::kHullRadius * std::cos(theta), HD::kHullRadius * std::sin(theta) + HD::kHullOffsetY, 0.0f));
          auto* sparks = new SparkEffect(int(std::floor(5.0f + 5.0f * u)), at, 100.0f, 600.0f + 600.0f * u,
                                         angleOffset + theta, HD::kPi, 0xFF0080FFu, 4.0f, 2.0);
          // The layer takes over the sparks. Without one nobody would own them, so they are
          // deleted here.
          if (QelBase* layer = HD::layerByDraw(controller)) layer->addChild(sparks);
          else delete sparks;
        }
        HD::playAt(u"electricSpark1", position, 0.0f);
        controller->local_shakeScreen(0.05f, 1.0f);
        controller->local_setMessage(2, kRetreatText1, UString(), 3.0f);
        controller->local_setMessage(3, kRetreatText2, UString(), 3.0f);
      }
      controller->stopMusic(1.0f);
      // Scheduled on every side, outside the drawing test, so the server moves through the states
      // without making effects.
      gotoState(STATE_EXPLODE, 0.5);
      break;
    // The explosions of this state are made in tick. For the final version the 13 seconds leave
    // three at the fastest rate after the ten-second speed-up.
    case STATE_EXPLODE:
      // The retreat flies off; its kill command removes it at the end.
      if (bFinal) gotoState(STATE_DESTROYED, 13.0);
      break;
    case STATE_DESTROYED: {
      if (draws) {
        const float hw = halfWidth(), hh = halfHeight();
        // These points are used as world positions, without local2world, so the blasts cover the
        // upper half of the view wherever the ship is.
        const V3 points[6] = {V3(-hw, hh, 0.0f),        V3(hw, hh, 0.0f),        V3(0.0f, hh, 0.0f),
                              V3(-hw / 2, hh / 2, 0.0f), V3(hw / 2, hh / 2, 0.0f), V3(0.0f, hh / 4, 0.0f)};
        for (const V3& p : points) spawnExplosion(controller->effectLayer, p, 3.0f, -HD::kPi / 2.0f, 0.25);
        HD::playAt(u"explosionBoss", position, -0.5f);
        HD::playAt(u"explosionMetalLarge", position, -0.5f);
        controller->local_shakeScreen(0.08f, 4.0f);
      }
      ClientScope client;
      // A client does not mark the object dead itself; that is left to the side that owns the
      // decision.
      if (!client.bActive) bDead = true;
      break;
    }
    default: break;
  }
}

// Only the base construct runs here, and no health is set. The tilt and bFinal are stored before
// the first state is due, because that state already reads both.
void BossHenterpriseD::local_begin(float angle, bool final) {
  BossHenterprise::local_construct();
  bFinal = final;
  angleOffset = angle;
  gotoState(STATE_BURN, 0.1);
}

void BossHenterpriseD::begin(float angle, bool final) { RPC_BossHenterpriseD_begin::call(this, angle, final); }
