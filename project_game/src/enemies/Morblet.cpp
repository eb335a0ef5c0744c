/*
 * Moves, draws and arms a creature whose pose is derived from its navigator, a flap phase and a
 * knock-back offset. The tick advances the navigator and the phase, places the body, turns the
 * face outside the server, then steps the offset; a hit can place the body again through the same
 * routine. The set-up senders go through RPC classes to local_ methods that mostly store plain
 * numbers, and updateSkinStyle turns the look's numbers into a skin, a face sheet and a colour.
 * Draws that must agree between sides use THEROLE's generator, while gaze and effects use the
 * game's own.
 */
#include "enemies/Morblet.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "enemies/Corona.h"
#include "enemies/Football.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/Feather.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/MorbletRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/ImpactPush.h"
#include "world/LaidEgg.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(Morblet, Enemy, QEL_FACTORY(Morblet));

namespace {

constexpr float kPi = InterpolatedValue::PI;
constexpr float kHalfPi = InterpolatedValue::HALF_PI;
constexpr float kTwoPi = InterpolatedValue::TWO_PI;
// The gaze turns at this rate, linearly; the knock-back glides back at its
// own, easing out.
constexpr float kLookRate = 2.0f;
constexpr int32_t kLookEasing = 1;
constexpr float kKnockRate = 4.0f;
constexpr int32_t kKnockEasing = 3;
// Navigator orientation modes in which the heading is a quarter turn ahead.
constexpr int32_t kTurnedModes[] = {5, 7};
constexpr float kBob = 4.0f;
constexpr float kPulseDivisor = 32.0f;
constexpr float kEggRelease = 10.0f;
// The coin carrier: one in this many drops this many coins of kind 6.
constexpr uint32_t kCoinCarrierOdds = 200;
constexpr int32_t kCoinDrop = 6;
constexpr int32_t kCoinCarrierCoins = 3;
constexpr V3 kSphereOffset{0.0f, -4.0f, 0.0f};
constexpr const char16_t* kFaceSheets[Morblet::kFaces] = {u"morbletFace", u"morbletFacePilotHelmet",
                                                         u"morbletFaceDiveHelmet", u"morbletFaceCostume"};

// Yields null without a core or a resource manager. The callers pass the result through
// dynamic_cast, which turns null into null, so they test just once.
QelBase* findResource(const char16_t* name) {
  ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
  return resources ? resources->find(false, name) : nullptr;
}

// A sound of the group, or none where the data has no such group.
Sound* pickFrom(SoundGroup* group) { return group && group->sounds.getChildCount() > 0 ? group->pick() : nullptr; }

float netRandomF(float max) { return THEROLE ? THEROLE->netRandom.getF(max) : 0.0f; }
uint32_t netRandomI(uint32_t n) { return THEROLE ? THEROLE->netRandom.getI(n) : 0u; }

// The ship of this machine's player, when it has one.
const PlayerShip* localPlayerShip() {
  QelBase* list = GameServices::get().playerInfoList();
  if (!list || !THEROLE) return nullptr;
  for (ChildIterator it(list); !it.bAtEnd; it.step())
    if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>()); player && player->hostUID == THEROLE->hostUID)
      return player->getShip();
  return nullptr;
}

int32_t skinCount(const Texture* sheet) { return sheet ? int32_t(sheet->skins.size()) : 0; }

} // namespace

// Subclasses overwrite these defaults in their own constructors. That works because health and
// points are computed later, in local_construct and netPostReplicate. The flap phase drawn here
// lasts until local_construct replaces it with one from the session's generator.
Morblet::Morblet()
    : hitSounds(dynamic_cast<SoundGroup*>(findResource(u"morbletPlucks"))),
      wingTexture(EffectRules::findSheet(u"morbletWings")),
      lookAngle(kLookRate, kLookEasing, true),
      flapPhase(gameRandomFloat()),
      knockOffset(kKnockEasing, kKnockRate) {
  bMayCarryKey = true;
  coronaSize = 200.0f;
  minFireSeparation = 3.0;
  maxFireSeparation = 30.0;
  weaknessMask = 0x80;
  resistanceMask = 0;
  dropChance[15] = 0.05f;
  dropCount[15] = 1;
  dropChance[16] = 0.8f;
  dropCount[16] = 1;
  wings.bDecoration = true;
  face.bDecoration = true;
}

