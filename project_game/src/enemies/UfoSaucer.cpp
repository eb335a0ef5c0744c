/*
 * Flies, draws and breaks the saucers that the kinds build on. A kind's constructor copies its
 * table row with applyKind, and its construct step sets the health once the base step has run.
 * Each tick takes the pose from the navigator, adds the rock, copies the result to the separately
 * drawn body and then runs the enemy rules. The unrocked heading and its time are kept between
 * ticks so that a hit can redo the rock for a new damage stage. On death, new objects are
 * registered, constructed and handed over, in that order.
 */
#include "enemies/UfoSaucer.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "enemies/RicochetRule.h"
#include "enemies/UfoSaucerWreck.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/QelCore.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "rpc/GameControllerRPCTable.h"
#include "rpc/UfoSaucerRPCTable.h"

QEL_REGISTER_CLASS(UfoSaucer, EnemyDamageStage, QEL_FACTORY(UfoSaucer));

namespace UfoSaucerFile {

constexpr float kHalfPi = 1.5708f;
// Orientation modes in which the navigator's angle is the heading, a quarter
// turn from the saucer's upright.
constexpr int32_t kHeadingModes[] = {5, 7};
// Glass of either kind.
constexpr int kGlassDebris = 8;
constexpr double kHumFadeIn = 1.0;
constexpr double kHumFadeOut = 0.25;
constexpr int32_t kPassengerOrientation = 1;
// The first command that finishes is released, every later one flown again.
constexpr int32_t kPassengerLoopMode = 2;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveTangent = 100.0f;

// Gives null when the core, its resource manager or the resource is absent; playHum relies on this
// to stay silent.
QelBase* findResource(const char16_t* name) {
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  return resources ? resources->find(false, name) : nullptr;
}

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace UfoSaucerFile

// Drop kinds: the zapper's and the egg layer's rare power-ups, gifts and food.
const UfoSaucer::Kind UfoSaucer::kinds[3] = {
    {{u"ufoPilot:0", u"ufoPilot:1"}, 1500, 250, 9999, 4, 128, 0.0, 0.0, {{DROP_COIN_2, 1.0f}}, 1},
    {{u"ufoPilot:2", u"ufoPilot:3"},
     500,
     200,
     2500,
     8,
     128,
     5.0,
     20.0,
     {{DROP_POWERUP, 0.02f},
      {DROP_GIFT, 0.02f},
      {DROP_FOOD_9, 0.02f},
      {DROP_FOOD_8, 0.025f},
      {DROP_FOOD_7, 1.0f / 30.0f},
      {DROP_RANDOM_FOOD, 0.05f}},
     6},
    {{u"ufoPilot:4", u"ufoPilot:5"},
     1000,
     200,
     5000,
     8,
     128,
     5.0,
     20.0,
     {{DROP_POWERUP, 0.02f},
      {DROP_GIFT, 0.02f},
      {DROP_FOOD_9, 0.02f},
      {DROP_FOOD_8, 0.025f},
      {DROP_FOOD_7, 1.0f / 30.0f},
      {DROP_RANDOM_FOOD, 0.05f}},
     6},
};

UfoSaucer::UfoSaucer() {
  bMayCarryKey = true;
  coronaSize = 250.0f;
  classprop_numDamageStages = 2;
  bodyFrames = EffectRules::findSheet(u"ufoSaucer");
  // A random start keeps several saucers from blinking in step.
  lightPhase = gameRandomFloat();
}

UfoSaucer::~UfoSaucer() { engineSound.stop(UfoSaucerFile::kHumFadeOut); }

void UfoSaucer::applyKind(const Kind& kind) {
  for (int i = 0; i < 2; ++i) stageSkins[i] = EffectRules::findSkin(kind.stageSkins[i]);
  points = kind.points;
  weaknessMask = kind.weakDamageTypes;
  resistanceMask = kind.resistedDamageTypes;
  minFireSeparation = kind.minFireSeparation;
  maxFireSeparation = kind.maxFireSeparation;
  // dropRows limits the loop because the row array has six slots. The beam kind fills one; its
  // other five are zeroed and would otherwise overwrite the entry of drop kind 0.
  for (int32_t i = 0; i < kind.dropRows; ++i) {
    dropChance[kind.drops[i].kind] = kind.drops[i].chance;
    dropCount[kind.drops[i].kind] = 1;
  }
  // Must follow the copying of stageSkins, which it reads.
  updateDamageStageSkin();
}

void UfoSaucer::setKindHealth(const Kind& kind) {
  const GameWorld* controller = currentGameController();
  // For the beam kind on planet 3 this is 1500 + 250 * 3 = 2250. Without a game world the planet
  // counts as 0, leaving the base of 1500.
  maxHealth = kind.healthBase + kind.healthPerPlanet * (controller ? controller->planet : 0);
  local_setHealth(maxHealth, -1);
}

// The stage changes only the amplitude: 0.02 radians for stage 0, 0.08 for any other. The cosine
// repeats about every 0.2 seconds, and at time 0 it is 1, so the result is then a plus the full
// amplitude.
float UfoSaucer::rockedRotation(float a, double time, int32_t stage) {
  const double w = stage == 0 ? kRock : kBrokenRock;
  return float(double(a) + std::cos(kRockRate * time) * w);
}

void UfoSaucer::tick(double time, double delta) {
  namespace F = UfoSaucerFile;
  if (navigator) {
    navigator->tick(time, delta);
    float a = navigator->rotation;
    // In the listed modes a quarter turn is taken off, so a heading of straight up, half pi,
    // leaves the saucer upright at 0.
    if (std::find(std::begin(F::kHeadingModes), std::end(F::kHeadingModes), navigator->orientationMode) !=
        std::end(F::kHeadingModes))
      a -= F::kHalfPi;
    position = navigator->position;
    // Stored before the rock is added; otherwise onChangingHit would put a second rock on top of
    // the first.
    rockBase = a;
    rockTime = time;
    rotation = V3(0.0f, 0.0f, rockedRotation(a, time, damageStage));
    updateXform();
  }
  if (!F::onServer()) {
    // The phase wraps within one turn: 0.95 with a step of 0.1 becomes 0.05. A negative remainder
    // is lifted by 1 to keep the skin index from going below zero.
    float phase = std::fmod(lightPhase + kLightRate * float(delta), 1.0f);
    if (phase < 0.0f) phase += 1.0f;
    lightPhase = std::clamp(phase, 0.0f, 1.0f);
    if (bodyFrames && !bodyFrames->skins.empty()) {
      const int32_t n = int32_t(bodyFrames->skins.size());
      // With 8 skins a phase of 0.99 picks index 7. A phase that rounds up to exactly 1 would give
      // 8, so the index is held at the last skin.
      body.setSkin(bodyFrames->skins[size_t(std::min(int32_t(float(n) * lightPhase), n - 1))]);
    }
    // The body is a separate renderable and has to be given the pose after the rock has been
    // applied, or it would lag behind the pilot.
    body.position = position;
    body.rotation = rotation;
    body.updateXform();
    if (!bHarmless) {
      // An existing channel is only panned. Without one a new hum is started, so a hum that could
      // not start is tried again on the next tick.
      if (engineSound.pChannel)
        engineSound.updatePan(position);
      else
        playHum(u"engineUfo");
    }
  }
  tickRules(time, delta);
}

void UfoSaucer::playHum(const char16_t* soundName) {
  namespace F = UfoSaucerFile;
  auto* sound = dynamic_cast<Sound*>(F::findResource(soundName));
  if (!sound) return;
  // A random value from 0 to 1 maps to a pitch from 0.5 to 1, so neighbouring saucers do not hum
  // in unison.
  engineSound.play(sound, position, 1.0f, F::kHumFadeIn, 0.5f + 0.5f * gameRandomFloat());
}

void UfoSaucer::render() {
  Enemy::render();
  body.render();
}

void UfoSaucer::local_construct() {
  Enemy::local_construct();
  ObstacleRules::addHitSphere(*this, V3(), kSphereRadius);
}

void UfoSaucer::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  RicochetRule::onHit(hitPosition, killed);
}

