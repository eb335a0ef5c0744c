/*
 * Aims and throws the claw's cargo. The heading comes from the claw's world transform, the throw
 * and the sector are derived from it, and the mirror flag flips both to the other side. On the
 * server tick tests the target and calls launch; local_launch then makes the ball on each side and
 * empties the claw. The cargo picture is a plain member, so tick and render have to place and draw
 * it by hand.
 */
#include "bosses/CrabSegment5Launch.h"

#include <cmath>
#include <numbers>

#include "bullets/BulletEnergyBall.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "gfx/VertexBuffer.h"
#include "object/QelCore.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/CrabSegment5LaunchRPCTable.h"
#include "ship/PlayerObject.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(CrabSegment5Launch, CrabSegment5, QEL_FACTORY(CrabSegment5Launch));

namespace CrabSegment5LaunchFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kQuarterTurn = kPi / 2.0f;

bool isCargoType(int32_t type) { return type == CrabSegment5Launch::CARGO_NONE || type == CrabSegment5Launch::CARGO_ENERGY_BALL; }

}  // namespace CrabSegment5LaunchFile

namespace CL = CrabSegment5LaunchFile;

// The sector is 11.25 degrees wide.
CrabSegment5Launch::CrabSegment5Launch() : sectorWidth(CL::kPi / 16.0f), target(this) {
  setSkin(EffectRules::findSkin(u"bossCrab5Attachments:0"));
  cargo.position = V3(55.0f, 0.0f, 0.0f);
  cargo.rotation = V3(0.0f, 0.0f, -CL::kQuarterTurn);
  cargo.updateXform();
}

// Transforms two points and takes their difference, which removes the position and keeps the turns
// of all joints before this one. An origin at (10, 5) and a point ahead at (10, 6) give a quarter
// turn.
float CrabSegment5Launch::heading() {
  const V3 origin = local2world(V3());
  const V3 ahead = local2world(V3(1.0f, 0.0f, 0.0f));
  return std::atan2(ahead.y - origin.y, ahead.x - origin.x);
}

float CrabSegment5Launch::launchAngle() { return heading() - side() * CL::kQuarterTurn; }

// The sector starts at the throw's angle and opens toward the heading, rather than lying around
// the throw. With heading 0 the unmirrored claw throws at -90 degrees and its sector runs from
// there to -78.75; mirrored, it runs from 90 to 78.75.
float CrabSegment5Launch::sectorDirection() { return launchAngle() + side() * sectorWidth / 2.0f; }

V3 CrabSegment5Launch::launchPoint() { return cargo.local2world(V3()); }

bool CrabSegment5Launch::targetInSector() {
  // A target that is no player, has no ship or no active sphere is not
  // tested: the claw waits for the forced throw.
  auto* player = dynamic_cast<PlayerInfo*>(target.get());
  // Each step of the chain may give null, and the test then fails without touching the next one.
  auto* ship = player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr;
  const HitSphere* sphere = ship ? ship->findPrimaryHitSphere() : nullptr;
  if (!sphere || !sphere->bEnabled) return false;
  return sphere->isInSector(launchPoint(), sectorDirection(), sectorWidth, false);
}

void CrabSegment5Launch::tick(double time, double delta) {
  CrabSegment5::tick(time, delta);
  // Follows the joint's tick, so the cargo sits in the frame of this tick, and precedes the test
  // below, since launchPoint reads the cargo's transform.
  cargo.setPostXform(jointXform());
  {
    ClientScope client;
    // A forced throw skips the sector test but still needs a cargo and a target.
    if (!client.bActive && cargoType != CARGO_NONE && target.get() && (bForceLaunch || targetInSector()))
      launch(launchPoint(), launchAngle());
  }
  // Cleared whether or not something was thrown, so a force given to an empty claw does not throw
  // a cargo loaded later.
  bForceLaunch = false;
}

void CrabSegment5Launch::render() {
  Enemy::render();
  if (cargo.pSkin) cargo.render();
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT)) drawSector();
}

void CrabSegment5Launch::drawSector() {
  const V3 apex = launchPoint();
  const float middle = sectorDirection();
  // All corners start at the apex; the loop moves the last two out along the sector's edges, where
  // they end up about 201 apart.
  V3 corners[3] = {apex, apex, apex};
  for (int side = 0; side < 2; ++side) {
    const float a = middle + (side == 0 ? -0.5f : 0.5f) * sectorWidth;
    corners[1 + side] = apex + V3(std::cos(a), std::sin(a), 0.0f) * kSectorLength;
  }
  const UColor colours[3] = {kSectorApexColour, kSectorFarColour, kSectorFarColour};
  drawFilledTriangle(corners, colours);
}

