/*
 * Runs an aiming gun whose timing is a state machine and whose shots are sent only where no client
 * role is active. construct sends the delays and burst size, local_construct stores them and
 * schedules the first acquire, and local_onStateChange then moves between aiming and fireShot,
 * each step scheduling the next through gotoState. tick advances the rules first, then the aim and
 * pose, then the looks where no server role is active. netPostReplicate derives the aim's rate
 * from acquireTargetDelay, so it has to follow whatever sets that delay.
 */
#include "enemies/ChaingunTurret.h"

#include <algorithm>
#include <cmath>

#include "enemies/ObstacleRules.h"
#include "enemies/PlayerPick.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/CreateByClass.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/LaidEgg.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "rpc/GameControllerRPCTable.h"
#include "rpc/ChaingunTurretRPCTable.h"

QEL_REGISTER_CLASS(ChaingunTurret, Enemy, QEL_FACTORY(ChaingunTurret));

namespace ChaingunTurretFile {

constexpr float kPi = InterpolatedValue::PI;
constexpr float kTwoPi = InterpolatedValue::TWO_PI;
constexpr int kCentred = 5;
constexpr UColor kTrailClear = 0x00000000u;
constexpr UColor kTrailYellow = 0xFFFFFF00u;
constexpr UColor kTrailBlueStart = 0x800000FFu;
constexpr UColor kTrailBlueEnd = 0x000000FFu;
constexpr float kShakeAmplitude = 0.05f;
constexpr float kShakeTime = 1.0f;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

// Rounds a value through the 16-bit wire form, so that the side sending a call works with the same
// number the receivers read.
float h16(float v) { return Wire::float16Value(v); }
double h16(double v) { return double(Wire::float16Value(float(v))); }

}  // namespace ChaingunTurretFile

ChaingunTurret::ChaingunTurret() {
  namespace F = ChaingunTurretFile;
  bMayCarryKey = true;
  coronaSize = 300.0f;
  points = 13000;
  maxDamagePerHit = 3500;
  dropChance[DROP_POWERUP] = 0.5f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = 0.5f;
  dropCount[DROP_GIFT] = 1;

  Texture* base = ObstacleRules::requireSheet(u"chaingunBase");
  Skin* baseSkin = ObstacleRules::requireSkin(base, u"chaingunBase", 0);
  setSkin(baseSkin);
  const V3 origin = baseSkin->origin;
  animSheet = EffectRules::findSheet(u"chaingunAnim");
  if (animSheet && !animSheet->skins.empty()) barrel.setSkin(animSheet->skins.front());
  barrel.position = origin;
  barrel.updateXform();
  muzzleFlash.setSkin(ObstacleRules::requireSkin(base, u"chaingunBase", 2));
  muzzleFlash.position = origin + V3(kFlashOffset, 0.0f, 0.0f);
  muzzleFlash.updateXform();
  Skin* damageSkin = ObstacleRules::requireSkin(base, u"chaingunBase", 1);
  // clipSpanY in tick changes the quad it is called on, so each turret clips a quad of its own and
  // leaves the sheet's shared skin whole.
  overlayQuad = new Quad();
  if (auto* picture = dynamic_cast<Quad*>(damageSkin)) {
    overlayQuad->reference = picture;
    overlayQuad->pTexture = picture->pTexture;
    overlayQuad->texRect = picture->texRect;
    overlayQuad->pixelRect = picture->pixelRect;
    if (overlayQuad->pTexture) overlayQuad->setSizeFromTexture();
  }
  overlayQuad->setAlignment(F::kCentred);
  damageOverlay.setSkin(overlayQuad);
  // The overlay renderable is marked as the quad's owner; overlayQuad stays a plain pointer that
  // the destructor does not delete.
  damageOverlay.bOwnsSkin = true;
  damageOverlay.position = origin - damageSkin->origin;
  damageOverlay.updateXform();
}

ChaingunTurret::~ChaingunTurret() { target.set(nullptr); }

// With a = 3.0 and a reference of -3.0 the gap is 6.0, above pi, so one turn comes off and the
// result is about -3.28, only 0.28 from the reference.
float ChaingunTurret::unwrapNear(float a, float reference) {
  namespace F = ChaingunTurretFile;
  // An angle or a reference from a peer can be infinite or so large that a
  // turn no longer changes it: take the remainder then, never loop on it.
  const float d = a - reference;
  // A difference that is not finite falls back on the reference, or on 0 when the reference itself
  // is not finite, so the aim still gets a usable number.
  if (!std::isfinite(d)) return std::isfinite(reference) ? reference : 0.0f;
  if (std::fabs(d) > 64.0f * F::kTwoPi) return reference + std::remainder(d, F::kTwoPi);
  while (a - reference > F::kPi) a -= F::kTwoPi;
  while (a - reference < -F::kPi) a += F::kTwoPi;
  return a;
}

float ChaingunTurret::overlayCut(int32_t health, int32_t maxHealth, float h) {
  if (!(maxHealth > 0)) return h;
  // Health 7500 of 10000 gives d = 0.25, so 75 of an overlay 100 high are cut and a quarter shows;
  // full health cuts everything.
  const float d = float(maxHealth - health) / float(maxHealth);
  return (1.0f - d) * h;
}

