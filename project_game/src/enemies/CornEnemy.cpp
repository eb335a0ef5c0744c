/*
 * Moves a cob along an unshaken path in basePosition and draws it at position, which adds a shake
 * that grows with heat. Hits and edge bounces call launch(), which parks a velocity and spin; the
 * next tick on the deciding side sends them through sendLaunchAsRead(). Launch values are rounded
 * to half precision and given the least rise before use, so both ends of the call continue from
 * equal numbers. Heat that reaches 1 sends a pop, which goes through damage().
 */
#include "enemies/CornEnemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/CornBurst.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(CornEnemy, Enemy, QEL_FACTORY(CornEnemy));

namespace CornEnemyFile {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.28319f;
constexpr float kSpinRange = 0.785398f;
constexpr float kSpinLow = 0.392699f;
// The heat's bands: the top and the bottom fifth of the play field.
constexpr float kHotBand = 0.8f;
constexpr float kCoolBand = 0.2f;
constexpr float kShakeRate = 4.0f;
constexpr float kShakeAmplitude = 2.0f;
constexpr float kFlashFactor = 4.0f;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

// True wherever no client scope is active, so it also holds where neither scope is; onServer()
// does not hold there.
bool decidesHere() {
  ClientScope client;
  return !client.bActive;
}

NetRole* role() { return THEROLE; }

// The play field's bottom and height, (0, 0) without a game controller.
void band(float& bottom, float& height) {
  bottom = height = 0.0f;
  if (const GameWorld* GC = currentGameController()) {
    const GameWorld::Rect r = GC->getPlayfieldRect();
    bottom = r.bottom;
    height = r.top - r.bottom;
  }
}

float length(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool finite(V3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void refuse(const char16_t* why) {
  if (ReplicationRole::current) ReplicationRole::current->rejectCall(why);
}

}  // namespace CornEnemyFile

namespace CEF = CornEnemyFile;

CornEnemy::CornEnemy() : lastHitter(this) {
  points = kPoints;
  immunityMask = kImmuneTypes;
  setSkin(EffectRules::findSkin(u"corn:0"));
}

CornEnemy::~CornEnemy() { lastHitter.set(nullptr); }

PlayerInfo* CornEnemy::lastHittingPlayer() const { return dynamic_cast<PlayerInfo*>(lastHitter.get()); }

// In the bottom fifth a vertical speed of 3 becomes 10, and 0 becomes -10 because only a positive
// value counts as upward. Applying it twice changes nothing, as 10 is not below the limit;
// sendLaunchAsRead() and local_launch() both apply it to the same launch.
V3 CornEnemy::withLeastRise(V3 at, V3 v) {
  float bottom = 0.0f, height = 0.0f;
  CEF::band(bottom, height);
  if (at.y < bottom + CEF::kCoolBand * height && std::abs(v.y) < kMinRise) v.y = v.y > 0.0f ? kMinRise : -kMinRise;
  return v;
}

void CornEnemy::tick(double time, double delta) {
  if (CEF::decidesHere()) {
    if (bLaunchPending) {
      bLaunchPending = false;
      sendLaunchAsRead(pendingVelocity, pendingSpin);
    }
    if (heat >= 1.0f && !bDead && health > 0) pop();
  }
  const auto dt = float(delta);
  basePosition = basePosition + velocity * dt;
  const float r = rotation.z + spin * dt;
  float bottom = 0.0f, height = 0.0f;
  CEF::band(bottom, height);
  const float y = basePosition.y;
  // With a field from 0 to 1000 the cob heats above 800 and cools below 200. The clamps keep heat
  // within 0 to 1, which the shake and the colour below count on.
  if (y > bottom + CEF::kHotBand * height) heat = std::min(heat + heatRate * dt, 1.0f);
  if (y < bottom + CEF::kCoolBand * height) heat = std::max(heat - heatRate * dt, 0.0f);
  // Only the fraction is kept: 0.8 plus a tick of 0.1 s gives 1.2, stored as 0.2. fmod keeps its
  // input's sign, so a negative result is lifted back into range.
  shakePhase = std::fmod(shakePhase + CEF::kShakeRate * dt, 1.0f);
  if (shakePhase < 0.0f) shakePhase += 1.0f;
  const float a = CEF::kShakeAmplitude * heat;
  const float u = shakePhase - 0.25f;
  // Over one phase x swings three times and y twice, both whole cycles, so the wrap from 1 to 0
  // causes no jump. The offset is never fed back into basePosition, so it can't make the flight
  // drift or trigger a bounce.
  position = basePosition + V3(std::cos(6.0f * CEF::kPi * u), std::sin(4.0f * CEF::kPi * u), 0.0f) * a;
  rotation = V3(0.0f, 0.0f, r);
  updateXform();
  // Green and blue fall together: heat 0 gives white, 0.5 gives 127 for both, 1 gives pure red.
  const auto g = UColor(255.0f * (1.0f - heat));
  color = 0xFFFF0000u | (g << 8) | g;
  if (CEF::decidesHere()) {
    const GameWorld* GC = currentGameController();
    if (GC) {
      const GameWorld::Rect rect = GC->getPlayfieldRect();
      const V3 p = basePosition;
      // Starts from a waiting launch if there is one, so that a bounce builds on a push from the
      // same frame instead of discarding it.
      V3 v = bLaunchPending ? pendingVelocity : velocity;
      bool bounced = false;
      // Each edge acts only on a cob still heading outwards. One that is outside but already
      // flying back keeps its velocity, otherwise it would flip again on the next tick.
      if (p.x < rect.left && v.x < 0.0f) v.x = std::abs(v.x), bounced = true;
      if (p.x > rect.right && v.x > 0.0f) v.x = -std::abs(v.x), bounced = true;
      if (p.y > rect.top && v.y > 0.0f) v.y = -std::abs(v.y), bounced = true;
      if (p.y < rect.bottom && v.y < 0.0f) v.y = std::abs(v.y), bounced = true;
      if (bounced) launch(basePosition, v, rotation.z, bLaunchPending ? pendingSpin : spin);
    }
  }
  tickRules(time, delta);
}

// The current place and rotation are rounded along with the new motion. The least rise is tested
// against the rounded place, as local_launch() does, since the two could otherwise disagree at the
// edge of the band.
void CornEnemy::sendLaunchAsRead(V3 newVelocity, float newSpin) {
  // The server goes on with what the clients will read.
  const V3 at(Wire::float16Value(basePosition.x), Wire::float16Value(basePosition.y), 0.0f);
  V3 v(Wire::float16Value(newVelocity.x), Wire::float16Value(newVelocity.y), 0.0f);
  v = withLeastRise(at, v);
  const float angle = Wire::float16Value(rotation.z), s = Wire::float16Value(newSpin);
  RPC_CornEnemy_launch::call(this, at, v, angle, s);
  basePosition = at;
  velocity = v;
  rotation.z = angle;
  spin = s;
  updateXform();
}

void CornEnemy::server_onStateCopySent() {
  // A launch that waits goes at the start of the corn's next tick anyway.
  if (!CEF::onServer() || bDead || bLaunchPending) return;
  const V3 at(Wire::float16Value(basePosition.x), Wire::float16Value(basePosition.y), 0.0f);
  const V3 v(Wire::float16Value(velocity.x), Wire::float16Value(velocity.y), 0.0f);
  const V3 risen = withLeastRise(at, v);
  if (risen.x != v.x || risen.y != v.y) return;
  sendLaunchAsRead(velocity, spin);
}

void CornEnemy::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  QelBase* hitter = lastHitter.get();
  packet.doPointer2(&hitter);
  const bool reading = !packet.isWriting() && !packet.hasError();
  // The check comes before the link changes, so a refused packet leaves the old hitter in place.
  if (reading && hitter && !dynamic_cast<PlayerInfo*>(hitter)) {
    packet.failRead(u"a corn enemy's last hitter that is no player record");
    return;
  }
  if (reading) lastHitter.set(hitter);
  packet.doFloat16(&basePosition.x);
  packet.doFloat16(&basePosition.y);
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  packet.doFloat16(&spin);
  packet.doFloat16(&heatRate);
  packet.doFloat16(&heat);
  if (packet.isWriting()) return;
  basePosition.z = 0.0f;
  velocity.z = 0.0f;
}

void CornEnemy::local_onImmuneHit(GameObject* attacker, V3 hitPosition) {
  // A hit without an owning player leaves the earlier hitter in place, so the pop is still
  // credited to that player.
  if (auto* player = attacker ? dynamic_cast<PlayerInfo*>(attacker->playerOwner.get()) : nullptr)
    lastHitter.set(player);
  if (CEF::decidesHere() && attacker) {
    V3 n = hitPosition - basePosition;
    const float len = CEF::length(n);
    n = len > 0.0f ? n * (1.0f / len) : V3();
    const float a = attacker->heading;
    const V3 d(std::cos(a), std::sin(a), 0.0f);
    // A second hit of the frame builds on the first's motion.
    float s = bLaunchPending ? pendingSpin : spin;
    V3 v = bLaunchPending ? pendingVelocity : velocity;
    // The added spin is the cross product of n and the shot's direction: 0 for a central hit, up
    // to 1 either way for a grazing one.
    s = std::clamp(s + (n.x * std::sin(a) - n.y * std::cos(a)), -CEF::kPi, CEF::kPi);
    // The push grows with how squarely the shot hits. A shot flying right, d = (1, 0), that
    // strikes the left side, n = (-1, 0), gives a product of -1 and so a push of 150 to the right.
    v = v + n * (kPush * (n.x * d.x + n.y * d.y + n.z * d.z));
    const float speed = CEF::length(v);
    // A speed of 30 is raised to 75 in the same direction; a speed of 0 has no direction to scale
    // and stays 0.
    if (speed > 0.0f && speed < kMinSpeed) v = v * (kMinSpeed / speed);
    const float limited = CEF::length(v);
    if (limited > kMaxSpeed) v = v * (kMaxSpeed / limited);
    launch(basePosition, v, rotation.z, s);
  }
  ObstacleRules::playAt(u"impactFeather", basePosition, -0.25f, 0.25f);
}

void CornEnemy::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  CornBurst::spawnPopcorn(*this, GameClass::CollectiblePopcorn);
  const Skin* frame = pSkin;
  CornBurst::showEffects(basePosition, CEF::kFlashFactor * scale.x, position, (frame ? frame->width : 0.0f) * scale.x);
}

