/*
 * Works out the fruit's place and size anew in each tick from its age instead of keeping a
 * velocity. local_spawn fixes the curve's ends and draws the duration and sway values, and tick
 * turns them into a position and scale. The serialized state carries those same inputs, so a copy
 * that receives it can carry on the motion.
 */
#include "pickups/CollectiblePlant.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Easing.h"
#include "base/GameRandom.h"
#include "fx/EffectRules.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/CollectiblePlantRPCTable.h"

QEL_REGISTER_CLASS(CollectiblePlant, Collectible, QEL_FACTORY(CollectiblePlant));

namespace {

// A double time as it travels: narrowed to float, as a 16-bit float, widened.
void doTime(Packet& packet, double& value) {
  float f = float(value);
  packet.doFloat16(&f);
  // Writing back serves both directions: a reader gets the value, and a writer goes on with the
  // rounded one it sent, so both sides compute alike.
  value = double(f);
}

void doPointXY(Packet& packet, V3& point) {
  packet.doFloat16(&point.x);
  packet.doFloat16(&point.y);
  point.z = 0.0f;
}

}  // namespace

CollectiblePlant::CollectiblePlant() {
  points = kPoints;
  collisionSensitivity = 0.25f;
  setSkin(EffectRules::findSkin(u"cavePlant:5"));
  rotation.z = gameRandomFloat() * EffectRules::kTwoPi;
  updateXform();
}

void CollectiblePlant::local_spawn(V3 point, float angle, float distance, UColor colour) {
  startPosition = point;
  endPosition = startPosition + V3(std::cos(angle), std::sin(angle), 0.0f) * distance;
  color = colour;
  duration = double(sessionRandom(2.0f)) + 1.0;
  swayFrequency = double(sessionRandom(2.0f)) + 2.0;
  swayPhase = double(sessionRandom(EffectRules::kTwoPi));
}

void CollectiblePlant::tick(double time, double delta) {
  age += delta;
  {
    ClientScope client;
    // Clients do not remove the fruit themselves; past the duration their copy goes on with its
    // size clamped to 0.
    if (!client.bActive && age > duration) {
      bDead = true;
      return;
    }
  }
  const V3 p = ease(startPosition, endPosition, 3, float(age));
  const float fall = float(age * -64.0);
  const float f = std::clamp(float(age) / float(duration), 0.0f, 1.0f);
  // The factor f lets the sway grow from nothing, so the fruit starts on its curve: with duration
  // 2 and age 1 it swings at most 8 units either way.
  const float sway = float(std::cos(swayFrequency * age + swayPhase) * 16.0) * f;
  const float d = float(duration * 0.85);
  // With duration 2 the shrinking starts at 1.7; at age 1.85 g is 0.5 and the fruit has half its
  // size.
  const float g = std::clamp((float(age) - d) / (float(duration) - d), 0.0f, 1.0f);
  const float size = 1.0f - g;
  position = V3(p.x + sway, p.y + fall, p.z);
  scale = V3(size, size, 1.0f);
  updateXform();
  // Called last, so that the collect test uses the place just computed.
  Collectible::tick(time, delta);
}

void CollectiblePlant::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  doPointXY(packet, startPosition);
  doPointXY(packet, endPosition);
  for (double* t : {&duration, &swayFrequency, &swayPhase, &age}) doTime(packet, *t);
  uint32_t word = color;
  packet.doU32(&word);
  color = word;
}

void CollectiblePlant::local_collect(HitSphere* sphere) {
  Collectible::local_collect(sphere);
  if (auto* sound = dynamic_cast<Sound*>(soundResource(u"plantCollect"))) playSoundAt(sound, position, 0.0f, 0.0f);
}

void CollectiblePlant::spawn(V3 point, float angle, float distance, UColor colour) {
  RPC_CollectiblePlant_spawn::call(this, point, angle, distance, colour);
}
