/*
 * Poses an enemy made of five separately drawn parts and runs its reactions to hits, stages and
 * death. Each tick steps the navigator, derives position, heading and squash from it and the
 * phase, sways the parts off the server and then runs the shared enemy rules. Hits feed
 * knockOffset and flutter, which the following poses use up. Whatever has to match on all sides
 * draws from the session's netRandom; looks and sounds are skipped on the server.
 */
#include "enemies/Astronaut5.h"

#include <algorithm>
#include <cmath>

#include "base/GameRandom.h"
#include "enemies/Corona.h"
#include "enemies/EnemyBolt.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/Feather.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Quad.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ServerScope.h"
#include "rpc/Astronaut5RPCTable.h"
#include "classes/ClassIds.h"
#include "world/GameWorld.h"
#include "world/ImpactPush.h"

QEL_REGISTER_CLASS(Astronaut5, EnemyDamageStage, QEL_FACTORY(Astronaut5));

namespace Astronaut5File {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr float kHalfPi = kPi / 2.0f;
constexpr const char16_t* kSheet = u"astronaut5";
// Orientation modes in which the navigator's angle is the heading, a quarter
// turn from the astronaut's upright.
constexpr int32_t kHeadingModes[] = {5, 7};
constexpr int32_t kPlanetOffset = 8;
constexpr int32_t kHealthFactor = 250;
constexpr int32_t kFineKnots = 8;
constexpr int32_t kCoarseKnots = 4;
// Keypad code 4: the middle of the left edge.
constexpr int kLeftMiddle = 4;
constexpr double kFlutterRate = 64.0;
constexpr float kFlutterFade = 2.0f;
constexpr int32_t kFeathers = 5;
constexpr int kFeatherKind = 3;
constexpr float kShakeAmplitude = 0.05f;
constexpr float kShakeTime = 1.0f;

// The looks: the body's skin and the two swinging pieces' of each stage.
struct Look {
  int32_t body, swing1, swing2;
};
// Each row differs from the one before in a single part: stage 1 changes the body, 2 the first
// swinging piece, 3 the second and 4 the body again. Stage 3 reads as body 1 with pieces 5 and 6.
constexpr Look kLooks[Astronaut5::kStages] = {{0, 3, 4}, {1, 3, 4}, {1, 5, 4}, {1, 5, 6}, {2, 5, 6}};

// What each new stage throws off: debris of the type at a local point, and
// a sound (or one of a group) with its pitch offsets.
struct StageEffect {
  // A count of 0, as in the empty first entry, means no effect at all, neither debris nor sound.
  int debrisType, count;
  V3 at;
  float angle, spread, speed1, speed2, size1, size2;
  const char16_t* sound;
  bool bGroup;
  float pitchLow, pitchHigh;
};
// Debris type 8 is either glass, 7 a nut, a screw or a panel.
const StageEffect kStageEffects[Astronaut5::kStages] = {
    {},
    {8, 8, V3(0.0f, 20.0f, 0.0f), kHalfPi, kPi, 100.0f, 300.0f, 0.5f, 1.0f, u"glassShatterLight", false, -0.1f, 0.1f},
    {7, 5, V3(-20.0f, -40.0f, 0.0f), 1.25f * kPi, kPi, 100.0f, 300.0f, 0.35f, 0.75f, u"explosionMetals", true, -0.1f,
     0.1f},
    {7, 5, V3(20.0f, -40.0f, 0.0f), -0.25f * kPi, kPi, 100.0f, 300.0f, 0.35f, 0.75f, u"explosionMetals", true, -0.1f,
     0.1f},
    {7, 10, V3(), 0.0f, kTwoPi, 100.0f, 300.0f, 0.5f, 1.0f, u"explosionMetals", true, -0.1f, -0.1f},
};

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace Astronaut5File

namespace AF = Astronaut5File;

Astronaut5::Astronaut5() {
  // Comes first because sheetSkin reads the sheet for all the parts below.
  sheet = ObstacleRules::requireSheet(AF::kSheet);
  classprop_numDamageStages = kStages;
  pointsPerStage = 0;
  bMayCarryKey = true;
  coronaSize = 300.0f;
  maxDamagePerHit = 1000;
  minFireSeparation = 1.0;
  maxFireSeparation = 5.0;
  burstCount = 3;
  burstSeparation = 0.25;
  points = kPoints;
  weaknessMask = 0;
  resistanceMask = 128;
  const struct {
    int32_t kind;
    float chance;
    int32_t count;
  } drops[] = {{DROP_POWERUP, 0.1f, 1},         {DROP_GIFT, 0.1f, 1},   {DROP_FOOD_9, 0.025f, 1},
               {DROP_FOOD_8, 1.0f / 30.0f, 1},  {DROP_FOOD_7, 0.05f, 1}, {DROP_RANDOM_FOOD, 0.1f, 1},
               {DROP_FOOD_0, 1.0f, 5}};
  // The table is keyed by the kind of drop; kinds that are not listed keep what the base class
  // gave them.
  for (const auto& d : drops) {
    dropChance[d.kind] = d.chance;
    dropCount[d.kind] = d.count;
  }
  body.setSkin(sheetSkin(0));
  auto* picture = dynamic_cast<Quad*>(sheetSkin(kBendSkin));
  for (Renderable& part : bendParts) {
    // Each side piece needs a StretchQuad of its own because the bend is stored in the skin, while
    // the body and the swinging pieces use the sheet's skins.
    auto* bent = new StretchQuad();
    if (picture) {
      bent->pTexture = picture->pTexture;
      bent->setTextureRect(picture->pixelRect);
    }
    // The detail is read once, here, so a later change of it does not alter the knots of this
    // astronaut. The segments are set before the buffer is built from them.
    bent->segments = EffectHooks::detail() != 0 ? AF::kFineKnots : AF::kCoarseKnots;
    bent->rebuildBuffer();
    bent->setBend(0.0f);
    bent->setAlignment(AF::kLeftMiddle);
    part.setSkin(bent);
    part.bOwnsSkin = true;
  }
  // Mirrored by its scale, so that the one bend value given to both pieces in tick curves them
  // symmetrically.
  bendParts[0].setScale(-1.0f, 1.0f, 1.0f);
  swingParts[0].setSkin(sheetSkin(3));
  swingParts[1].setSkin(sheetSkin(4));
}

Astronaut5::~Astronaut5() = default;

Skin* Astronaut5::sheetSkin(int32_t index) const { return ObstacleRules::requireSkin(sheet, AF::kSheet, index); }

float Astronaut5::swingAngle(float phase, double time, float flutter) {
  // The cosine is mapped to 0..1, stretched to 9 pi/16 and shifted down by pi/4: phase 0 gives 5
  // pi/16, phase 0.25 gives pi/32 and phase 0.5 gives -pi/4. A full flutter adds at most 0.25 on
  // either side.
  const float slow = (std::cos(AF::kTwoPi * phase) * 0.5f + 0.5f) * (9.0f * AF::kPi / 16.0f) - AF::kPi / 4.0f;
  const float swing = slow + float(std::cos(AF::kFlutterRate * time)) * flutter * 0.25f;
  return std::fabs(swing) < 0.001f ? 0.0f : swing;
}

void Astronaut5::tick(double time, double delta) {
  // Without a navigator there is no pose to derive, so the astronaut stays where it is and just
  // the rules run.
  if (!navigator) {
    tickRules(time, delta);
    return;
  }
  // Taken before the pose moves, because the knock-back's step wants the position of the previous
  // tick.
  const V3 before = position;
  navigator->tick(time, delta);
  // Wraps at 1, so the bob and the sway repeat once per unit of time: 0.95 plus a delta of 0.1
  // gives 0.05.
  phase = float(std::fmod(double(phase) + delta, 1.0));
  placeOnNavigator();
  if (!AF::onServer()) {
    const float swing = swingAngle(phase, time, flutter);
    for (Renderable& part : bendParts)
      if (auto* bent = dynamic_cast<StretchQuad*>(part.pSkin)) bent->setBend(swing);
    swingParts[0].rotation.z = -swing / 8.0f;
    swingParts[1].rotation.z = swing / 8.0f;
    // placeOnNavigator has already handed the parts their parent transform, but their own rotation
    // changed after that, so they are updated again.
    for (Renderable& part : swingParts) part.updateXform();
    // A hit sets flutter to 1, and at a rate of 2 it is gone after half a second.
    flutter = std::max(0.0f, flutter - AF::kFlutterFade * float(delta));
  }
  knockOffset.step(time, delta, before);
  tickRules(time, delta);
}

void Astronaut5::placeOnNavigator() {
  const float c = std::cos(AF::kTwoPi * phase);
  float h = navigator->rotation;
  if (std::ranges::find(AF::kHeadingModes, navigator->orientationMode) != std::end(AF::kHeadingModes))
    h -= AF::kHalfPi;
  // The direction of the astronaut's upright. In mode 5 with a navigator angle of pi/2, h is 0 and
  // a is pi/2, which points along +y. The bob shifts the pose 4 units against it at phase 0 and 4
  // units along it at phase 0.5.
  const float a = h + AF::kHalfPi;
  position = navigator->position + knockOffset.value - V3(std::cos(a), std::sin(a), 0.0f) * (kBob * c);
  rotation = V3(0.0f, 0.0f, h);
  // Width and height change inversely, so the area stays the same: at phase 0 k is 1.03125 and the
  // height about 0.97.
  const auto k = float(1.0 + double(c) / 32.0);
  scale = V3(k, 1.0f / k, 1.0f);
  updateXform();
}

void Astronaut5::render() {
  for (Renderable& part : bendParts) part.render();
  for (Renderable& part : swingParts) part.render();
  body.render();
  Enemy::render();
}

void Astronaut5::updateXform() {
  Enemy::updateXform();
  // The parts have no link to the astronaut beyond this copy of its transform, so whatever moves
  // it has to call updateXform or the parts stay behind.
  for (Renderable* part : {&bendParts[0], &bendParts[1], &swingParts[0], &swingParts[1], &body})
    part->setPostXform(xform);
}

void Astronaut5::local_construct() {
  Enemy::local_construct();
  const GameWorld* GC = currentGameController();
  // On planet 2 this gives (2 + 8) x 250 = 2500; without a game controller the planet counts as 0,
  // which gives 2000.
  maxHealth = ((GC ? GC->planet : 0) + AF::kPlanetOffset) * AF::kHealthFactor;
  local_setHealth(maxHealth, -1);
  // Every side has to make the same draws in the same order, so a draw added on one side alone
  // would shift all later ones.
  phase = THEROLE ? THEROLE->netRandom.getF(1.0f) : 0.0f;
  // The spheres reach from y -35 to 15 and from 12 to 44, so they overlap by 3 units and leave no
  // gap.
  ObstacleRules::addHitSphere(*this, V3(0.0f, -10.0f, 0.0f), 25.0f);
  ObstacleRules::addHitSphere(*this, V3(0.0f, 28.0f, 0.0f), 16.0f);
}

void Astronaut5::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  if (!killed)
    knockOffset.knock(position, hitPosition, kKnock * ImpactPush::of(attacker), [this] {
      // Placing it again shows the knock at once instead of at the next tick.
      if (!navigator) return;
      placeOnNavigator();
      // The corona follows the pose after it, in this frame's rules.
      if (Corona* c = getCorona()) {
        c->position = position;
        c->updateXform();
      }
    });
  if (AF::onServer()) return;
  // Set for a killing hit too; the knock-back and the pluck sound are the parts that a kill skips.
  flutter = 1.0f;
  if (!killed) ObstacleRules::playGroupAt(u"morbletPlucks", hitPosition, -0.25f, -0.1f);
}