Morblet::~Morblet() = default;

// The underwear flag matters for the zigzag body alone. A null result is how updateSkinStyle
// learns that the style is unknown.
const char16_t* Morblet::bodySheetName(int32_t style, bool bUnderwear) {
  switch (style) {
    case MORBLET_BODY_ZIGZAG: return bUnderwear ? u"morbletBodyUnderwear" : u"morbletBodyZigzag";
    case MORBLET_BODY_PILOT: return u"morbletBodyPilot";
    case MORBLET_BODY_METAL: return u"morbletBodyMetal";
    default: return nullptr;
  }
}

int32_t Morblet::wrapFrame(int32_t i, int32_t n) {
  // The remainder keeps the sign of i, so a negative index needs n added: -1 of 4 gives -1 and
  // then 3, while 6 of 4 gives 2.
  const int32_t r = i % n;
  return r < 0 ? r + n : r;
}

int32_t Morblet::faceFrame(int32_t n, float angle) {
  // With 8 skins a wrapped angle of pi gives u = 0.5 and frame 4. At u = 1 the product would be 8,
  // one past the end, which the min below brings back to 7.
  const float u = std::clamp(InterpolatedValue::wrapAngle(angle) / kTwoPi, 0.0f, 1.0f);
  return std::min(int32_t(float(n) * u), n - 1);
}

void Morblet::tick(double time, double delta) {
  if (!navigator) {
    tickRules(time, delta);
    return;
  }
  // Kept before placeOnNavigator overwrites it, because a hit later in this frame is measured from
  // here.
  const V3 before = position;
  navigator->tick(time, delta);
  flapPhase = float(std::fmod(double(flapRate) * delta + double(flapPhase), 1.0));
  // A triangle wave runs the wing frames up and back within one beat: phases 0.25 and 0.75 both
  // give 0.5, which is frame 2 of a 5-skin sheet (0.5 * 4).
  const float tri = flapPhase < 0.5f ? 2.0f * flapPhase : 2.0f * (1.0f - flapPhase);
  const int32_t wingFrame = int32_t(tri * float(skinCount(wingTexture) - 1));
  const float h = placeOnNavigator();
  {
    ServerScope server;
    if (!server.bActive) tickLook(time, delta, h, wingFrame);
  }
  // Stepped after the pose, so a knock taken before this tick is shown once at full distance
  // before it starts to glide back.
  knockOffset.step(time, delta, before);
  tickRules(time, delta);
}

float Morblet::placeOnNavigator() {
  const V3 base = navigator->position + knockOffset.value;
  const float c = std::cos(kTwoPi * flapPhase);
  // Width is multiplied by k and height divided by it, so the body stretches without changing its
  // area. At c = 1 the width factor is 1.03125 and the height factor about 0.97.
  const float k = 1.0f + c / kPulseDivisor;
  float h = navigator->rotation;
  if (std::ranges::find(kTurnedModes, navigator->orientationMode) != std::end(kTurnedModes)) h -= kHalfPi;
  // The bob runs along the body's own upright axis. With h = 0 that is y: the offset is -4 at
  // phase 0 and +4 at phase 0.5.
  const float b = -kBob * c;
  position = base + V3(std::cos(h + kHalfPi), std::sin(h + kHalfPi), 0.0f) * b;
  rotation = V3(0.0f, 0.0f, h);
  scale = V3(bodyScale * k, bodyScale / k, 1.0f);
  // Comes last because the transform has to be rebuilt from the new position, rotation and scale.
  updateXform();
  return h;
}

