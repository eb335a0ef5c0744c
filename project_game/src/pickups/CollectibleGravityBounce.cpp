/*
 * Moves a falling pick-up by adding gravity to its velocity and then the velocity to its position.
 * tick runs that step on every side, and the side that is not a client then decides: leaving mode
 * marks the object dead once it is out, while bouncing mode reflects it in bounceOffEdges and
 * passes the result to setMotion. local_setMotion stamps the engine frame, and tick reads the
 * stamp so that a copy does not move twice in one frame.
 */
#include "pickups/CollectibleGravityBounce.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "engine/ContextBlender.h"
#include "fx/EffectRules.h"
#include "gfx/Camera.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/InterpolatedValue.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "rpc/CollectibleGravityBounceRPCTable.h"
#include "world/BackgroundScreen.h"
#include "world/SceneryLevel.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(CollectibleGravityBounce, Collectible, QEL_FACTORY(CollectibleGravityBounce));

namespace {

constexpr float kPi = InterpolatedValue::PI;
constexpr float kTwoPi = InterpolatedValue::TWO_PI;
// The floor bounce that leaves less normal speed than this removes the pick-up.
constexpr float kRestSpeed = 50.0f;
// The water scenery.
constexpr int32_t kWaterScenery = 2;

// The play field's scale: the play camera's depth over half the logical
// screen width, and the debug zoom, as the controller's rectangles are made.
float playfieldScale(const GameWorld& gc) {
  const float halfWidth = float(kLogicalScreenWidth / 2);
  const Camera* camera = gc.contextPlayfield ? gc.contextPlayfield->camera : nullptr;
  const float z = camera ? camera->eye.z : 0.0f;
  // A camera at negative z gives a positive scale: z -400, half width 400 and zoom 1 give 1.
  // Without a camera the scale is 0.
  return z / -halfWidth / gc.debugZoom;
}

int32_t currentFrame() { return qelCore ? qelCore->frameNumber : 0; }

} // namespace

float CollectibleGravityBounce::fallAngle(float heading) {
  const float a = heading + kPi;
  const float r = std::fmod(a, kTwoPi);
  // fmod keeps the sign of its first argument, so a negative sum needs one more turn: heading -1.5
  // pi gives -0.5 pi, then 1.5 pi.
  return a < 0.0f ? r + kTwoPi : r;
}

int32_t CollectibleGravityBounce::floorOf(float a) {
  constexpr float q1 = kPi / 4.0f, q3 = 3.0f * kPi / 4.0f, q5 = 5.0f * kPi / 4.0f, q7 = 7.0f * kPi / 4.0f;
  // Each edge owns the quarter turn around its axis. The right one straddles zero and so needs two
  // tests; the later tests rely on it having gone first. Heading 0 falls at pi, which makes the
  // left edge the floor.
  if (a <= q1 || a > q7) return EDGE_RIGHT;
  if (a <= q3) return EDGE_TOP;
  if (a <= q5) return EDGE_LEFT;
  return EDGE_BOTTOM;
}

void CollectibleGravityBounce::stepMotion(double delta) {
  GameWorld* gc = currentGameController();
  const float a = fallAngle(gc ? gc->backgroundDirection.value : 0.0f);
  const bool bWater = gc && gc->contextBackground && gc->contextBackground->getSceneryStyle() == kWaterScenery;
  const float g = gravity * (bWater ? 0.5f : 1.0f);
  const float dt = float(delta);
  // The velocity changes before the position, so the new speed already counts in this step: from
  // rest, gravity 256 and half a second give speed 128 and a move of 64.
  velocity = velocity + V3(std::cos(a), std::sin(a), 0.0f) * g * dt;
  position = position + velocity * dt;
  updateXform();
}

void CollectibleGravityBounce::tick(double time, double delta) {
  Collectible::tick(time, delta);
  GameWorld* gc = currentGameController();
  const float a = fallAngle(gc ? gc->backgroundDirection.value : 0.0f);
  // A bounce that arrived in this frame already is the motion at its end.
  if (motionFrame != currentFrame()) stepMotion(delta);
  {
    ClientScope client;
    if (client.bActive) return;
  }
  const int32_t floor = floorOf(a);
  if (!bBounce) {
    // Opposite edges must be numbered two apart for this to name the open edge: floor 3 gives 1,
    // floor 0 gives 2.
    if (isGoneBeyondEdge(velocity, (floor + 2) % 4)) bDead = true;
    return;
  }
  // Clients compute the fall themselves, so motion is sent just for a bounce, and not for one that
  // ended the pick-up.
  if (bounceOffEdges(floor) && !bDead) setMotion(position, velocity);
}

