/*
 * Flies a thrown creature straight until a hit or the screen's edge ends it, while the spin,
 * scream and feathers run where no server scope is active. launch sends the call that leads to
 * local_launch, which sets position, heading and speed; tick then moves the body before testing
 * it. The numbers that tell the creatures apart come from the Values row given to the constructor.
 */
#include "bullets/BulletLaunchMorbling.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/Feather.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/BulletLaunchMorblingRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletLaunchMorbling, Bullet, QEL_FACTORY(BulletLaunchMorbling));

const BulletLaunchMorbling::Values BulletLaunchMorbling::kMorbling = {u"morbling:0", u"morblingDies", 10.0f, 8u, 6};

namespace BulletLaunchMorblingFile {

bool drawsHere() {
  ServerScope server;
  return !server.bActive;
}

}  // namespace BulletLaunchMorblingFile

BulletLaunchMorbling::BulletLaunchMorbling() : BulletLaunchMorbling(kMorbling) {}

// The row is kept by reference, so it must outlive the bullet; a static row does.
BulletLaunchMorbling::BulletLaunchMorbling(const Values& classValues) : values(classValues), spin(randomSpin()) {
  setSkin(EffectRules::findSkin(values.skin));
}

// The two draws stand in separate statements because C++ leaves the order open inside one
// expression. An odd first value and r2 = 0.5 give +3 pi, one and a half turns a second.
float BulletLaunchMorbling::randomSpin() {
  const float sign = (gameRandomNext() & 1u) ? 1.0f : -1.0f;
  const float r2 = gameRandomFloat();
  return (EffectRules::kTwoPi + EffectRules::kTwoPi * r2) * sign;
}

void BulletLaunchMorbling::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  const float reach = values.reach;
  // A true result ends the tick here, before the spin and the feathers.
  if (runEnemyRules([reach, this](const HitSphere& s) { return s.sweepContains(position, reach); })) return;
  if (!BulletLaunchMorblingFile::drawsHere()) return;
  rotation.z = float(double(rotation.z) + double(spin) * delta);
  updateXform();
  if (EffectHooks::detail() >= 1) featherStep(delta);
}

// The timer restarts from 0 and drops the excess, so a tick of 0.2 s makes one try, not four.
// featherChance is a divisor and must not be 0; with 8, about one try in eight sheds one to three
// feathers.
void BulletLaunchMorbling::featherStep(double dt) {
  featherTimer += dt;
  if (featherTimer < featherInterval) return;
  featherTimer = 0.0;
  if (gameRandomNext() % values.featherChance != 0) return;
  const uint32_t count = gameRandomNext() % 3u + 1u;
  GameWorld* controller = currentGameController();
  for (uint32_t i = 0; i < count; ++i) {
    // Both draws come before the layer check, so the generator advances equally with or without a
    // layer.
    const float speedOut = 25.0f + 25.0f * gameRandomFloat();
    const float angle = EffectRules::kTwoPi * gameRandomFloat();
    if (controller && controller->underlayLayer)
      controller->underlayLayer->addChild(new Feather(values.featherKind, position, speedOut, angle));
  }
}

void BulletLaunchMorbling::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletLaunchMorbling::local_launch(V3 at, float angle, float newSpeed) {
  Bullet::local_construct(nullptr);
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  speed = newSpeed;
  if (!BulletLaunchMorblingFile::drawsHere()) return;
  // The launch comes in a peer's packet: a missing or empty scream is
  // silence, not the end of the program.
  auto* group = dynamic_cast<SoundGroup*>(qelCore && qelCore->pResourceManager
                                              ? qelCore->pResourceManager->find(false, values.scream)
                                              : nullptr);
  if (group && group->sounds.getChildCount() > 0) playSoundAt(group->pick(), position, 0.0f, 0.2f);
}

void BulletLaunchMorbling::launch(V3 at, float angle, float newSpeed) {
  RPC_BulletLaunchMorbling_launch::call(this, V3(at.x, at.y, 0.0f), angle, newSpeed);
}