void Morblet::tickLook(double time, double delta, float heading, int32_t wingFrame) {
  if (time > nextLookTime) {
    switch (lookAt) {
      case MORBLET_LOOK_DEFAULT:
        lookAngle.set(-kHalfPi);
        nextLookTime = time + 10.0;
        break;
      case MORBLET_LOOK_RANDOM: {
        // The game's generator is enough here, since the gaze runs outside the server alone.
        // Drawing from the session's generator would advance it on some sides and not on others.
        // The next look follows after 0.5 to 2 s.
        const float r1 = gameRandomFloat();
        lookAngle.setTarget(kTwoPi * r1, 0.0f);
        nextLookTime = time + 0.5 + 1.5 * double(gameRandomFloat());
        break;
      }
      // The heading is subtracted because the face is drawn with the body's rotation. A ship in
      // the direction pi/2 seen by a body with heading pi/2 therefore needs a gaze of 0.
      case MORBLET_LOOK_AT_PLAYER:
        // Without a ship of the local player's the gaze holds.
        if (const PlayerShip* ship = localPlayerShip())
          lookAngle.setTarget(std::atan2(ship->position.y - position.y, ship->position.x - position.x) - heading, 0.0f);
        // Set even when no ship was found, so the player list is searched about four times a
        // second and not in each frame.
        nextLookTime = time + 0.25;
        break;
      // An unknown mode from the packet or a call picks no new target, and the gaze just finishes
      // its current turn.
      default: break;
    }
  }
  lookAngle.tick(time, delta);
  // Until a face sheet is set there is no face to turn.
  if (const int32_t n = skinCount(faceTexture); n > 0)
    face.set(faceTexture->skins[size_t(faceFrame(n, lookAngle.value))], &position, &rotation, &scale, nullptr, nullptr);
  if (skinCount(wingTexture) > 0)
    wings.set(wingTexture->skins[size_t(std::max(wingFrame, 0))], &position, &rotation, &scale, nullptr, nullptr);
}

void Morblet::render() {
  wings.render();
  Enemy::render();
  face.render();
}

void Morblet::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // Read into a local first, so that a bad style never reaches torsoStyle, where updateSkinStyle
  // would treat it as fatal. The order of the fields below is the packet's format, and both
  // directions share it.
  int32_t style = torsoStyle;
  packet.doVarInt(&style);
  packet.doVarInt(&faceStyle);
  packet.doVarInt(&subSkin);
  packet.doBytes(&brightness, 1);
  packet.doVarInt(&lookAt);
  // Writing ends here because there is nothing to store. After a read error the local style cannot
  // be relied on, so torsoStyle keeps its value.
  if (packet.isWriting() || packet.hasError()) return;
  if (style >= 0 && style < kBodyStyles) {
    torsoStyle = style;
  } else {
    QEL_LOG(u"Warning: a Morblet's unknown body style %d is dropped.", style);
    packet.failRead(u"a Morblet of an unknown body style");
  }
}

void Morblet::netPostReplicate() {
  Enemy::netPostReplicate();
  const GameWorld* controller = currentGameController();
  const int32_t planet = controller ? controller->planet : 0;
  const float p = controller ? controller->waveProgress : 0.0f;
  points = pointsBase + pointsPerPlanet * planet;
  // The chances grow with wave progress: kind 0 goes from 1 in 45 at p = 0 to 1 in 30 at p = 1,
  // and kind 1 from 1 in 50 to 1 in 30. Kind 2 stays at 1 in 70.
  dropChance[0] = float(1.0 / double(45.0f - 15.0f * p));
  dropChance[1] = float(1.0 / double(50.0f - 20.0f * p));
  dropChance[2] = float(1.0 / 70.0);
  for (int32_t kind : {0, 1, 2}) dropCount[kind] = 1;
  // The packet carries style numbers and no sheets, so the skin, face sheet and colour have to be
  // derived again here.
  updateSkinStyle();
}