bool CollectibleGravityBounce::bounceOffEdges(int32_t floor) {
  GameWorld* gc = currentGameController();
  bool bounced = checkTerrainBounces(position);
  // The terrain goes first, so the edge tests below see the velocity it reflected and this line
  // damped.
  if (bounced) velocity = velocity * 0.75f;
  if (!gc) return bounced;
  const GameWorld::Rect& r = gc->visibleRect;
  const float x = position.x, y = position.y;
  // A reflection off the floor edge is damped; a slow one ends the pick-up.
  const auto onFloor = [&](int32_t edge, const float& normalSpeed) {
    if (floor != edge) return;
    velocity = velocity * 0.5f;
    // normalSpeed refers to a component of velocity, so it is read here after the halving. A floor
    // hit at 90 leaves 45 and ends the pick-up; one at 120 leaves 60 and goes on.
    if (std::fabs(normalSpeed) < kRestSpeed) bDead = true;
  };
  // The position is not pulled back inside, so the velocity test is what stops a second reflection
  // while the pick-up is still outside on its way back. The floor test leaves the edge opposite
  // the floor open.
  if (floor != EDGE_RIGHT && r.left > x && velocity.x < 0.0f) {
    velocity.x = -velocity.x;
    bounced = true;
    onFloor(EDGE_LEFT, velocity.x);
  }
  if (floor != EDGE_LEFT && x > r.right && velocity.x > 0.0f) {
    velocity.x = -velocity.x;
    bounced = true;
    onFloor(EDGE_RIGHT, velocity.x);
  }
  if (floor != EDGE_BOTTOM && y > r.top && velocity.y > 0.0f) {
    velocity.y = -velocity.y;
    bounced = true;
    onFloor(EDGE_TOP, velocity.y);
  } else if (floor != EDGE_TOP) {
    // The floor line keeps clear of the HUD strip at the bottom.
    const float s = playfieldScale(*gc);
    // The margin grows with the scale: 12.5 units at scale 0, 25 at scale 1.
    const float b = r.bottom + 0.5f * 25.0f * (1.0f + s);
    if (b > y && velocity.y < 0.0f) {
      velocity.y = -velocity.y;
      bounced = true;
      onFloor(EDGE_BOTTOM, velocity.y);
    }
  }
  return bounced;
}

bool CollectibleGravityBounce::checkTerrainBounces(V3 point) {
  // Only the server meets the terrain; a game without a role has none to meet.
  if (!ReplicationRole::current || !ReplicationRole::current->isServer()) return false;
  GameWorld* gc = currentGameController();
  SceneryLevel* level = gc ? gc->level.get() : nullptr;
  if (!level || !level->hasTerrain()) return false;
  // The point goes from play-field to level coordinates first; the velocity is the member itself,
  // so a hit changes it in place.
  return level->bounceOffTerrain(level->convertPoint(gc->contextPlayfield, point), velocity);
}

void CollectibleGravityBounce::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  serializeDrift(packet, velocity);
}

void CollectibleGravityBounce::local_setVelocity(V3 newVelocity) { velocity = newVelocity; }

void CollectibleGravityBounce::local_setMotion(V3 newPosition, V3 newVelocity) {
  motionFrame = currentFrame();
  position = newPosition;
  updateXform();
  velocity = newVelocity;
}

void CollectibleGravityBounce::setMotion(V3 newPosition, V3 newVelocity) {
  RPC_CollectibleGravityBounce_setMotion::call(this, newPosition, newVelocity);
}

V3 CollectibleGravityBounce::randomLaunch() {
  // Two statements fix the order of the draws; as arguments of one expression their order could
  // differ between compilers and the sides would part.
  const float angle = sessionRandom(EffectRules::kTwoPi);
  const float speed = sessionRandom(200.0f) + 100.0f;
  return V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
}
