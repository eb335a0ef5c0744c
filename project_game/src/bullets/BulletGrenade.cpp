/*
 * Simulates a spinning grenade that bounces off the view's sides and floor and explodes when a
 * bounce is too slow or it touches a player sphere. Every machine integrates the motion in tick,
 * but runRules runs only where hits are decided. It passes each surviving bounce on through
 * setMotion, with position and velocity, so that the other copies continue from the same state,
 * and ends the flight through explode.
 */
#include "bullets/BulletGrenade.h"

#include <algorithm>
#include <cmath>

#include "base/GameRandom.h"
#include "base/LogicalScreen.h"
#include "base/Matrix4.h"
#include "audio/Sound.h"
#include "engine/ContextBlender.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Camera.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/BulletGrenadeRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletGrenade, Bullet, QEL_FACTORY(BulletGrenade));

namespace BulletGrenadeFile {

// The sound of the name at the point (only where the game is shown), or
// nothing where the data has none.
void playAt(const char16_t* name, V3 at, float pitch) {
  QelBase* found = qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, name) : nullptr;
  if (auto* sound = dynamic_cast<Sound*>(found)) GameObject::playSoundAt(sound, at, pitch, pitch);
}

}  // namespace BulletGrenadeFile

BulletGrenade::BulletGrenade() {
  setSkin(EffectRules::findSkin(u"specialForcesLimbs:3"));
  // The spin lies within one turn a second either way: a random 0.75 gives half a turn a second,
  // and values below 0.5 turn the other way.
  spin = EffectRules::kTwoPi * (2.0f * gameRandomFloat() - 1.0f);
  spinAngle = EffectRules::kTwoPi * gameRandomFloat();
}

float BulletGrenade::floorOf(const GameWorld& controller) {
  const Camera* camera = controller.contextPlayfield ? static_cast<const Context*>(controller.contextPlayfield)->camera
                                                     : nullptr;
  // Without a camera the eye takes the standard distance, which makes s 1 at zoom 1 and puts the
  // floor 25 above the bottom edge; at zoom 2, s is 0.5 and the offset 18.75.
  const float eye = camera ? camera->eye.z : -float(kLogicalScreenWidth / 2);
  const float s = eye / -float(kLogicalScreenWidth / 2) / controller.debugZoom;
  return controller.visibleRect.bottom + 0.5f * 25.0f * (1.0f + s);
}

void BulletGrenade::tick(double time, double delta) {
  QelBase::tick(time, delta);
  spinAngle = float(double(spinAngle) + double(spin) * delta);
  // The spin is each machine's own look: it turns the picture, not the
  // grenade's replicated pose.
  preXform = matrixRotationYawPitchRoll(0.0f, 0.0f, spinAngle);
  // A client's copy takes the server's bounce before its own tick of the
  // frame, after which the server's copy made no step more.
  if (waitsForNextFrame()) {
    // The grenade has not moved, but preXform has just changed, so the transform still needs
    // refreshing.
    updateXform();
    return;
  }
  const auto dt = float(delta);
  // Velocity is updated before position, so each step already uses the new speed; the order is
  // shared by all copies and has to stay so for them to agree.
  velocity.x += gravity.x * dt;
  velocity.y += gravity.y * dt;
  velocity.z += gravity.z * dt;
  position.x += velocity.x * dt;
  position.y += velocity.y * dt;
  position.z += velocity.z * dt;
  updateXform();
  if (decidesHits()) runRules();
}

