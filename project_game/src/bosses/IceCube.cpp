/*
 * Moves an ice cube along a shrinking swirl to its anchor and then holds it there. local_setup
 * prepares the cube with its hit sphere off and starts the fly-in; tick follows the path and,
 * where decisions are made, requests the settled state, whose entry in local_onStateChange turns
 * the sphere on. The anchor is read anew in each tick, so the cube follows it in both states. The
 * swirl values are shared between machines, while the frame animation is local.
 */
#include "bosses/IceCube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/SparkEffect.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "rpc/IceCubeRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(IceCube, Enemy, QEL_FACTORY(IceCube));

namespace IceCubeFile {

constexpr double kPi = std::numbers::pi;
constexpr float kTwoPiF = 2.0f * std::numbers::pi_v<float>;
// The fade takes this share of the fly-in: 2 of the 8 seconds.
constexpr float kFadeInShare = 0.25f;
constexpr UColor kSparkColour = 0xFF0080FFu;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace IceCubeFile

namespace IC = IceCubeFile;

IceCube::IceCube() {
  points = kPoints;
  maxDamagePerHit = 100;
  resistanceMask = 0x40;
  weaknessMask = 0x02;
  dropChance[DROP_POWERUP] = 0.0125f;
  dropCount[DROP_POWERUP] = 1;
  cubeFrames = EffectRules::findSheet(u"bossIceCube");
  if (cubeFrames && !cubeFrames->skins.empty()) setSkin(cubeFrames->skins[0]);
  // Looks only: each machine's own.
  rotation.z = gameRandomFloat() * IC::kTwoPiF;
  framePhase = gameRandomFloat();
  const float sign = (gameRandomNext() & 1u) ? 1.0f : -1.0f;
  // Between about 0.39 and 0.79 runs through the sheet per second, forwards or backwards.
  frameRate = sign * float(IC::kPi / 8.0 * (1.0 + double(gameRandomFloat())));
}

IceCube::~IceCube() = default;

V3 IceCube::flyInPosition(float t) const {
  // The distance falls with the square of the time left: 500 at t = 0, 125 at 0.5 and 0 at 1. The
  // path therefore ends exactly on the anchor, and settling makes no jump.
  const double d = double(kFlyInReach) * double(1.0f - t) * double(1.0f - t);
  // Over the fly-in this grows by 2, which takes the cosine through 6 full turns and the sine
  // through 4.
  const double a = 2.0 * double(t) + swirlPhase;
  return anchor + V3(float(std::cos(6.0 * IC::kPi * (double(swirlX) + a)) * d), float(std::sin(4.0 * IC::kPi * a) * d),
                     0.0f);
}

void IceCube::tick(double time, double delta) {
  if (state == STATE_FLY_IN) {
    const float t = std::clamp(float(timeInState / kFlyInSeconds), 0.0f, 1.0f);
    position = flyInPosition(t);
    // After 1 s t is 0.125 and the alpha 127. Only the top byte of the colour is replaced below.
    const auto alpha = uint32_t(255.0f * std::clamp(t / IC::kFadeInShare, 0.0f, 1.0f));
    color = (color & 0x00FFFFFFu) | (alpha << 24);
    // A machine that doesn't decide waits here with t held at 1, so its cube rests on the anchor
    // until the state change arrives.
    if (t >= 1.0f && BossSpawn::decidesHere()) gotoState(STATE_SETTLED, 0.0);
  } else if (state == STATE_SETTLED) {
    position = anchor;
  } else {
    position = V3();
  }
  if (BossSpawn::drawsHere() && cubeFrames && !cubeFrames->skins.empty()) {
    framePhase = float(std::fmod(double(framePhase) + double(frameRate) * delta, 1.0));
    // fmod keeps the sign, so a backward run gives a negative phase that is lifted into range. A
    // tiny negative one can round up to exactly 1, which is why the frame number below is capped
    // at n - 1.
    if (framePhase < 0.0f) framePhase += 1.0f;
    const auto n = int32_t(cubeFrames->skins.size());
    setSkin(cubeFrames->skins[size_t(std::min(int32_t(framePhase * float(n)), n - 1))]);
  }
  updateXform();
  tickRules(time, delta);
}

void IceCube::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float age = float(timeInState);
  packet.doFloat16(&age);
  // Only a reader takes the value back, so writing doesn't round the sender's own time to the
  // packet's precision. The swirl phase is handled alike.
  if (!packet.isWriting()) timeInState = age;
  packet.doVarInt(&partIndex);
  packet.doFloat16(&anchorOffset[0]);
  packet.doFloat16(&anchorOffset[1]);
  packet.doFloat16(&anchor.x);
  packet.doFloat16(&anchor.y);
  // The anchor's z isn't sent; it is set to 0 on writing and reading alike.
  anchor.z = 0.0f;
  packet.doFloat16(&swirlX);
  float phase = float(swirlPhase);
  packet.doFloat16(&phase);
  if (!packet.isWriting()) swirlPhase = phase;
  // A received part number is held to the range that local_setup enforces; anything else becomes
  // part 0.
  if (!packet.isWriting() && (partIndex < 0 || partIndex >= kParts)) partIndex = 0;
}

void IceCube::local_onStateChange() {
  // Entering the fly-in must leave the sphere as local_setup made it, switched off.
  if (state != STATE_SETTLED) return;
  if (auto* s = dynamic_cast<HitSphere*>(sphere.get())) s->local_setEnabled(true);
}

void IceCube::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (!BossSpawn::drawsHere()) return;
  const float s = scale.x;
  if (GameWorld* controller = currentGameController(); controller && controller->effectLayer)
    controller->effectLayer->addChild(
        new SparkEffect(4, position, 50.0f * s, 100.0f * s, 0.0f, IC::kTwoPiF, IC::kSparkColour, 0.5f * s, 2.0));
  QelBase* found = qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, u"impactRockSmall") : nullptr;
  if (auto* sound = dynamic_cast<Sound*>(found)) playSoundAt(sound, position, -0.5f, 0.5f);
}

void IceCube::local_setup(int32_t newPartIndex, float offsetX, float offsetY, float size) {
  // Refused before anything is changed, so a bad call leaves the cube as it was.
  if (newPartIndex < 0 || newPartIndex >= kParts) {
    QEL_LOG(u"Warning: an ice cube's part %d is out of range; the set-up is refused.", newPartIndex);
    return;
  }
  Enemy::local_construct();
  anchorOffset[0] = IC::finiteOr0(offsetX);
  anchorOffset[1] = IC::finiteOr0(offsetY);
  partIndex = newPartIndex;
  const float s = IC::finiteOr0(size);
  setScale(s, s, s);
  // Both draws come from the synchronised generator: their number and order must stay alike on
  // every side, or the paths part.
  swirlX = BossSpawn::netF(1.0f);
  swirlPhase = double(BossSpawn::netF(1.0f));
  local_setHealth(kHealth, -1);
  auto* hit = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(hit);
  hit->attach(this, V3(), kSphereRadius);
  hit->sendNetPostReplicate();
  hit->sendNetPostReplicateLate();
  // Off during the fly-in; the link stored below is how local_onStateChange finds the sphere
  // again.
  hit->setEnabled(false);
  hitSpheres.sendAddChild(hit);
  sphere.set(hit);
  gotoState(STATE_FLY_IN, 0.0);
}

void IceCube::setup(int32_t newPartIndex, float offsetX, float offsetY, float size) {
  RPC_IceCube_setup::call(this, newPartIndex, offsetX, offsetY, size);
}
