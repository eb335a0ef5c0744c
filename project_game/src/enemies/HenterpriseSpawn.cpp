/*
 * Flies a spinning craft in a straight line and knocks it off course when it takes a hit it is
 * immune to. Where the role is not a client, the code sheds the coin, works out the knock, sends
 * the new pose and marks the craft dead once it has left the view. construct and setPose send
 * calls whose local_ halves write the state. tick records the frame and delta of its flight step,
 * and local_onImmuneHit uses them to bring a corrected pose up to the same moment.
 */
#include "enemies/HenterpriseSpawn.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/HenterpriseSpawnRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/ShedCoin.h"

QEL_REGISTER_CLASS(HenterpriseSpawn, Enemy, QEL_FACTORY(HenterpriseSpawn));

namespace HenterpriseSpawnFile {

struct SphereRow {
  V3 offset;
  float radius;
};
// The centres lie about 50 apart and neighbouring radii add up to 60 and 55, so the spheres
// overlap and leave no gap along the hull.
constexpr SphereRow kSpheres[] = {{{15, 10, 0}, 30.0f}, {{-35, 10, 0}, 30.0f}, {{65, 5, 0}, 25.0f}};
constexpr float kFullTurn = 6.28319f;
// kSpinLow is half of this range, so subtracting it centres the draw on 0: a draw of 0.5 gives a
// spin of about 0.107.
constexpr float kSpinRange = 0.785398f;
constexpr float kSpinLow = 0.392699f;
constexpr UColor kFlashColour = 0xFFCCCCCCu;
constexpr double kFlashRate = 3.0;
constexpr float kFlashSizePerScale = 4.0f;

// Without a role the draw is 0, so local_construct then gives rotation 0 and a spin of -kSpinLow.
float spawnNetRandomF(float max) { return THEROLE ? THEROLE->netRandom.getF(max) : 0.0f; }

} // namespace HenterpriseSpawnFile

HenterpriseSpawn::HenterpriseSpawn() {
  immunityMask = kImmuneDamageTypes;
  points = 999;
  setSkin(EffectRules::findSkin(u"henterpriseCutscene:1"));
}

HenterpriseSpawn::~HenterpriseSpawn() = default;

bool HenterpriseSpawn::isLeaving(V3 p, V3 v, float left, float top, float right, float bottom) {
  // Being outside an edge is not enough: the craft must also not be moving back. With right at
  // 400, a craft at x = 450 stays with x velocity -20 and is leaving with 0. The y axis points up,
  // so top is the larger value.
  return (p.x > right && v.x >= 0.0f) || (p.x < left && v.x <= 0.0f) || (p.y > top && v.y >= 0.0f) ||
         (p.y < bottom && v.y <= 0.0f);
}

// n is the unit direction from the craft's centre to the hit, and a the heading of what struck it.
void HenterpriseSpawn::knock(V3 n, float a, float& newSpin, V3& newVelocity) {
  const float s = std::sin(a), c = std::cos(a);
  // The cross product of n and the flight direction. A hit straight at the centre gives 0; one on
  // the right side (1, 0) by something flying up gives +1.
  newSpin = std::clamp(newSpin + (n.x * s - n.y * c), -kMaxSpin, kMaxSpin);
  // The dot product of the same two. Something flying right that hits the left side has n = (-1,
  // 0) and product -1, which pushes the craft right by kKnockSpeed. A grazing hit with product 0
  // does not push.
  newVelocity = newVelocity + n * (kKnockSpeed * (n.x * c + n.y * s));
  const float speed = std::sqrt(newVelocity.x * newVelocity.x + newVelocity.y * newVelocity.y +
                                newVelocity.z * newVelocity.z);
  // Keeps opposing pushes from nearly stopping the craft: at a quarter of the minimum, the
  // velocity is multiplied by 4 and keeps its direction. A speed of exactly 0 has no direction to
  // scale and stays.
  if (speed > 0.0f && speed < kMinimumSpeed) newVelocity = newVelocity * (kMinimumSpeed / speed);
}

void HenterpriseSpawn::flyStep(double delta) {
  position = position + velocity * float(delta);
  rotation = V3(0.0f, 0.0f, rotation.z + spin * float(delta));
  updateXform();
}

void HenterpriseSpawn::tick(double time, double delta) {
  flyStep(delta);
  // Kept so that a hit later in this same frame can repeat the step from the corrected pose.
  lastStepFrame = qelCore ? qelCore->frameNumber : -1;
  lastStepDelta = delta;
  {
    ClientScope client;
    if (!client.bActive) {
      const int32_t frame = qelCore ? qelCore->frameNumber : 0;
      // visibilityFrame limits the update to once per frame.
      if (!bNoRender && visibilityFrame != frame) {
        updateVisibility();
        visibilityFrame = frame;
      }
      const GameWorld* controller = currentGameController();
      if (controller && !bVisible) {
        const GameWorld::Rect& r = controller->visibleRect;
        // Only a craft that is out of sight and not on its way back dies, so one that starts
        // outside the field can fly in.
        if (isLeaving(position, velocity, r.left, r.top, r.right, r.bottom)) bDead = true;
      }
    }
  }
  tickRules(time, delta);
}

