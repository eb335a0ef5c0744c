/*
 * Keeps a glass formation's picture, hit spheres and effects in step with its damage stage. The
 * constructor takes the number of stages from the sheet and local_construct() adds the spheres; a
 * stage change then switches spheres by index, while updateDamageStageSkin() swaps the body's
 * skin. Spheres change on every side that runs the stage change, but shards and shakes are skipped
 * on the server.
 */
#include "enemies/Crystal.h"

#include <algorithm>

#include "audio/Sound.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/Texture.h"
#include "object/ChildIterator.h"
#include "object/ServerScope.h"
#include "rpc/CrystalRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(Crystal, EnemyDamageStage, QEL_FACTORY(Crystal));

namespace CrystalFile {

constexpr const char16_t* kSheet = u"crystal";
constexpr float kPi = EffectRules::kPi;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace CrystalFile

namespace CrF = CrystalFile;

const Crystal::Sphere Crystal::spheres[kSpheres] = {
    {40.0f, V3(81.0f, -3.0f, 0.0f)},   {38.0f, V3(146.0f, -13.0f, 0.0f)}, {38.0f, V3(199.0f, -17.0f, 0.0f)},
    {34.0f, V3(228.0f, 23.0f, 0.0f)},  {51.0f, V3(265.0f, -4.0f, 0.0f)},  {31.0f, V3(319.0f, -5.0f, 0.0f)},
    {20.0f, V3(356.0f, -3.0f, 0.0f)},
};

Crystal::Crystal() {
  stageTexture = ObstacleRules::requireSheet(CrF::kSheet);
  classprop_numDamageStages = int32_t(stageTexture->skins.size());
  pointsPerStage = 0;
  maxHealth = 0;
  damageStage = 0;
}

Crystal::~Crystal() = default;

void Crystal::placeBody() { body.set(nullptr, &position, &rotation, &scale, nullptr, nullptr); }

void Crystal::tick(double time, double delta) {
  placeBody();
  Enemy::tick(time, delta);
}

void Crystal::render() {
  body.render();
  Enemy::render();
}

void Crystal::local_construct() {
  Enemy::local_construct();
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  // The spheres must be added root first: onDamageStageChanged() and sphereCentre() both go by the
  // index in this table.
  for (const Sphere& s : spheres) ObstacleRules::addHitSphere(*this, s.offset, s.radius);
}

V3 Crystal::sphereCentre(int32_t i) {
  if (i < 0 || i >= kSpheres) i = 0;
  return local2world(spheres[i].offset);
}

void Crystal::throwShards(int count, V3 at) {
  GameWorld* GC = currentGameController();
  if (!GC || !GC->effectLayer) return;
  // Shard sizes follow the crystal's scale: at scale 2 the factors 0.25 and 0.75 become 0.5 and
  // 1.5.
  const float c = scale.x;
  GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::crystals, count, at, CrF::kPi / 2.0f, 1.5f * CrF::kPi,
                                              100.0f, 300.0f, 0.25f * c, 0.75f * c, true, body.color, 1.0, 0.0));
}

void Crystal::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  ObstacleRules::playGroupAt(u"impactCrystals", hitPosition, -0.25f, 0.25f);
}

void Crystal::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  // The base kill is needed on the server too, so it comes before this return.
  if (CrF::onServer()) return;
  throwShards(8, sphereCentre(0));
  ObstacleRules::playAt(u"glassShatterHeavy", position, -0.25f, -0.25f);
  if (GameWorld* GC = currentGameController()) GC->local_shakeScreen(0.025f, 1.0f);
}

void Crystal::updateDamageStageSkin() {
  if (!stageTexture || stageTexture->skins.empty()) return;
  // The stage is clamped to the last skin: with seven skins, stage 7 still shows index 6.
  Skin* skin = stageTexture->skins[size_t(std::clamp(damageStage, 0, int32_t(stageTexture->skins.size()) - 1))];
  if (body.pSkin == skin) return;
  body.setSkin(skin);
  placeBody();
}

void Crystal::onDamageStageChanged() {
  // With seven stages, stage 2 keeps 5: spheres 0 to 4 stay on, 5 and 6 go off, and the shards
  // leave from sphere 5.
  const int32_t kept = classprop_numDamageStages - damageStage;
  int32_t i = 0;
  // Hidden children are counted too; skipping them would shift the index against the table.
  for (ChildIterator it(&hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step(), ++i)
    if (auto* sphere = it.get<HitSphere>()) sphere->setEnabled(i < kept);
  if (CrF::onServer()) return;
  throwShards(4, sphereCentre(kept));
  ObstacleRules::playAt(u"glassShatterLight", position, -0.25f, -0.25f);
  if (GameWorld* GC = currentGameController()) GC->local_shakeScreen(0.025f, 0.5f);
}