void Morblet::local_construct() {
  Enemy::local_construct();
  const GameWorld* controller = currentGameController();
  // With the default fields, planet 0 gives 100 health and planet 2 gives 300.
  local_setHealth(healthBase + healthPerPlanet * (controller ? controller->planet : 0), -1);
  // This draw and the flap phase below come from the synchronised generator. Their number and
  // order must be the same on each side, or later draws would no longer match.
  if (netRandomI(kCoinCarrierOdds) == 0) {
    dropChance[kCoinDrop] = 1.0f;
    dropCount[kCoinDrop] = kCoinCarrierCoins;
  }
  flapPhase = netRandomF(1.0f);
  auto* sphere = new HitSphere();
  // The sphere is registered and attached before its post-replicate calls, and it joins hitSpheres
  // last, when it is complete.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, kSphereOffset, kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
}

void Morblet::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  // A killing hit gets neither flinch nor hit sound; local_onKilled supplies the death effects.
  if (killed) return;
  // The callback runs inside knock, and only when this frame's step has already been made. It must
  // therefore bring along whatever was placed from the old pose: the corona and a hanging ball.
  knockOffset.knock(position, hitPosition, kKnockDistance * ImpactPush::of(attacker), [this] {
    if (!navigator) return;
    placeOnNavigator();
    // The corona follows the pose after it, in this frame's rules.
    if (Corona* c = getCorona()) {
      c->position = position;
      c->updateXform();
    }
    // A ball that hangs below it and has stepped already follows too.
    Football::followKicker(*this);
  });
  ServerScope server;
  if (!server.bActive)
    if (Sound* sound = pickFrom(hitSounds)) playSoundAt(sound, hitPosition, hitPitch, hitPitch + 0.2f);
}

void Morblet::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  ServerScope server;
  // The base class's kill handling above runs on each side that gets the call; smoke, feather and
  // sound are left out on the server.
  if (server.bActive) return;
  spawnDeathEffects();
  if (Sound* sound = pickFrom(dynamic_cast<SoundGroup*>(findResource(u"morbletDies"))))
    playSoundAt(sound, position, hitPitch, hitPitch + 0.2f);
}

void Morblet::spawnDeathEffects() {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  // Grey smoke and a white flash in every direction, living 1 to 2 s.
  controller->effectLayer->addChild(new SmokeBurst(4, position, 10.0f, 50.0f, 0.0f, kTwoPi, 0.5f, 1.0f, 0u,
                                                   0xFF808080u, 0xFFFFFFFFu, nullptr, nullptr, nullptr, 0.5, 1.0));
  if (EffectHooks::detail() < 1) return;
  // Speed lies between 25 and 50 and the angle anywhere in the circle. Both come from the game's
  // generator, because sides may differ in detail level and so in whether they draw at all.
  const float speed = 25.0f + 25.0f * gameRandomFloat();
  const float angle = kTwoPi * gameRandomFloat();
  controller->effectLayer->addChild(new Feather(3, position, speed, angle));
}

void Morblet::local_attack(V3 at, int32_t) {
  GameWorld* controller = currentGameController();
  // The egg flies opposite to the background direction. Without a controller that is pi/2 + pi,
  // which points along negative y.
  const float a = (controller ? controller->backgroundDirection.value : kHalfPi) + kPi;
  const float p = controller ? controller->waveProgress : 0.0f;
  // The upper limit rises with wave progress: speeds lie between 50 and 100 at p = 0 and between
  // 50 and 250 at p = 1. The draw is synchronised, so the eggs of all sides fly alike.
  const float speed = 50.0f + netRandomF(50.0f + 150.0f * p);
  // The egg, built beside the enemies, goes by its class.
  QelBase* egg = createObjectOfClass(GameClass::Egg5);
  auto* laid = dynamic_cast<LaidEgg*>(egg);
  QEL_ASSERT(laid!=NULL);
  // Registration precedes the launch and the send calls; the egg enters the bullet layer last,
  // already launched.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(egg);
  laid->launch(at + V3(std::cos(a), std::sin(a), 0.0f) * (kEggRelease * bodyScale), a, speed, 1.0f, true);
  egg->sendNetPostReplicate();
  egg->sendNetPostReplicateLate();
  if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(egg);
  if (auto* sound = dynamic_cast<Sound*>(findResource(u"eggDrop"))) playSoundAt(sound, at, -0.25f, 0.25f);
}