void HenterpriseSpawn::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  // Only x and y travel, so a reader clears z to keep the flight in the plane.
  if (!packet.isWriting()) velocity.z = 0.0f;
  packet.doFloat16(&spin);
  packet.doVarInt(&coinType);
}

void HenterpriseSpawn::local_construct(V3 at, float speed, float angle, float newScale, int32_t newCoinType) {
  namespace F = HenterpriseSpawnFile;
  Enemy::local_construct();
  local_setHealth(kHealth, -1);
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  velocity = headingDir * speed;
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  // This draw comes before the one for spin; sides that draw from the same random sequence get
  // equal values only if that order is kept.
  rotation = V3(0.0f, 0.0f, F::spawnNetRandomF(F::kFullTurn));
  updateXform();
  setScaleXY(newScale);
  coinType = newCoinType;
  spin = F::spawnNetRandomF(F::kSpinRange) - F::kSpinLow;
  for (const F::SphereRow& row : F::kSpheres) {
    auto* sphere = new HitSphere();
    // The sphere is registered and attached before it is announced, and joins the list last, when
    // it is complete.
    if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
    sphere->attach(this, row.offset, row.radius);
    sphere->sendNetPostReplicate();
    sphere->sendNetPostReplicateLate();
    hitSpheres.sendAddChild(sphere);
  }
}

void HenterpriseSpawn::shedCoin() {
  GameWorld* controller = currentGameController();
  if (auto* coin = createByClass<ShedCoin>(GameClass::CollectibleFloatingCoin)) {
    auto* object = dynamic_cast<QelBase*>(coin);
    if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
    // The coin starts from the craft's place and velocity, set before its state is announced.
    coin->spawn(coinType, position, velocity);
    object->sendNetPostReplicate();
    object->sendNetPostReplicateLate();
    if (controller && controller->dropLayer) controller->dropLayer->sendAddChild(object);
  }
}

void HenterpriseSpawn::local_onImmuneHit(GameObject* attacker, V3 hitPosition) {
  {
    ClientScope client;
    if (!client.bActive) {
      // Runs before the knock, so the coin flies on with the velocity the craft had until the hit.
      if (coinType != 0) shedCoin();
      const V3 d = hitPosition - position;
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // Scales to length 1: (3, 4) becomes (0.6, 0.8). A hit exactly at the centre gives a zero
      // vector, with which knock adds neither spin nor push.
      const V3 n = length == 0.0f ? V3{} : d * (1.0f / length);
      knock(n, attacker ? attacker->heading : 0.0f, spin, velocity);
      setPose(position, velocity, rotation.z, spin);
      // The pose goes to the clients only: the server takes what they read,
      // so that every copy flies on from the same numbers.
      const auto h = [](float v) { return Wire::float16Value(v); };
      local_setPose(V3(h(position.x), h(position.y), 0.0f), V3(h(velocity.x), h(velocity.y), 0.0f), h(rotation.z),
                    h(spin));
      // A client takes the pose before its tick of the frame and flies on
      // from it in that tick: a craft that this side has already moved in
      // the frame whose layers tick now makes that step too.
      const GameWorld* controller = currentGameController();
      if (controller && controller->bTickingLayers && qelCore && lastStepFrame == qelCore->frameNumber)
        flyStep(lastStepDelta);
    }
  }
  // The coin comes off once. Every side forgets it, so that the copies stay
  // alike (only the server sheds it).
  coinType = 0;
  // The sound is for sides that present the game, so the server leaves here, after forgetting the
  // coin.
  ServerScope server;
  if (server.bActive) return;
  if (auto* sound = dynamic_cast<Sound*>(qelCore && qelCore->pResourceManager
                                             ? qelCore->pResourceManager->find(false, u"impactFeather")
                                             : nullptr))
    playSoundAt(sound, position, -0.25f, 0.25f);
}

void HenterpriseSpawn::local_onKilled(GameObject* killer) {
  namespace F = HenterpriseSpawnFile;
  Enemy::local_onKilled(killer);
  ServerScope server;
  if (server.bActive) return;
  // Added without a send, as each side that gets here makes its own flash. Its size follows the
  // craft: a scale of 1.5 gives 6.
  if (GameWorld* controller = currentGameController(); controller && controller->effectLayer)
    controller->effectLayer->addChild(
        new FlashEffect(position, F::kFlashColour, F::kFlashRate, F::kFlashSizePerScale * scale.x));
}

void HenterpriseSpawn::local_setPose(V3 at, V3 newVelocity, float angle, float newSpin) {
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  // Velocity and spin are replaced along with place and angle, because flyStep carries on from all
  // four.
  velocity = newVelocity;
  rotation = V3(0.0f, 0.0f, angle);
  updateXform();
  spin = newSpin;
}

void HenterpriseSpawn::construct(V3 at, float speed, float angle, float newScale, int32_t newCoinType) {
  RPC_HenterpriseSpawn_construct::call(this, at, speed, angle, newScale, newCoinType);
}

void HenterpriseSpawn::setPose(V3 at, V3 newVelocity, float angle, float newSpin) {
  RPC_HenterpriseSpawn_setPose::call(this, at, newVelocity, angle, newSpin);
}