void Astronaut5::updateDamageStageSkin() {
  const AF::Look& look = AF::kLooks[std::clamp(damageStage, 0, kStages - 1)];
  // setSkin refreshes a part's transform only when its skin changes.
  body.setSkin(sheetSkin(look.body));
  swingParts[0].setSkin(sheetSkin(look.swing1));
  swingParts[1].setSkin(sheetSkin(look.swing2));
}

void Astronaut5::onDamageStageChanged() {
  if (AF::onServer()) return;
  const AF::StageEffect& e = AF::kStageEffects[std::clamp(damageStage, 0, kStages - 1)];
  if (e.count == 0) return;
  GameWorld* GC = currentGameController();
  // The layer and the detail decide about the debris alone; the sound below plays without them.
  if (GC && GC->effectLayer && EffectHooks::detail() >= 1)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, e.debrisType, e.count, local2world(e.at),
                                                e.angle, e.spread, e.speed1, e.speed2, e.size1, e.size2, true, 1.0,
                                                0.0));
  if (e.bGroup)
    ObstacleRules::playGroupAt(e.sound, position, e.pitchLow, e.pitchHigh);
  else
    ObstacleRules::playAt(e.sound, position, e.pitchLow, e.pitchHigh);
}

void Astronaut5::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (AF::onServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    GC->effectLayer->addChild(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), 3, position, AF::kHalfPi,
                                             1.5f * AF::kPi, 100.0f, 300.0f, 0.35f, 0.75f, 0u, 0u, 0xFF808080u,
                                             0xFF808080u, 0x80FFFFFFu, 0x00FFFFFFu, 1.0 / 1.5, 0.25));
    if (EffectHooks::detail() >= 1)
      for (int32_t i = 0; i < AF::kFeathers; ++i) {
        // Drawn from gameRandomFloat and not netRandom: the server has returned by now, so draws
        // from the synchronised generator here would put the sides out of step. A draw of 0.5
        // gives a speed of 75.
        const float speed = 50.0f + 50.0f * gameRandomFloat();
        const float angle = AF::kTwoPi * gameRandomFloat();
        GC->effectLayer->addChild(new Feather(AF::kFeatherKind, position, speed, angle));
      }
  }
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
  if (GC) GC->local_shakeScreen(AF::kShakeAmplitude, AF::kShakeTime);
}

void Astronaut5::local_attack(V3 at, int32_t) {
  // The direction is random, not aimed, and comes from netRandom so that each side fires the same
  // bolt; without a role it is 0.
  const float angle = THEROLE ? THEROLE->netRandom.getF(AF::kTwoPi) : 0.0f;
  EnemyBolt::fire(this, GameClass::BulletBolt3, at, angle, kBoltSpeed, 1.0f, kBoltColour);
  ObstacleRules::playAt(u"zap8", at, 0.0f, 0.0f);
}

void Astronaut5::construct() { RPC_Astronaut5_construct::call(this); }
