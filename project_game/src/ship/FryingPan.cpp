/*
 * Swings a pan around its owner's ship, animates it and tests it for crashes. A set-up goes from
 * setup through the call to local_FryingPan_setup, which checks the owner's class, and on to
 * local_setup, which stores the orbit and adds the hit sphere. After that each tick turns the
 * angle locally, and setSpin now and then brings the sides back to one value.
 */
#include "ship/FryingPan.h"
#include "rpc/FryingPanRPCTable.h"

#include <cmath>

#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

QEL_REGISTER_CLASS(FryingPan, GameObjectShell, QEL_FACTORY(FryingPan));

namespace {

constexpr float kHalfPi = 1.5707964f;
// The angle correction goes out on every 100th sending frame.
constexpr int32_t kSpinSyncFrames = 100;
// The pan's sphere, in its own frame.
constexpr float kSphereOffsetX = -14.0f;
constexpr float kSphereRadius = 22.0f;

} // namespace

FryingPan::FryingPan() {
  animSheet = dynamic_cast<Texture*>(qelCore->pResourceManager->find(true, u"fryingPan"));
  animPhase = gameRandomFloat();
  if (animSheet && !animSheet->skins.empty()) setSkin(animSheet->skins[0]);
  updateXform();
}

// Runs there and back: with 5 frames, phase 0.25 gives frame 2, 0.5 gives frame 4, the last, and
// 0.75 gives frame 2 again. Needs at least one frame, which tick checks first.
int32_t FryingPan::frameAtPhase(int32_t frames, float phase) {
  const float t = phase < 0.5f ? 2.0f * phase : 2.0f * (1.0f - phase);
  return int32_t(float(frames - 1) * t);
}

void FryingPan::tick(double, double delta) {
  auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.get());
  PlayerObject* ship = owner ? PlayerObject::of(owner) : nullptr;
  if (!ship) return;
  // Wrapping keeps the angle small, so that adding short steps does not lose precision in a long
  // game.
  spinAngle = InterpolatedValue::wrapAngle(float(double(spinSpeed) * delta + double(spinAngle)));
  const float a = spinOffset + spinAngle;
  // The picture is turned a quarter turn back from the radius: straight above the ship, at pi/2,
  // its rotation is 0.
  rotation.z = a - kHalfPi;
  updateXform();
  const V3 at = ship->position;
  position = V3(at.x + std::cos(a) * orbitRadius, at.y + std::sin(a) * orbitRadius, at.z);
  updateXform();
  {
    ClientScope client;
    if (!client.bActive) {
      const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
      // Sends the angle already advanced in this tick. With 0.05 seconds between sending frames a
      // correction goes out every 5 seconds. The fixed spinOffset stays out of it, so pans keep
      // their spacing.
      if (role && role->bNetTick && role->netTickCount % kSpinSyncFrames == 0) setSpin(spinAngle);
      if (ReplicationRole::current && ReplicationRole::current->isServer()) checkCrashCollisions();
    }
  }
  ServerScope server;
  if (server.bActive || !animSheet || animSheet->skins.empty()) return;
  // The remainder keeps the phase below 1, and with it the frame index inside the sheet.
  animPhase = std::fmod(animPhase + float(delta), 1.0f);
  const int32_t frame = frameAtPhase(int32_t(animSheet->skins.size()), animPhase);
  Skin* shown = animSheet->skins[size_t(frame)];
  if (pSkin != shown) {
    setSkin(shown);
    updateXform();
  }
}

void FryingPan::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  for (float* value : {&spinSpeed, &spinAngle, &spinOffset, &orbitRadius}) packet.doFloat16(value);
}

void FryingPan::netPostReplicate() {
  GameObject::netPostReplicate();
  if (GameWorld* GC = currentGameController()) getChildRefs(GC->playerHitSphereList);
}

void FryingPan::local_onCrash(HitSphere*, HitSphere*) {
  ClientScope client;
  if (!client.bActive) bDead = true;
}

void FryingPan::local_setup(PlayerInfo* owner, float radius, float speed, float offset) {
  setPlayerOwner(owner);
  spinSpeed = speed;
  spinOffset = offset;
  orbitRadius = radius;
  // The sphere gets its owner and radius before it joins hitSpheres, so nothing that walks that
  // list meets a half-built one.
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, V3(kSphereOffsetX, 0.0f, 0.0f), kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
}

void FryingPan::local_setSpin(float angle) { spinAngle = angle; }

void FryingPan::setup(PlayerInfo* owner, float radius, float speed, float offset) {
  RPC_FryingPan_setup::call(this, owner, radius, speed, offset);
}

void FryingPan::setSpin(float angle) { RPC_FryingPan_setSpin::call(this, angle); }

void local_FryingPan_setup(FryingPan* target, QelBase* owner, float radius, float speed, float offset) {
  auto* player = dynamic_cast<PlayerInfo*>(owner);
  // A null owner is let through, and tick then does nothing. Only an object of another class is
  // refused.
  if (owner && !player) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a pan set up for no player record");
    return;
  }
  target->local_setup(player, radius, speed, offset);
}
