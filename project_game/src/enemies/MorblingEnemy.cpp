/*
 * Runs a small flapping enemy whose beat is shown by the body's own frames, with eyes drawn over
 * it. The tick lets the base class act first, then derives frame, pulse and heading, places the
 * body and steps the knock-back; placeOnNavigator is shared with the hit handler. The updateXform
 * override hands the body's transform to the eyes, so their position is given in the body's own
 * space. Health, points, drops and the speed of droppings follow the planet or the wave progress
 * kept by the game controller.
 */
#include "enemies/MorblingEnemy.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/Feather.h"
#include "fx/SmokeBurst.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/ImpactPush.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "rpc/MorblingEnemyRPCTable.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(MorblingEnemy, Enemy, QEL_FACTORY(MorblingEnemy));

namespace {

constexpr float kMorblingHalfPi = EffectRules::kPi / 2.0f;
// The navigator's orientation modes that point the enemy up its heading.
constexpr int32_t kUpModeA = 5;
constexpr int32_t kUpModeB = 7;
constexpr uint32_t kWeakDamageTypes = 128;
constexpr float kCoronaSize = 150.0f;
// The drop kinds of a morbling: a power-up, a gift and food of type 2.
constexpr int32_t kDropPowerUp = 0;
constexpr int32_t kDropGift = 1;
constexpr int32_t kDropFood = 5;
constexpr UColor kBrownSmoke = 0xFF806D36u;
constexpr UColor kYellowBurst = 0xFFFFDB6Au;
constexpr int32_t kFeatherKind = 6;

// The local player's ship on this machine, or none.
PlayerShip* localShip() {
  const NetRole* role = THEROLE;
  QelBase* list = GameServices::get().playerInfoList();
  if (!role || !list) return nullptr;
  // Ships are matched by host: the player entry with this machine's hostUID supplies the ship.
  for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>()); player && player->hostUID == role->hostUID)
      return player->getShip();
  return nullptr;
}

QelBase* resource(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, name) : nullptr;
}

} // namespace

MorblingEnemy::MorblingEnemy() : bodyTexture(EffectRules::findSheet(u"morbling")), flapPhase(EffectRules::random()) {
  minFireSeparation = 5.0;
  maxFireSeparation = 50.0;
  bMayCarryKey = true;
  coronaSize = kCoronaSize;
  weaknessMask = kWeakDamageTypes;
  resistanceMask = 0;
  eyes.setSkin(EffectRules::findSkin(u"morblingEyes:0"));
}

// Without a navigator the current rotation is kept. In the two upward modes the navigator's angle
// is a quarter turn ahead of the art, so pi/2 is taken off: a rotation of pi/2 gives an upright
// body at 0.
float MorblingEnemy::bodyHeading() const {
  if (!navigator) return rotation.z;
  const int32_t mode = navigator->orientationMode;
  return mode == kUpModeA || mode == kUpModeB ? navigator->rotation - kMorblingHalfPi : navigator->rotation;
}

void MorblingEnemy::tick(double time, double delta) {
  // Taken before anything in this step moves the body, since a later hit in the same frame is
  // measured from this point.
  const V3 before = position;
  Enemy::tick(time, delta);
  flapPhase = float(std::fmod(double(flapRate) * delta + double(flapPhase), 1.0));
  // Up and back once per beat: with 5 skins, phases 0.25 and 0.75 both show frame 2, and phase 0.5
  // shows the last one, frame 4.
  const float tri = flapPhase < 0.5f ? 2.0f * flapPhase : 2.0f * (1.0f - flapPhase);
  if (bodyTexture && !bodyTexture->skins.empty()) {
    const auto n = int32_t(bodyTexture->skins.size());
    const auto frame = std::clamp(int32_t(tri * float(n - 1)), 0, n - 1);
    if (Skin* skin = bodyTexture->skins[size_t(frame)]) setSkin(skin);
  }
  const float c = std::cos(2.0f * EffectRules::kPi * flapPhase);
  // Width and height change inversely by about 3 percent, so the pulse keeps the body's area.
  const float k = 1.0f + c / 32.0f;
  const float h = bodyHeading();
  rotation = V3(0.0f, 0.0f, h);
  scale = V3(bodyScale * k, bodyScale / k, 1.0f);
  // Must follow the rotation and scale, because it rebuilds the transform from them. The
  // knock-back steps afterwards, so a fresh jump is seen once at its full length.
  placeOnNavigator();
  knockOffset.step(time, delta, before);
  ServerScope server;
  if (!server.bActive && bHasEyes) tickEyes(time, delta, h);
}

void MorblingEnemy::placeOnNavigator() {
  if (navigator) position = navigator->position + knockOffset.value;
  // Also runs without a navigator, so changes to rotation and scale still reach the transform.
  updateXform();
}