bool Morblet::refusesPeerStyle(int32_t style) {
  ReplicationRole* role = ReplicationRole::current;
  // With no call sender the style did not come from a peer. Returning false lets the caller go on
  // to updateSkinStyle, which reports the fatal error.
  if (!role || !role->getCallSender()) return false;
  QEL_LOG(u"Warning: a Morblet's unknown body style %d is dropped.", style);
  role->rejectCall(u"a Morblet of an unknown body style");
  return true;
}

void Morblet::local_setSkinStyle(int32_t newTorsoStyle, int32_t newSubSkin) {
  // The range test must come first, since refusesPeerStyle logs and rejects the call as a side
  // effect.
  if ((newTorsoStyle < 0 || newTorsoStyle >= kBodyStyles) && refusesPeerStyle(newTorsoStyle)) return;
  torsoStyle = newTorsoStyle;
  subSkin = newSubSkin;
  updateSkinStyle();
}

void Morblet::local_setFace(int32_t newFaceStyle) {
  faceStyle = newFaceStyle;
  updateSkinStyle();
}

void Morblet::local_setBrightness(float level) {
  // Clamping precedes the cast because converting a float outside the byte's range is undefined. A
  // level of 0.5 is cut to 127.
  brightness = uint8_t(255.0f * std::clamp(level, 0.0f, 1.0f));
  updateSkinStyle();
}

// The running wait is not reset, so a new mode takes effect at the next look decision, up to 10 s
// later after the default pose.
void Morblet::local_setLookMode(int32_t newLookAt) { lookAt = newLookAt; }

void Morblet::construct() { RPC_Morblet_construct::call(this); }
void Morblet::setSkinStyle(int32_t newTorsoStyle, int32_t newSubSkin) {
  RPC_Morblet_setSkinStyle::call(this, newTorsoStyle, newSubSkin);
}
void Morblet::setFace(int32_t newFaceStyle) { RPC_Morblet_setFace::call(this, newFaceStyle); }
void Morblet::setBrightness(float level) { RPC_Morblet_setBrightness::call(this, level); }
void Morblet::setLookMode(int32_t newLookAt) { RPC_Morblet_setLookMode::call(this, newLookAt); }

// The report of an unknown body names a fixed place (Morblet, line 216), the
// one by which crash reports of this error are known.
void Morblet::updateSkinStyle() {
  const GameWorld* controller = currentGameController();
  const bool bUnderwear = controller && controller->unlockables[kUnlockableUnderwear];
  const char16_t* bodyName = bodySheetName(torsoStyle, bUnderwear);
  if (!bodyName) ErrorManager::fatalMessage(u"Unknown body skin.", "Morblet::updateSkinStyle", "src\\Morblet", 216);
  Texture* body = EffectRules::findSheet(bodyName);
  const int32_t n = skinCount(body);
  if (n == 0) QEL_FATAL(u"Could not find resource '%s:0'.", UString(bodyName));
  // The frame count has been checked by now; wrapFrame would otherwise divide by zero. A subSkin
  // beyond the sheet wraps round instead of failing.
  setSkin(body->skins[size_t(wrapFrame(subSkin, n))]);
  // faceStyle arrives unchecked from packets and calls, so it is tested before it indexes the
  // table. A value out of range keeps the present face sheet.
  if (faceStyle >= 0 && faceStyle < kFaces) faceTexture = EffectRules::findSheet(kFaceSheets[faceStyle]);
  const UColor grey = brightness;
  // The level is copied into red, green and blue under full alpha: 127 gives 0xFF7F7F7F.
  color = 0xFF000000u | grey << 16 | grey << 8 | grey;
}