void CornEnemy::local_construct(V3 at, float speed, float angle, float newScale, float newHeatRate) {
  Enemy::local_construct();
  local_setHealth(kHealth, -1);
  // The heading and the scale do not change after this: they are held as
  // the state copy carries them (half precision), so that a joiner's copy
  // is the same; the flight keeps the full angle.
  heading = Wire::float16Value(angle);
  headingDir = V3(std::cos(heading), std::sin(heading), 0.0f);
  velocity = V3(std::cos(angle), std::sin(angle), 0.0f) * speed;
  basePosition = V3(at.x, at.y, 0.0f);
  NetRole* r = CEF::role();
  rotation.z = r ? r->netRandom.getF(CEF::kTurn) : 0.0f;
  updateXform();
  setScaleXY(Wire::float16Value(newScale));
  heatRate = newHeatRate;
  spin = (r ? r->netRandom.getF(CEF::kSpinRange) : 0.0f) - CEF::kSpinLow;
  CornBurst::addSpheres(*this);
}

void CornEnemy::local_launch(V3 at, V3 newVelocity, float angle, float newSpin) {
  basePosition = at;
  velocity = newVelocity;
  rotation.z = angle;
  updateXform();
  spin = newSpin;
  velocity = withLeastRise(basePosition, velocity);
}

