/*
 * Bends a mesh along a curve that is computed anew in every tick, and fires bolts. setup,
 * setSegment and fire send calls whose local_ versions do the work. local_setSegment only sets
 * targets; tick moves the tip's point, angle and length towards them, advances the wiggle and
 * hands the results to layoutCurve. One wiggle phase drives both the root's sway and the tip's
 * circle, so the phase is all that must be shared to keep the motion alike.
 */
#include "bosses/JellyfishTentacle.h"

#include <cmath>
#include <numbers>

#include "bosses/BossSpawn.h"
#include "bullets/BulletBolt.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "nav/Navigator.h"
#include "object/Packet.h"
#include "rpc/JellyfishTentacleRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(JellyfishTentacle, Enemy, QEL_FACTORY(JellyfishTentacle));

namespace JellyfishTentacleFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

V3 along(float angle, float length) { return V3(std::cos(angle) * length, std::sin(angle) * length, 0.0f); }

}  // namespace JellyfishTentacleFile

namespace JTen = JellyfishTentacleFile;

JellyfishTentacle::JellyfishTentacle() {
  bCountsAsEnemy = false;
  bCountsForWave = false;
  points = 0;
  // A mesh of its own, not the shared skin, because layoutCurve rewrites its vertices; bOwnsSkin
  // marks it as such.
  auto* grid = new MeshSkin();
  grid->init(kColumns, kRows);
  if (auto* source = dynamic_cast<Quad*>(EffectRules::findSkin(u"bossJellyfishTentacle:0"))) {
    grid->setFrameUV(source, false, false, false);
    w = source->width;
  } else {
    // Without the picture w keeps its default of 64, so the lengths derived from it still hold.
    grid->resetUV(w, 16.0f);
  }
  bOwnsSkin = true;
  setSkin(grid);
  // Equal ends and t = 1 describe a glide that is already over, so the tip rests until
  // local_setSegment sets t to 0.
  tipPoint.value = tipPoint.from = tipPoint.to = V3(-w, 0.0f, 0.0f);
  tipPoint.t = 1.0f;
  tipAngle.set(JTen::kPi);
  tipLength.set(w / 3.0f);
  layoutCurve();
}

MeshSkin* JellyfishTentacle::mesh() const { return dynamic_cast<MeshSkin*>(pSkin); }

void JellyfishTentacle::layoutCurve() {
  MeshSkin* grid = mesh();
  if (!grid) return;
  // The root's direction sways by up to 0.5 rad either way. At 2 rad per second one sway, and one
  // circle of the tip with radius 20, takes about 3.14 s.
  const float a = rootAngle + kSway * std::cos(wigglePhase);
  const V3 startHandle = JTen::along(a, w / 3.0f);
  const V3 endPoint = tipPoint.value + JTen::along(wigglePhase, kTipCircle);
  const V3 endHandle = JTen::along(tipAngle.value, tipLength.value);
  grid->layoutAlongBezier(startHandle, endPoint, endHandle);
  grid->updateVertices();
}

void JellyfishTentacle::tick(double time, double delta) {
  // Kept for local_fire, which works out the time of a new bolt's first step from it.
  lastTickTime = time;
  if (navigator) navigator->tick(time, delta);
  tipPoint.tick(time, delta);
  tipAngle.tick(time, delta);
  tipLength.tick(time, delta);
  wigglePhase = std::fmod(wigglePhase + kWiggleRate * float(delta), JTen::kTwoPi);
  // fmod keeps the sign, so a negative phase is lifted back into the range from 0 to 2 pi.
  if (wigglePhase < 0.0f) wigglePhase += JTen::kTwoPi;
  // Laid out after the glides and the wiggle have moved, so the mesh shows this tick's values and
  // not the last one's.
  layoutCurve();
  if (navigator) {
    position = navigator->position;
    rotation = V3(0.0f, 0.0f, navigator->heading);
  }
  updateXform();
  tickRules(time, delta);
}

void JellyfishTentacle::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  tipPoint.netSerializeState(packet);
  tipAngle.netSerializeState(packet);
  tipLength.netSerializeState(packet);
  packet.doFloat16(&rootAngle);
  packet.doFloat16(&wigglePhase);
}

void JellyfishTentacle::local_setup(V3 at, float newRootAngle) {
  Enemy::local_construct();
  rootAngle = newRootAngle;
  // Drawn from the synchronised generator, so each side starts the wiggle at the same phase.
  wigglePhase = BossSpawn::netF(JTen::kTwoPi);
  if (navigator) navigator->local_setPosition(V3(at.x, at.y, 0.0f), 0.0f, nullptr);
  // The navigator's place is copied at once, so the transform is right before the first tick; the
  // z of the given point is dropped.
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  layoutCurve();
}

void JellyfishTentacle::local_setSegment(V3 tipTarget, float angle, float length, float rate) {
  // Starts from the value reached so far, so a new target in the middle of a glide causes no jump.
  tipPoint.from = tipPoint.value;
  tipPoint.to = V3(tipTarget.x, tipTarget.y, 0.0f);
  tipPoint.t = 0.0f;
  tipPoint.rate = rate;
  tipAngle.setTarget(angle, rate);
  tipLength.setTarget(length, rate);
}

// With a width of 64 this is the point 32 along the tentacle's own x axis. It follows the
// transform, not the bent curve.
V3 JellyfishTentacle::getEmissionPoint() { return local2world(V3(w / 2.0f, 0.0f, 0.0f)); }

void JellyfishTentacle::local_fire(V3 at, float angle, int32_t mode) {
  // The draw is shifted to lie around 0, at most 22.5 degrees either way. It is made in this mode
  // only, so all sides must be given the same mode to keep the generator in step.
  if (mode == FIRE_SPREAD) angle += BossSpawn::netF(JTen::kPi / 4.0f) - JTen::kPi / 8.0f;
  GameWorld* controller = currentGameController();
  auto* bolt = BossSpawn::make<BulletBolt5>(
      [&](BulletBolt5& b) { b.launch(at, angle, kBoltSpeed, 1.0f, kBoltColour); });
  if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(bolt);
  // Fired in the boss's tick, after the shot layer's tick of the frame,
  // while a client fires it before its own: the server's copy makes that
  // frame's step at once.
  if (controller) controller->tickLaunchedNow(bolt, lastTickTime + controller->timeStep);
  // The bolt is game state and is made before this test; the flash and the sound are for drawing
  // machines alone.
  if (!BossSpawn::drawsHere() || !controller) return;
  if (controller->effectLayer)
    controller->effectLayer->addChild(
        new FlashEffect(EffectRules::findSkin(u"flareSmall:0"), at, kBoltColour, 3.0f, 2.0));
  ObstacleRules::playAt(u"zap5", at, 1.5f, 1.5f);
}

void JellyfishTentacle::setup(V3 at, float newRootAngle) { RPC_JellyfishTentacle_setup::call(this, at, newRootAngle); }

void JellyfishTentacle::setSegment(V3 tipTarget, float angle, float length, float rate) {
  RPC_JellyfishTentacle_setSegment::call(this, tipTarget, angle, length, rate);
}

void JellyfishTentacle::fire(V3 at, float angle, int32_t mode) { RPC_JellyfishTentacle_fire::call(this, at, angle, mode); }