void UfoSaucer::updateDamageStageSkin() {
  // The clamp keeps any stage number inside the two-entry array. A skin that was not found leaves
  // the current one in place.
  Skin* skin = stageSkins[std::clamp(damageStage, 0, 1)];
  if (skin) setSkin(skin);
}

void UfoSaucer::onChangingHit(GameObject* attacker) {
  EnemyDamageStage::onChangingHit(attacker);
  // The tick stores a heading and time only with a navigator; without one, rebuilding the rotation
  // from them could turn the saucer to a heading it never had.
  if (!navigator) return;
  rotation = V3(0.0f, 0.0f, rockedRotation(rockBase, rockTime, damageStage));
  updateXform();
}

void UfoSaucer::onDamageStageChanged() {
  namespace F = UfoSaucerFile;
  if (F::onServer()) return;
  GameWorld* controller = currentGameController();
  if (controller && controller->effectLayer)
    controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, F::kGlassDebris, 6,
                                                        local2world(V3(0.0f, kDomeHeight, 0.0f)), F::kHalfPi,
                                                        2.0f * F::kHalfPi, 100.0f, 300.0f, 1.0f, 1.0f, true, 1.0,
                                                        0.0));
  ObstacleRules::playAt(u"glassShatterLight", position, -0.25f, -0.25f);
  playHum(u"engineUfoDamaged");
}

