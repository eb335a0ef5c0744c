/*
 * Runs the body of a large boss that is drawn from six parts, all driven by one breath. The breath
 * phase steps in tick on every side and gives the bob, the squash, the limb bend and the moments
 * of two sounds. Work that is only seen or heard sits in tickDrawn, behind drawsHere. The pose
 * starts from the navigator each tick, and updateXform then hands the boss's matrix to the parts.
 * On a kill the server clears the enemy shots, and the drawn sides add their effects.
 */
#include "bosses/BossHenperor.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/MeshRenderable.h"
#include "fx/SmokeBurst.h"
#include "gfx/Quad.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/BossHenperorRPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossHenperor, Enemy, QEL_FACTORY(BossHenperor));

namespace BossHenperorFile {

constexpr int32_t kLeftMiddle = 4;
constexpr int32_t kOrientationMode = 2;
constexpr float kBendSpan = 1.7671459f;
constexpr float kBendLow = 0.7853982f;
constexpr float kSwingShare = 0.125f;
constexpr float kRicochetPitch = -0.25f;

struct Sphere {
  float x, y, radius;
};
constexpr Sphere kSpheres[] = {{0.0f, -32.0f, 60.0f}, {64.0f, 0.0f, 35.0f}, {-64.0f, 0.0f, 35.0f}, {0.0f, 70.0f, 45.0f}};

struct Drop {
  int32_t kind;
  int32_t count;
};
// Each kind is an index into dropChance and dropCount, so a kind listed twice would keep only its
// last count.
constexpr Drop kDrops[] = {{Enemy::DROP_POWERUP, 1}, {Enemy::DROP_FOOD_9, 1},       {Enemy::DROP_FOOD_8, 1},
                           {Enemy::DROP_FOOD_7, 1},  {Enemy::DROP_RANDOM_FOOD, 5}, {Enemy::DROP_FOOD_0, 10}};

void playNamed(const char16_t* name, V3 at, float pitch) {
  auto* sound = dynamic_cast<Sound*>(qelCore && qelCore->pResourceManager
                                         ? qelCore->pResourceManager->find(false, name)
                                         : nullptr);
  if (sound) GameObject::playSoundAt(sound, at, pitch, pitch);
}

// A phase stepped on and wrapped into [0, 1), a negative remainder moved up.
float wrapped(double phase) {
  // fmod keeps the sign of its first argument: a phase of -0.25 leaves -0.25 and becomes 0.75.
  double r = std::fmod(phase, 1.0);
  if (r < 0.0) r += 1.0;
  return float(r);
}

}  // namespace BossHenperorFile

namespace HP = BossHenperorFile;

BossHenperor::BossHenperor() {
  apronFrames = ObstacleRules::requireSheet(u"ironchefApron");
  startHealth = kHealth;
  points = kPoints;
  resistanceMask = kResistanceMask;
  weaknessMask = kWeaknessMask;
  for (const HP::Drop& d : HP::kDrops) {
    dropChance[d.kind] = 1.0f;
    dropCount[d.kind] = d.count;
  }
  body.setSkin(ObstacleRules::requireSkin(u"henperorBody:0"));
  // If this skin is not a Quad the cast gives null, and the strips are built without a texture
  // being set.
  auto* picture = dynamic_cast<Quad*>(ObstacleRules::requireSkin(u"henperorLimbs:2"));
  for (Renderable& limb : bentLimbs) {
    auto* bent = new StretchQuad();
    if (picture) {
      bent->pTexture = picture->pTexture;
      bent->setTextureRect(picture->pixelRect);
    }
    bent->segments = EffectHooks::detail() != 0 ? kFineSegments : kCoarseSegments;
    bent->rebuildBuffer();
    bent->setAlignment(HP::kLeftMiddle);
    limb.setSkin(bent);
    // Each strip is made here for one limb alone, so the limb has to take ownership of it.
    limb.bOwnsSkin = true;
  }
  // The negative x scale mirrors the second limb, which lets tickDrawn give both limbs the same
  // bend.
  bentLimbs[1].setScale(-1.0f, 1.0f, 1.0f);
  swingLimbs[0].setSkin(ObstacleRules::requireSkin(u"henperorLimbs:0"));
  swingLimbs[1].setSkin(ObstacleRules::requireSkin(u"henperorLimbs:1"));
  apron.position = V3(0.0f, 50.0f, 0.0f);
  apron.setScale(0.9f, 1.15f, 1.0f);
  apron.color = 0xFF200000u;
  apron.updateXform();
}

BossHenperor::~BossHenperor() = default;

bool BossHenperor::drawsHere() {
  ServerScope server;
  return !server.bActive;
}

// Maps the cosine from [-1, 1] to [0, 1], scales it by the span and shifts it down. At c = 0 that
// is 0.8836 - 0.7854, about 0.098, so the limbs are still slightly bent in mid-breath.
float BossHenperor::bendOf(float c) {
  const float bend = (0.5f * c + 0.5f) * HP::kBendSpan - HP::kBendLow;
  return std::fabs(bend) < 0.001f ? 0.0f : bend;
}

// A mark counts when the step starts on it, not when it ends on it, so one crossing cannot count
// twice: for 0.1, a step from 0.08 to 0.1 is false and the next one, from 0.1 to 0.12, is true. A
// step that wraps has now below old and passes no mark.
bool BossHenperor::passes(float old, float now, float mark) { return old <= mark && mark < now; }