void ChaingunTurret::tick(double time, double delta) {
  // The rules and the state machine come first: the server then changes the
  // state before the aim's step, as the clients do, which take the change
  // before their tick.
  tickRules(time, delta);
  if (bDead) return;
  if (navigator) navigator->tick(time, delta);
  auto* player = dynamic_cast<PlayerInfo*>(target.get());
  if (PlayerShip* ship = player ? player->getShip() : nullptr) {
    // position is copied from the navigator only further down, so the aim is taken from the
    // navigator's own place of this tick.
    const V3 n = navigator ? navigator->position : position;
    // Unwrapped against the present target angle, because a ship crossing the negative x side
    // flips atan2 from 3.1 to -3.1; the unwrapped value is about 3.18, a small step instead of
    // nearly a full turn back.
    aimAngle.to = unwrapNear(std::atan2(ship->position.y - n.y, ship->position.x - n.x), aimAngle.to);
  }
  aimAngle.tick(time, delta);
  if (navigator) position = navigator->position;
  rotation = V3(0.0f, 0.0f, aimAngle.value);
  updateXform();
  if (!ChaingunTurretFile::onServer()) {
    if (overlayQuad->reference) overlayQuad->clipSpanY(overlayCut(health, maxHealth, overlayQuad->reference->height), 0.0f);
    damageOverlay.setPostXform(xform);

    // Three turns a second: from 0.9 a delta of 0.1 gives 1.2, which wraps to 0.2. fmod keeps the
    // sign of its argument, so a negative result is lifted by one turn before it picks a frame.
    barrelPhase = std::fmod(barrelPhase + kBarrelTurns * float(delta), 1.0f);
    if (barrelPhase < 0.0f) barrelPhase += 1.0f;
    if (animSheet && !animSheet->skins.empty()) {
      const int32_t k = int32_t(animSheet->skins.size());
      // With 16 frames a phase of 0.5 picks frame 8. The minimum with k - 1 covers a phase so
      // close to 1 that the product rounds up to k.
      barrel.setSkin(animSheet->skins[size_t(std::min(int32_t(std::floor(float(k) * barrelPhase)), k - 1))]);
    }
    const float v = recoil.value;
    // The sine passes two full periods as v falls from 1 to 0 and the factor v damps it, so the
    // barrel starts and ends unscaled. At v = 0.625 g is 1.125 and the scale about 0.89 by 1.125;
    // the reciprocal keeps the area constant.
    const float g = 1.0f + 0.2f * v * std::sin(4.0f * ChaingunTurretFile::kPi * v);
    barrel.scale = V3(1.0f / g, g, 1.0f);
    barrel.setPostXform(xform);
    recoil.tick(time, delta);

    const float f = flashFade.value;
    if (f > 0.0f) {
      // The fade replaces only the alpha byte: 0.5 gives floor(127.5) = 127. The cap at 1 keeps
      // the value within 8 bits.
      muzzleFlash.color = (muzzleFlash.color & 0x00FFFFFFu) | (UColor(std::floor(255.0f * std::min(f, 1.0f))) << 24);
      muzzleFlash.setScaleXY(f);
      muzzleFlash.setPostXform(xform);
      flashFade.tick(time, delta);
    }
  }
}

void ChaingunTurret::render() {
  Enemy::render();
  damageOverlay.render();
  barrel.render();
  if (flashFade.value > 0.0f) muzzleFlash.render();
}

void ChaingunTurret::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  QelBase* aimed = target.get();
  packet.doPointer2(&aimed);
  if (!packet.isWriting() && !packet.hasError()) {
    // A null target is accepted and stored; an object of another class fails the packet and leaves
    // the old target linked.
    if (aimed && !dynamic_cast<PlayerInfo*>(aimed))
      packet.failRead(u"a turret's target that is no player record");
    else
      target.set(aimed);
  }
  aimAngle.netSerializeState(packet);
  float acquire = float(acquireTargetDelay), between = float(interBurstDelay);
  packet.doFloat16(&acquire);
  packet.doFloat16(&between);
  packet.doVarInt(&shotsPerBurst);
  packet.doVarInt(&shotsFired);
  packet.doVarInt(&maxHealth);
  if (packet.isWriting() || packet.hasError()) return;
  timeInState = double(age);
  acquireTargetDelay = double(acquire);
  interBurstDelay = double(between);
}

void ChaingunTurret::netPostReplicate() {
  Enemy::netPostReplicate();
  // A swing of no duration is a snap (the acquire state sets the progress to
  // the end), not a rate of 1 / 0.
  aimAngle.rate = acquireTargetDelay > 0.0 ? float(1.0 / acquireTargetDelay) : 0.0f;
}