// Callers construct the object first, so that its post-replication calls and the controller's add
// call see a finished object. If the current world is not a GameController, the object is not
// added here.
void UfoSaucer::handOver(QelBase& object) {
  object.sendNetPostReplicate();
  object.sendNetPostReplicateLate();
  if (auto* controller = dynamic_cast<GameController*>(currentGameController()))
    RPC_GameController_addObject::call(controller, &object);
}

void UfoSaucer::local_onKilled(GameObject* killer) {
  namespace F = UfoSaucerFile;
  Enemy::local_onKilled(killer);
  {
    ClientScope client;
    if (!client.bActive) {
      // A quarter turn past the rotation is the saucer's up direction: at rotation 0 the wreck
      // starts with a velocity of about (0, 100).
      const float a = rotation.z + F::kHalfPi;
      auto* wreck = new UfoSaucerWreck();
      // Registered before construct, because construct goes out as a remote call on the wreck
      // itself.
      if (ReplicationRole::current) ReplicationRole::current->registerObject(wreck);
      wreck->construct(position, rotation.z, V3(kWreckSpeed * std::cos(a), kWreckSpeed * std::sin(a), 0.0f));
      handOver(*wreck);
    }
  }
  ObstacleRules::playGroupAt(u"impactMetal2s", position, 0.0f, 0.2f);
  ObstacleRules::playAt(u"engineSputter", position, -0.25f, 0.25f);
}

void UfoSaucer::sendOff(Enemy& passenger) {
  namespace F = UfoSaucerFile;
  Navigator* nav = passenger.navigator;
  if (!nav) return;
  nav->setOrientationMode(F::kPassengerOrientation);
  nav->setLoopMode(F::kPassengerLoopMode);
  // Placed before the command starts, so the flight begins at the dome. The point goes through the
  // saucer's transform and therefore follows its tilt.
  nav->setPosition(local2world(V3(0.0f, kPassengerRise, 0.0f)), 0.0f, nullptr);
  auto* curve = new NavGotoCurve();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(curve);
  // The curve is set up before its post-replication calls and before the navigator starts it, so
  // neither works with an unconfigured command.
  curve->setup(kCurveSpeed, false, F::kCurveLeft, F::kCurveTop, F::kCurveRight, F::kCurveBottom, F::kCurveTangent);
  curve->sendNetPostReplicate();
  curve->sendNetPostReplicateLate();
  nav->startCommand(curve);
}
