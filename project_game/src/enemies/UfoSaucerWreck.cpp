/*
 * Simulates the falling wreck of a destroyed saucer. The construct call gives each side the same
 * starting pose and velocity; after that each tick integrates gravity and tumble locally, and
 * serialized state carries the velocity. Where no client scope is active, the wreck is removed
 * once it is no longer visible. Off the server the tick also cycles the lights and leaves smoke,
 * and a kill adds sparks, a burst and a sound.
 */
#include "enemies/UfoSaucerWreck.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "enemies/RicochetRule.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ServerScope.h"
#include "rpc/UfoSaucerWreckRPCTable.h"
#include "world/BackgroundScreen.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(UfoSaucerWreck, Enemy, QEL_FACTORY(UfoSaucerWreck));

namespace UfoSaucerWreckFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr UColor kSmokeColour = 0x80404040u;
constexpr UColor kBurstDark = 0xFF008000u;
constexpr UColor kBurstLight = 0xFF00FF00u;

}  // namespace UfoSaucerWreckFile

UfoSaucerWreck::UfoSaucerWreck() {
  points = 1337;
  bodyFrames = EffectRules::findSheet(u"ufoSaucer");
  lightPhase = gameRandomFloat();
}

UfoSaucerWreck::~UfoSaucerWreck() = default;

ParticleGroup* UfoSaucerWreck::makeSmokePuff(V3 at) {
  namespace F = UfoSaucerWreckFile;
  return new ParticleGroup(ParticleGroup::pieces, 1, at, 0.0f, 10.0f, 0.0f, F::kTwoPi, 1.0f, 2.0f, 0u, F::kSmokeColour,
                           EffectRules::findSheet(u"smoke"), 1.0 / 1.0, 1.0 / 2.0);
}

float UfoSaucerWreck::gravityFor(int32_t sceneryStyle) {
  return sceneryStyle == kUnderwaterScenery ? kUnderwaterGravity : kGravity;
}

void UfoSaucerWreck::tick(double time, double delta) {
  namespace F = UfoSaucerWreckFile;
  GameWorld* controller = currentGameController();
  const float dt = float(delta);
  // Gravity points opposite to the background direction. Without a game world that is half pi +
  // pi, which is straight down along negative y.
  const float down = (controller ? controller->backgroundDirection.value : InterpolatedValue::HALF_PI) + F::kPi;
  const int32_t style =
      controller && controller->contextBackground ? controller->contextBackground->getSceneryStyle() : 0;
  const float g = gravityFor(style);
  // Velocity is updated before position, so this tick's gravity already counts in this tick's
  // movement. Swapping the two would change the path.
  velocity = velocity + V3(std::cos(down), std::sin(down), 0.0f) * (g * dt);
  position = position + velocity * dt;
  // The sign of the tilt picks the spin: a positive angle keeps growing, while zero or a negative
  // one keeps falling. The wreck therefore never reverses its tumble by itself.
  rotation = V3(0.0f, 0.0f, rotation.z > 0.0f ? rotation.z + kTumbleRate * dt : rotation.z - kTumbleRate * dt);
  updateXform();
  {
    ClientScope client;
    if (!client.bActive) {
      const int32_t frame = qelCore ? qelCore->frameNumber : 0;
      // The frame number stops a second visibility update within one frame. With bNoRender set,
      // bVisible is used as it stands.
      if (!bNoRender && visibilityFrame != frame) {
        updateVisibility();
        visibilityFrame = frame;
      }
      if (!bVisible) {
        bDead = true;
        // A wreck that has left view skips the lights, the smoke and the enemy rules for this
        // tick.
        return;
      }
    }
  }
  ServerScope server;
  if (!server.bActive) {
    float phase = std::fmod(lightPhase + kLightRate * dt, 1.0f);
    if (phase < 0.0f) phase += 1.0f;
    lightPhase = std::clamp(phase, 0.0f, 1.0f);
    if (bodyFrames && !bodyFrames->skins.empty()) {
      const int32_t n = int32_t(bodyFrames->skins.size());
      // The lights go on the wreck's own skin, as it has no separate body; the index is capped at
      // the last skin in case the phase rounds up to 1.
      setSkin(bodyFrames->skins[size_t(std::min(int32_t(float(n) * lightPhase), n - 1))]);
    }
    if (EffectHooks::detail() >= 1) {
      smokeTime += delta;
      if (smokeTime >= smokeInterval) {
        // Reset to zero rather than reduced by the interval, so a long tick makes one puff and
        // drops the excess time.
        smokeTime = 0.0;
        if (controller && controller->underlayLayer)
          controller->underlayLayer->addChildFirst(makeSmokePuff(position));
      }
    }
  }
  tickRules(time, delta);
}

void UfoSaucerWreck::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // Only x and y are sent, as 16-bit floats. Clearing z on both sides of the transfer keeps the
  // motion in the plane for sender and receiver alike.
  velocity.z = 0.0f;
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  velocity.z = 0.0f;
}

void UfoSaucerWreck::local_onDamaged(GameObject*, V3 hitPosition, bool killed) {
  // Unlike the saucer's handler, this one does not call a base handler; the ricochet is its whole
  // reaction.
  RicochetRule::onHit(hitPosition, killed);
}

void UfoSaucerWreck::local_onKilled(GameObject* killer) {
  namespace F = UfoSaucerWreckFile;
  Enemy::local_onKilled(killer);
  ServerScope server;
  if (server.bActive) return;
  // The effects grow with the wreck: at scale 2 the sparks' 50 and 300 become 100 and 600. The
  // sparks need a detail level of at least 1, the smoke burst does not.
  const float s = scale.x;
  GameWorld* controller = currentGameController();
  if (controller && controller->effectLayer) {
    if (EffectHooks::detail() >= 1)
      controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:2"), 5,
                                                          position, 0.0f, F::kTwoPi, 50.0f * s, 300.0f * s, 0.5f,
                                                          1.0f, 1.0 / 4.0));
    controller->effectLayer->addChild(new SmokeBurst(8, position, 10.0f * s, 75.0f * s, 0.0f, F::kTwoPi, 0.75f * s,
                                                     1.5f * s, 0u, F::kBurstDark, F::kBurstLight, nullptr, nullptr,
                                                     nullptr, 1.0 / 1.5, 1.0 / 2.0));
  }
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
}

void UfoSaucerWreck::local_construct(V3 at, float angle, V3 newVelocity) {
  Enemy::local_construct();
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  rotation = V3(0.0f, 0.0f, angle);
  updateXform();
  velocity = V3(newVelocity.x, newVelocity.y, 0.0f);
  local_setHealth(kHealth, -1);
  // Two equal spheres, one either side of the centre on the wreck's own x axis, cover its width
  // better than a single one would.
  for (float x : {-kSphereOffset, kSphereOffset}) ObstacleRules::addHitSphere(*this, V3(x, 0.0f, 0.0f), kSphereRadius);
}

void UfoSaucerWreck::construct(V3 at, float angle, V3 newVelocity) {
  // Values are rounded to what a 16-bit float can hold before the call, so the sending side starts
  // from the same numbers as the receivers. Otherwise the separately computed falls would begin
  // slightly apart.
  const auto h = [](float v) { return Wire::float16Value(v); };
  RPC_UfoSaucerWreck_construct::call(this, V3(h(at.x), h(at.y), 0.0f), h(angle),
                                     V3(h(newVelocity.x), h(newVelocity.y), 0.0f));
}