void CrabSegment5Launch::netSerializeState(Packet& packet) {
  CrabSegment5::netSerializeState(packet);
  // Read into a local first, so that target is replaced only by a player or by null; any other
  // object fails the read.
  QelBase* linked = target.get();
  packet.doPointer2(&linked);
  if (!packet.isWriting() && !packet.hasError()) {
    if (!linked || dynamic_cast<PlayerInfo*>(linked)) target.set(linked);
    else packet.failRead(u"a claw's target that is no player");
  }
  int32_t type = cargoType;
  packet.doVarInt(&type);
  if (!packet.isWriting() && !packet.hasError()) {
    if (CL::isCargoType(type)) cargoType = type;
    else packet.failRead(u"a claw's cargo of no known type");
  }
  packet.doBoolean(&bForceLaunch);
}

void CrabSegment5Launch::netPostReplicate() {
  CrabSegment5::netPostReplicate();
  // The inverse of the claw's size: size 1 gives 0.8 and size 2 gives 0.4, while size 0 falls back
  // to 1 instead of dividing. size has to be set before this runs.
  const float s = size != 0.0f ? 1.0f / size / kCargoScaleDivisor : 1.0f;
  cargo.setScale(s, s, cargo.scale.z);
  // The skin is not in the packet; it is derived again from the cargo type.
  updateCargoSkin();
}

void CrabSegment5Launch::local_place(V3 at, float newScale, float newSize, bool mirrored) {
  CrabSegment5::local_place(at, newScale, newSize, mirrored);
  // The joint's step must come first, because it stores size: at 1.5 the radius is 36.
  ObstacleRules::addHitSphere(*this, V3(-38.0f, -2.0f, 0.0f), kSphereRadius * size);
}

void CrabSegment5Launch::updateCargoSkin() {
  cargo.setSkin(cargoType == CARGO_ENERGY_BALL ? EffectRules::findSkin(u"energyBallLaunch:0") : nullptr);
}

void CrabSegment5Launch::local_setCargo(int32_t type) {
  // The type is checked before anything is stored, so a refused call leaves the cargo and its
  // picture as they were.
  if (!CL::isCargoType(type)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a claw's cargo of no known type");
    else QEL_LOG(u"Warning: a claw's cargo of the unknown type %d is ignored.", type);
    return;
  }
  cargoType = type;
  updateCargoSkin();
}

void CrabSegment5Launch::local_setLinkedObject(QelBase* object) {
  // Null passes and clears the target; the claw then holds its cargo even when forced.
  if (object && !dynamic_cast<PlayerInfo*>(object)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a claw's target that is no player");
    return;
  }
  target.set(object);
}

// Point and angle come with the call instead of being worked out here, so the ball starts alike
// even where the arm's pose differs a little.
void CrabSegment5Launch::local_launch(V3 at, float angle) {
  if (cargoType == CARGO_ENERGY_BALL) {
    auto* ball = new BulletEnergyBall();
    if (ReplicationRole::current) ReplicationRole::current->registerObject(ball);
    ball->launch(at.x, at.y, 0.0f, angle, kBallSpeed, kBallSize, kBallColour);
    ball->sendNetPostReplicate();
    ball->sendNetPostReplicateLate();
    GameWorld* controller = currentGameController();
    if (controller && controller->enemyBulletLayer) {
      controller->enemyBulletLayer->sendAddChild(ball);
      // Thrown in the server's tick, taken by the clients before theirs.
      controller->tickAddedInLayerTick(ball, this);
    }
  }
  // Goes through the setter so that the cargo's picture disappears together with the type.
  local_setCargo(CARGO_NONE);
}

// Only notes the wish; the throw follows in the server's next tick.
void CrabSegment5Launch::local_setFlag(bool flag) { bForceLaunch = flag; }

// Not virtual: through a CrabSegment5 pointer the joint's own place is called, with its own RPC.
void CrabSegment5Launch::place(V3 at, float newScale, float newSize, bool mirrored) {
  RPC_CrabSegment5Launch_place::call(this, at, newScale, newSize, mirrored);
}
void CrabSegment5Launch::setCargo(int32_t type) { RPC_CrabSegment5Launch_setCargo::call(this, type); }
void CrabSegment5Launch::setLinkedObject(QelBase* object) { RPC_CrabSegment5Launch_setLinkedObject::call(this, object); }
void CrabSegment5Launch::launch(V3 at, float angle) { RPC_CrabSegment5Launch_launch::call(this, at, angle); }
void CrabSegment5Launch::setFlag(bool flag) { RPC_CrabSegment5Launch_setFlag::call(this, flag); }