void ChaingunTurret::local_construct(double initialDelay, double newAcquireTargetDelay, double newInterBurstDelay,
                                     int32_t burstCount, float initialHeading) {
  Enemy::local_construct();
  acquireTargetDelay = newAcquireTargetDelay;
  interBurstDelay = newInterBurstDelay;
  shotsPerBurst = burstCount;
  aimAngle.set(initialHeading);
  const GameWorld* controller = currentGameController();
  // On planet 3 this gives (3 + 10) x 1000 = 13000; without a controller the planet counts as 0
  // and the health is 10000.
  maxHealth = ((controller ? controller->planet : 0) + kBaseHealthPlanets) * kHealthPerPlanet;
  local_setHealth(maxHealth, -1);
  ObstacleRules::addHitSphere(*this, V3(), kSphereRadius);
  gotoState(STATE_ACQUIRE, initialDelay);
}

void ChaingunTurret::local_onStateChange() {
  switch (state) {
    case STATE_ACQUIRE:
      // Every side has to draw here on the same state change, or the synchronised generator would
      // give the sides different targets from then on.
      target.set(PlayerPick::synchronised());
      aimAngle.from = aimAngle.value;
      aimAngle.t = acquireTargetDelay > 0.0 ? 0.0f : 1.0f;
      gotoState(STATE_FIRE, acquireTargetDelay > 0.0 ? acquireTargetDelay : kShortestPause);
      break;
    case STATE_FIRE:
      fireShot();
      break;
    // The pause lies before this state, as fireShot schedules it with interBurstDelay, so the
    // entry passes straight back to firing.
    case STATE_NEXT_SHOT:
      gotoState(STATE_FIRE, 0.0);
      break;
    default:
      break;
  }
}

void ChaingunTurret::fireShot() {
  ++shotsFired;
  if (!ChaingunTurretFile::onServer()) {
    for (InterpolatedValue* v : {&flashFade, &recoil}) {
      v->set(1.0f);
      v->setTarget(0.0f, 0.0f);
    }
  }
  {
    ClientScope client;
    // Only this side picks the place and angle; the others get them through the fire call, so
    // small differences in their own aim do not split the egg's path.
    if (!client.bActive) fire(local2world(V3(kMuzzle, 0.0f, 0.0f)), aimAngle.value);
  }
  // With shotsPerBurst 3 the first two shots schedule another and the third clears the count and
  // acquires again. A burst size of 0 still fires one shot, as the count is raised before this
  // test.
  if (shotsFired < shotsPerBurst) {
    gotoState(STATE_NEXT_SHOT, interBurstDelay);
  } else {
    shotsFired = 0;
    gotoState(STATE_ACQUIRE, 0.0);
  }
}

void ChaingunTurret::local_fire(V3 at, float angle) {
  GameWorld* controller = currentGameController();
  if (auto* egg = createByClass<LaidEgg>(GameClass::Egg5)) {
    auto* object = dynamic_cast<QelBase*>(egg);
    if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
    egg->launch(V3(at.x, at.y, 0.0f), angle, kEggSpeed, 1.0f, false);
    object->sendNetPostReplicate();
    object->sendNetPostReplicateLate();
    if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(object);
  }
  ObstacleRules::playAt(u"tubePop", at, 0.25f, 0.5f);
}

void ChaingunTurret::local_onDamaged(GameObject*, V3 hitPosition, bool) {
  ObstacleRules::playGroupAt(u"impactIrons", hitPosition, -0.4f, 0.0f);
}

void ChaingunTurret::local_onKilled(GameObject* killer) {
  namespace F = ChaingunTurretFile;
  Enemy::local_onKilled(killer);
  if (F::onServer()) return;
  GameWorld* controller = currentGameController();
  if (controller && controller->effectLayer) {
    controller->effectLayer->addChild(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), 3, position, F::kPi / 2.0f,
                                                     1.5f * F::kPi, 100.0f, 300.0f, 0.35f, 0.75f, F::kTrailClear,
                                                     F::kTrailClear, F::kTrailYellow, F::kTrailYellow,
                                                     F::kTrailBlueStart, F::kTrailBlueEnd, 1.0 / 1.5, 0.25));
    if (EffectHooks::detail() >= 1)
      controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:1"), 10,
                                                          position, 0.0f, F::kTwoPi, 50.0f, 300.0f, 0.5f, 1.0f,
                                                          1.0 / 4.0));
  }
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
  // The shake call takes a GameController, so a world of another type goes without it.
  if (auto* game = dynamic_cast<GameController*>(controller))
    RPC_GameController_shakeScreen::call(game, F::kShakeAmplitude, F::kShakeTime);
}

// The parameter order differs from the call below, which puts the three delays first and the burst
// count and heading last; swapped delays would still compile, as all three are doubles.
void ChaingunTurret::construct(int32_t burstCount, float initialHeading, double initialDelay,
                               double newAcquireTargetDelay, double newInterBurstDelay) {
  using ChaingunTurretFile::h16;
  RPC_ChaingunTurret_construct::call(this, h16(initialDelay), h16(newAcquireTargetDelay), h16(newInterBurstDelay),
                                     burstCount, h16(initialHeading));
}

void ChaingunTurret::fire(V3 at, float angle) {
  using ChaingunTurretFile::h16;
  RPC_ChaingunTurret_fire::call(this, V3(h16(at.x), h16(at.y), 0.0f), h16(angle));
}