// The heading is subtracted from the direction to the ship because the eyes turn with the body.
// The wait is renewed even if no ship is found, which limits the search to one per kLookInterval.
void MorblingEnemy::tickEyes(double time, double delta, float heading) {
  if (time > nextLookTime) {
    // Without a ship the eyes hold their gaze.
    if (PlayerShip* ship = localShip())
      lookAngle.setTarget(std::atan2(ship->position.y - position.y, ship->position.x - position.x) - heading, 0.0f);
    nextLookTime = time + kLookInterval;
  }
  lookAngle.tick(time, delta);
  const float a = lookAngle.value;
  const V3 centre = pSkin ? pSkin->centre : V3{};
  // The eyes move on a circle of radius 1 around a point kEyesHeight from the skin's centre: a
  // gaze of 0 shifts them by (1, 0), one of pi/2 by (0, 1).
  eyes.setPosition(centre.x + std::cos(a), centre.y + kEyesHeight + std::sin(a), centre.z);
}

void MorblingEnemy::render() {
  Enemy::render();
  if (bHasEyes) eyes.render();
}

void MorblingEnemy::netPostReplicate() {
  Enemy::netPostReplicate();
  const GameWorld* GC = currentGameController();
  const int32_t planet = GC ? GC->planet : 0;
  // Clamping keeps the divisor below between 30 and 60, so the power-up and gift chances stay
  // between 1 in 60 and 1 in 30.
  const float progress = GC ? std::clamp(GC->waveProgress, 0.0f, 1.0f) : 0.0f;
  // Planet 0 gives 500 points and planet 3 gives 650.
  points = 50 * (planet + 10);
  dropChance[kDropPowerUp] = dropChance[kDropGift] = 1.0f / (60.0f - 30.0f * progress);
  dropChance[kDropFood] = 1.0f / 30.0f;
  dropCount[kDropPowerUp] = dropCount[kDropGift] = dropCount[kDropFood] = 1;
}

// Overridden so that the eyes follow wherever the transform is rebuilt, including a second placing
// after a hit.
void MorblingEnemy::updateXform() {
  Enemy::updateXform();
  eyes.setPostXform(xform);
}

void MorblingEnemy::local_construct() {
  Enemy::local_construct();
  const GameWorld* GC = currentGameController();
  // Planet 0 gives 50 health and planet 2 gives 150.
  local_setHealth(50 * ((GC ? GC->planet : 0) + 1), -1);
  addHitSphere(*this, kHitRadius);
}

void MorblingEnemy::construct() { RPC_MorblingEnemy_construct::call(this); }

// Works on the enemy passed in, not on a morbling of its own. The sphere is registered and
// attached before its post-replicate calls and joins the owner's list last.
void MorblingEnemy::addHitSphere(Enemy& owner, float radius) {
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(&owner, V3{}, radius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  owner.hitSpheres.sendAddChild(sphere);
}

void MorblingEnemy::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  if (killed) return;
  // The callback needs only the placing, which carries the eyes along through updateXform.
  knockOffset.knock(position, hitPosition, kPush * ImpactPush::of(attacker), [this] { placeOnNavigator(); });
}

void MorblingEnemy::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  ServerScope server;
  // Smoke, feather and sound are skipped on the server; the base class's kill handling has run by
  // then.
  if (server.bActive) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    GC->effectLayer->addChild(new SmokeBurst(4, position, 5.0f, 25.0f, 0.0f, EffectRules::kTwoPi, 0.5f, 1.0f, 0u,
                                             kBrownSmoke, kYellowBurst, nullptr, nullptr, nullptr, 1.0 / 2.0,
                                             1.0 / 3.0));
    // The detail test comes first, so a machine at low detail draws no number here. One kill in
    // five on average releases a feather.
    if (EffectHooks::detail() >= 1 && gameRandomNext() % 5 == 0) {
      const float speed = 25.0f + 25.0f * EffectRules::random();
      const float angle = EffectRules::kTwoPi * EffectRules::random();
      GC->effectLayer->addChild(new Feather(kFeatherKind, position, speed, angle));
    }
  }
  if (auto* group = dynamic_cast<SoundGroup*>(resource(u"morblingDies")))
    playSoundAt(group->pick(), position, 0.0f, 0.2f);
}

void MorblingEnemy::local_attack(V3 at, int32_t) {
  GameWorld* GC = currentGameController();
  const float angle = (GC ? GC->backgroundDirection.value : 0.0f) + EffectRules::kPi;
  const float progress = GC ? std::clamp(GC->waveProgress, 0.0f, 1.0f) : 0.0f;
  // The base speed rises from 75 to 200 with progress, and the synchronised generator adds up to
  // 10; without a role nothing is added.
  const float speed = 75.0f + 125.0f * progress + (THEROLE ? THEROLE->netRandom.getF(10.0f) : 0.0f);
  QelBase* dropping = GameServices::get().launchDroppings(at, angle, speed, 1.0f);
  // When nothing was launched the attack ends here, without a sound.
  if (!dropping) return;
  dropping->sendNetPostReplicate();
  dropping->sendNetPostReplicateLate();
  if (GC && GC->enemyBulletLayer) GC->enemyBulletLayer->sendAddChild(dropping);
  if (auto* sound = dynamic_cast<Sound*>(resource(u"droppingsSound"))) playSoundAt(sound, at, 0.0f, 0.25f);
}