void BulletGrenade::runRules() {
  GameWorld* controller = currentGameController();
  if (!controller) return;
  const V3 at = position;
  const GameWorld::Rect& r = controller->visibleRect;
  bool bounced = false;
  // Each bounce also requires outward motion. Without that, a grenade still outside the edge after
  // turning would bounce again on the next tick.
  if (r.left > at.x && velocity.x < 0.0f) {
    velocity.x = std::fabs(velocity.x);
    bounced = true;
  }
  if (at.x > r.right && velocity.x > 0.0f) {
    velocity.x = -std::fabs(velocity.x);
    bounced = true;
  }
  if (floorOf(*controller) > at.y && velocity.y < 0.0f) {
    velocity.y = std::fabs(velocity.y);
    // The floor takes half the speed on every axis, so (80, -120) leaves as (40, 60); the sides
    // take none.
    velocity = velocity * 0.5f;
    // explode marks the grenade dead within this call, which is why bDead is tested again before
    // the bounce is sent.
    if (velocity.y < kSlowBounce) explode(at);
    if (!bDead) setMotion(at, velocity);
  } else if (bounced && !bDead) {
    setMotion(at, velocity);
  }
  // This stops the touch test from exploding the same grenade a second time in one tick.
  if (bDead) return;
  // firstTarget is used only to find a touching sphere; the hit itself comes from blast, called by
  // explode.
  if (firstTarget(playerSpheres(*controller), [&at](const HitSphere& s) { return s.sweepContains(at, kTouch); }))
    explode(at);
}

void BulletGrenade::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  velocity.z = 0.0f;
}

void BulletGrenade::local_launch(V3 at) {
  Bullet::local_construct(nullptr);
  // Without a role the launch falls back to angle 0 and speed 100.
  const float a = THEROLE ? THEROLE->netRandom.getF(EffectRules::kPi) : 0.0f;
  const float s = 100.0f + (THEROLE ? THEROLE->netRandom.getF(200.0f) : 0.0f);
  position = at;
  updateXform();
  velocity = V3(s * std::cos(a), s * std::sin(a), 0.0f);
}

void BulletGrenade::local_setMotion(V3 at, V3 newVelocity) {
  position = at;
  updateXform();
  velocity = newVelocity;
  // The note makes waitsForNextFrame hold back the client's own step, which would otherwise come
  // on top of the received position.
  if (isPureClient()) noteLaunchFrame();
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
  // t is 0 at kFullPitchSpeed or faster and 1 at rest, so a bounce at half that speed plays with a
  // pitch of -0.25.
  const float t = std::clamp((speed - kFullPitchSpeed) / (0.0f - kFullPitchSpeed), 0.0f, 1.0f);
  BulletGrenadeFile::playAt(u"grenadeBounce", position, -0.5f * t);
}

void BulletGrenade::blast(V3 at) {
  // The blast hits at most one sphere, the first within kBlast.
  if (GameWorld* controller = currentGameController())
    hitFirstTarget(playerSpheres(*controller), [&at](const HitSphere& s) { return s.sweepContains(at, kBlast); });
}

void BulletGrenade::local_explode(V3 at) {
  // Only the deciding machine marks the grenade dead; other copies just show the explosion.
  if (decidesHits()) bDead = true;
  {
    ServerScope server;
    if (server.bActive) return;
  }
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  // The sparks depend on the detail level, while the smoke and sound below do not.
  if (EffectHooks::detail() >= 1)
    controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:1"), 10,
                                                        position, 0.0f, EffectRules::kTwoPi, 50.0f, 300.0f, 0.5f,
                                                        1.0f, 0.25));
  controller->effectLayer->addChild(new SmokeBurst(10, at, 10.0f, 100.0f, 0.0f, EffectRules::kTwoPi, 1.0f, 2.0f,
                                                   0x80800000u, 0xFFFF0000u, 0x80FFFF00u, nullptr, nullptr, nullptr,
                                                   0.75, 1.5));
  BulletGrenadeFile::playAt(u"explosionMedium", position, 0.0f);
}

void BulletGrenade::setMotion(V3 at, V3 newVelocity) { RPC_BulletGrenade_setMotion::call(this, at, newVelocity); }

void BulletGrenade::explode(V3 at) {
  // The blast's hit comes first and outside the explosion's call, so that
  // the hit's call, and what the ship's loss makes, reach every machine.
  if (decidesHits()) blast(at);
  RPC_BulletGrenade_explode::call(this, at);
}