void BossHenperor::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  const float old = breathPhase;
  breathPhase = HP::wrapped(double(breathPhase) + delta * kBreathRate);
  const float c = std::cos(EffectRules::kTwoPi * breathPhase);
  if (navigator) {
    // Set from the navigator's place each tick, not added to the last position, so the bob cannot
    // build up. With c = 1 the boss is 16 units below the navigator.
    position = navigator->position + V3(0.0f, -kBob * c, 0.0f);
    rotation = V3(0.0f, 0.0f, navigator->rotation);
  }
  // Width times k and height over k keep the drawn area constant. At c = 1 and a size of 1.25 the
  // scale is about 1.289 across and 1.212 up.
  const float k = 1.0f + c / 32.0f;
  scale = V3(sizeFactor * k, sizeFactor / k, 1.0f);
  updateXform();
  if (drawsHere()) tickDrawn(c, old, delta);
  tickRules(time, delta);
}

void BossHenperor::tickDrawn(float c, float old, double delta) {
  const float bend = bendOf(c);
  for (Renderable& limb : bentLimbs)
    if (auto* bent = dynamic_cast<StretchQuad*>(limb.pSkin)) bent->setBend(bend);
  swingLimbs[0].rotation.z = bend * HP::kSwingShare;
  swingLimbs[1].rotation.z = -bend * HP::kSwingShare;
  for (Renderable& limb : swingLimbs) limb.updateXform();
  if (passes(old, breathPhase, 0.1f)) HP::playNamed(u"henperorBreathe2", position, 0.0f);
  if (passes(old, breathPhase, 0.6f)) HP::playNamed(u"henperorBreathe1", position, 0.0f);
  apronPhase = HP::wrapped(double(apronPhase) + delta * kApronRate);
  const int32_t n = apronFrames ? int32_t(apronFrames->skins.size()) : 0;
  // wrapped narrows to float and can round up to 1.0, which would give index n; the min holds it
  // at n - 1.
  if (n > 0) apron.setSkin(apronFrames->skins[size_t(std::min(int32_t(apronPhase * float(n)), n - 1))]);
}

void BossHenperor::render() {
  apron.render();
  for (Renderable& limb : bentLimbs) limb.render();
  for (Renderable& limb : swingLimbs) limb.render();
  body.render();
  Enemy::render();
}

void BossHenperor::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doFloat16(&breathPhase);
}

// A part missing from this list would not follow the boss.
void BossHenperor::updateXform() {
  Enemy::updateXform();
  for (Renderable* part : {&apron, &body, &bentLimbs[0], &bentLimbs[1], &swingLimbs[0], &swingLimbs[1]})
    part->setPostXform(xform);
}

void BossHenperor::local_construct() {
  Enemy::local_construct();
  local_setHealth(startHealth, -1);
  if (navigator) navigator->setOrientationMode(HP::kOrientationMode);
  breathPhase = THEROLE ? THEROLE->netRandom.getF(1.0f) : 0.0f;
  for (const HP::Sphere& s : HP::kSpheres) ObstacleRules::addHitSphere(*this, V3(s.x, s.y, 0.0f), s.radius);
}

void BossHenperor::local_onDamaged(GameObject*, V3 hitPosition, bool killed) {
  if (killed || !drawsHere()) return;
  ObstacleRules::playGroupAt(u"ricochets", hitPosition, HP::kRicochetPitch, HP::kRicochetPitch);
}

void BossHenperor::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* controller = currentGameController();
  {
    // The server's release reaches every side.
    ClientScope client;
    // Only a side that is not a client sends the release; otherwise each client would send it
    // again.
    if (!client.bActive && controller && controller->enemyBulletLayer)
      controller->enemyBulletLayer->sendReleaseChildren();
  }
  // Everything below is drawn or heard, and its sizes grow with sizeFactor: the flash gets 8 *
  // 1.25 = 10.
  if (!drawsHere() || !controller) return;
  const float s = sizeFactor;
  if (EffectHooks::detail() >= 1 && controller->effectLayer)
    controller->effectLayer->addChild(new SmokeBurst(nullptr, 5, position, EffectRules::kPi / 2.0f, EffectRules::kTwoPi,
                                                     200.0f * s, 600.0f * s, 0.4f * s, 0.8f * s, 0x80800000u,
                                                     0x80800000u, 0xFFFF0000u, 0xFFFF0000u, 0x80000000u, 0x80000000u,
                                                     0.5, 0.25));
  if (controller->underlayLayer) {
    auto* ring = new MeshRenderable(EffectRules::findQuad(u"ringC:0"), 3, position, 0xFFFF0000u, 500.0f * s, 0.75, 0.5);
    ring->rotation.z = EffectRules::kTwoPi * gameRandomFloat();
    ring->updateXform();
    controller->underlayLayer->addChild(ring);
  }
  if (controller->effectLayer)
    controller->effectLayer->addChild(
        new FlashEffect(EffectRules::findSkin(u"flareBig:0"), position, 0xFFFF0000u, 8.0f * s, 4.0));
  HP::playNamed(u"explosionFeathers", position, 0.0f);
  HP::playNamed(u"henperorBreathe1", position, -0.5f);
  controller->local_shakeScreen(0.05f, 2.0f);
}
