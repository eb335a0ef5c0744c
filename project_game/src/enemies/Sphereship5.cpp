/*
 * Moves, draws and arms an enemy ship with three damage skins and three rear jets. A tick takes
 * the pose from the navigator, refreshes the transform, places the jets by it and then hands over
 * to tickRules. The constructor settles what stays fixed; local_construct adds the health, which
 * depends on the planet, and the hit sphere. Debris, smoke and jet particles are made only off the
 * server, while the bolts are fired on every side that runs the attack.
 */
#include "enemies/Sphereship5.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyBolt.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ServerScope.h"
#include "rpc/Sphereship5RPCTable.h"
#include "classes/ClassIds.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Sphereship5, EnemyDamageStage, QEL_FACTORY(Sphereship5));

namespace Sphereship5File {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr float kHalfPi = kPi / 2.0f;
constexpr const char16_t* kSheet = u"sphereship5";
// Orientation modes in which the navigator's angle is the heading, a quarter
// turn from the ship's upright.
constexpr int32_t kHeadingModes[] = {5, 7};
constexpr int32_t kPlanetOffset = 10;
constexpr int32_t kHealthFactor = 500;
constexpr UColor kJetColour = 0xFF80FFFFu;
// Debris type 7: each piece a nut, a screw or a panel.
constexpr int kMixedDebris = 7;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace Sphereship5File

namespace SF = Sphereship5File;

// Two outer jets and a faster, denser centre one, all at the rear.
const Sphereship5::Jet Sphereship5::jets[3] = {
    {10, 12.0f, 64.0f, 0.6f, V3(27.0f, -34.0f, 0.0f), -SF::kPi / 4.0f},
    {10, 12.0f, 64.0f, 0.6f, V3(-27.0f, -34.0f, 0.0f), 5.0f * SF::kPi / 4.0f},
    {20, 12.0f, 128.0f, 0.75f, V3(0.0f, -32.0f, 0.0f), -SF::kHalfPi},
};

Sphereship5::Sphereship5() {
  stageSkins = ObstacleRules::requireSheet(SF::kSheet);
  // Asks for the skin of every stage now, so that a sheet lacking one fails here and not at a
  // later stage change.
  for (int32_t i = 0; i < kStages; ++i) ObstacleRules::requireSkin(stageSkins, SF::kSheet, i);
  classprop_numDamageStages = kStages;
  pointsPerStage = 0;
  bMayCarryKey = true;
  coronaSize = 250.0f;
  maxDamagePerHit = 2000;
  minFireSeparation = 3.0;
  maxFireSeparation = 5.0;
  points = kPoints;
  for (int32_t kind : {DROP_POWERUP, DROP_GIFT}) {
    dropChance[kind] = 0.2f;
    dropCount[kind] = 1;
  }
  // Only the fixed numbers are copied here; nozzle and direction follow the ship's pose and are
  // set in tick.
  for (int i = 0; i < 3; ++i) {
    exhausts[i].width = jets[i].width;
    exhausts[i].speed = jets[i].speed;
    exhausts[i].size = jets[i].size;
    exhausts[i].colour = SF::kJetColour;
  }
}

Sphereship5::~Sphereship5() = default;

// The angles are not wrapped into one turn: a first of 0 gives 0, about 2.094 and about 4.189, and
// a larger first can pass 2 pi.
void Sphereship5::fanAngles(float first, float (&angles)[kBolts]) {
  float a = first;
  for (float& angle : angles) {
    angle = a;
    a = a + 2.0f * SF::kPi / 3.0f;
  }
}

void Sphereship5::tick(double time, double delta) {
  if (navigator) {
    navigator->tick(time, delta);
    float h = navigator->rotation;
    // In these modes a navigator angle of pi / 2 becomes a rotation of 0; in the others the angle
    // is used as it is.
    if (std::ranges::find(SF::kHeadingModes, navigator->orientationMode) != std::end(SF::kHeadingModes))
      h -= SF::kHalfPi;
    position = navigator->position;
    rotation = V3(0.0f, 0.0f, h);
    updateXform();
  }
  // Must follow updateXform, because local2world has to place the nozzles by this tick's pose.
  if (!SF::onServer()) {
    const float h = rotation.z;
    for (int i = 0; i < 3; ++i) {
      exhausts[i].nozzle = local2world(jets[i].nozzle);
      exhausts[i].direction = h + jets[i].angle;
      exhausts[i].tick(time, delta);
    }
  }
  tickRules(time, delta);
}

void Sphereship5::render() {
  exhausts[0].render();
  exhausts[1].render();
  Enemy::render();
  exhausts[2].render();
}

void Sphereship5::local_construct() {
  Enemy::local_construct();
  const GameWorld* GC = currentGameController();
  // Planet 3 gives (3 + 10) x 500 = 6500. Without a world the planet counts as 0, which gives
  // 5000.
  maxHealth = ((GC ? GC->planet : 0) + SF::kPlanetOffset) * SF::kHealthFactor;
  local_setHealth(maxHealth, -1);
  ObstacleRules::addHitSphere(*this, V3(), kSphereRadius);
}

void Sphereship5::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  ObstacleRules::playGroupAt(u"impactIrons", hitPosition, -0.4f, 0.0f);
}

void Sphereship5::updateDamageStageSkin() {
  // The clamp keeps the index within the sheet's checked skins: a damageStage of 3 still shows
  // skin 2.
  setSkin(ObstacleRules::requireSkin(stageSkins, SF::kSheet, std::clamp(damageStage, 0, kStages - 1)));
}

void Sphereship5::onDamageStageChanged() {
  if (SF::onServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, SF::kMixedDebris, 10, position, SF::kHalfPi,
                                                1.5f * SF::kPi, 100.0f, 200.0f, 1.0f, 1.0f, true, 1.0, 0.0));
  ObstacleRules::playAt(u"impactMetal1", position, 0.0f, 0.0f);
}

void Sphereship5::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (SF::onServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    GC->effectLayer->addChild(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), 2, position, SF::kHalfPi,
                                             1.5f * SF::kPi, 50.0f, 100.0f, 0.35f, 0.75f, 0u, 0u, 0xFF00FFFFu,
                                             0x0000FFFFu, 0x80000080u, 0x00000080u, 1.0 / 1.5, 0.25));
    // Detail 0 drops only the sparks; the panels, their smoke and the sound stay.
    if (EffectHooks::detail() >= 1)
      GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:3"), 10,
                                                  position, 0.0f, SF::kTwoPi, 50.0f, 300.0f, 0.5f, 1.0f, 1.0 / 4.0));
  }
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
}

void Sphereship5::local_attack(V3 at, int32_t) {
  float angles[kBolts];
  // The draw comes before anything that depends on the role, so each side takes one number per
  // attack. A draw skipped on one side would shift that side's later numbers and turn its fans
  // differently. Without a role the fan starts at angle 0.
  fanAngles(THEROLE ? THEROLE->netRandom.getF(SF::kTwoPi) : 0.0f, angles);
  for (float angle : angles) EnemyBolt::fire(this, GameClass::BulletBolt5, at, angle, kBoltSpeed, 1.0f, kBoltColour);
  ObstacleRules::playAt(u"zap8", at, 0.0f, 0.0f);
}

void Sphereship5::construct() { RPC_Sphereship5_construct::call(this); }