void CornEnemy::local_pop() {
  PlayerInfo* player = lastHittingPlayer();
  GameObject* attacker = player ? player->getShip() : nullptr;
  ChildIterator it(&hitSpheres, CHILD_INCLUDE_HIDDEN);
  auto* sphere = it.bAtEnd ? nullptr : dynamic_cast<HitSphere*>(it.get<QelBase>());
  damage(attacker, kPopDamage, kPopType, false, V3(), sphere);
}

void CornEnemy::construct(V3 at, float speed, float angle, float newScale, float newHeatRate) {
  RPC_CornEnemy_construct::call(this, at, speed, angle, newScale, newHeatRate);
}

// Place and rotation change at once, velocity and spin wait. A second call before the next tick
// replaces the first, so a caller that means to add to the motion must start from the pending
// values, as the hit and bounce code do.
void CornEnemy::launch(V3 at, V3 newVelocity, float angle, float newSpin) {
  basePosition = at;
  rotation.z = angle;
  pendingVelocity = newVelocity;
  pendingSpin = newSpin;
  bLaunchPending = true;
}

void CornEnemy::pop() { RPC_CornEnemy_pop::call(this); }

void local_CornEnemy_construct(CornEnemy* target, V3 at, float speed, float angle, float newScale,
                               float newHeatRate) {
  // A NaN fails every ordered comparison, so a cob with one in its velocity would never turn at an
  // edge.
  if (!CEF::finite(at) || !std::isfinite(speed) || !std::isfinite(angle) || !std::isfinite(newScale) ||
      !std::isfinite(newHeatRate)) {
    CEF::refuse(u"a corn enemy built with a value that is no number");
    return;
  }
  target->local_construct(at, speed, angle, newScale, newHeatRate);
}

void local_CornEnemy_launch(CornEnemy* target, V3 at, V3 newVelocity, float angle, float newSpin) {
  if (!CEF::finite(at) || !CEF::finite(newVelocity) || !std::isfinite(angle) || !std::isfinite(newSpin)) {
    CEF::refuse(u"a corn enemy launched with a value that is no number");
    return;
  }
  target->local_launch(at, newVelocity, angle, newSpin);
}
