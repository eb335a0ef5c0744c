/*
 * Steps the rock's flight each tick and, where no client scope is active, then checks it against
 * the terrain and the edges of the play field. A rock ends by a kill, which splits it in
 * local_onKilled, or by the terrain, where breakChunk runs on every side before the rock is marked
 * dead. Both ways make their pieces through spawnPiece, one size smaller each time, until size 0
 * leaves none. Construction and breaking draw from the shared generator, so the number and order
 * of draws must be the same on every side.
 */
#include "enemies/IceRock.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "engine/ContextBlender.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/SparkEffect.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/IceRockRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"
#include "world/ShedCoin.h"

QEL_REGISTER_CLASS(IceRock, Enemy, QEL_FACTORY(IceRock));

namespace IceRockFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
// Indexed by rockSize, as are kScales and kKillPitch, so the three tables must keep the same order
// and length.
constexpr int32_t kPoints[3] = {500, 1000, 2000};
constexpr int32_t kPointsPerWave = 10;
constexpr float kScales[3] = {0.25f, 0.5f, 1.0f};
constexpr int32_t kCoinType = 2;
constexpr float kCoinSpeedFactor = 0.25f;
constexpr float kBreakSpeedFactor = 0.5f;
constexpr int kSparks = 10;
// Pitch offsets of the kill sound by size (small, medium, large).
constexpr float kKillPitch[3] = {0.0f, -0.25f, -0.5f};

bool validSize(int32_t size) { return size >= 0 && size <= 2; }
bool validChunk(int32_t chunk) { return chunk >= 0 && chunk < IceRock::kChunks; }

float length(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

NetRole* role() { return THEROLE; }

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace IceRockFile

namespace IR = IceRockFile;

IceRock::IceRock() {
  // Stays null without a resource manager or when the find yields no Texture, so each use of
  // rockSkins tests it first.
  rockSkins = dynamic_cast<Texture*>(qelCore && qelCore->pResourceManager
                                         ? qelCore->pResourceManager->find(false, u"iceRocks")
                                         : nullptr);
  dropChance[DROP_POWERUP] = kDropChance;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = kDropChance;
  dropCount[DROP_GIFT] = 1;
}

int32_t IceRock::pointsFor(int32_t size, int32_t waveInPlanet) {
  // A size outside the table takes the nearest entry. A large rock on wave index 3 is worth 2000 +
  // 10 * 3 = 2030 points.
  return IR::kPoints[std::clamp(size, 0, 2)] + IR::kPointsPerWave * waveInPlanet;
}

const std::vector<IceRock::SphereSpec>& IceRock::spheresOf(int32_t chunk) {
  static const std::vector<SphereSpec> kSpheres[kChunks] = {
      {{0, 0, 62}},
      {{-4, -12, 58}, {28, 46, 30}},
      {{4, 6, 50}},
      {{28, 40, 36}, {-10, 8, 50}, {-20, -48, 25}},
      {{-30, 50, 28}, {-10, 8, 50}, {38, -48, 30}},
  };
  static const std::vector<SphereSpec> kNone;
  // An invalid chunk gets a static empty list, so the returned reference stays valid and a loop
  // over it does nothing.
  return IR::validChunk(chunk) ? kSpheres[chunk] : kNone;
}

void IceRock::stepMotion(double delta) {
  const float dt = float(delta);
  // Velocity changes before position, so the new speed already counts in this step: from rest with
  // a delta of 0.5, y velocity becomes -32 and the rock drops 16 units. Swapping the two lines
  // would change the arc.
  velocity = velocity + V3(0.0f, -kGravity, 0.0f) * dt;
  position = position + velocity * dt;
  rotation = V3(0.0f, 0.0f, float(double(spin) * delta + double(rotation.z)));
  updateXform();
}

void IceRock::tick(double time, double delta) {
  const int32_t frame = qelCore ? qelCore->frameNumber : -1;
  // A piece that made this frame's step when it was made (the layer's walk
  // reaches a piece added behind it) flies on from the next frame.
  if (frame < 0 || steppedAheadFrame != frame) stepMotion(delta);
  // Recorded before the terrain test, because a break there calls spawnPiece, which compares this
  // frame and reuses this delta.
  lastStepFrame = frame;
  lastStepDelta = delta;
  {
    ClientScope client;
    if (!client.bActive) {
      testTerrain();
      cullOffscreen();
    }
  }
  tickRules(time, delta);
}

void IceRock::testTerrain() {
  GameWorld* GC = currentGameController();
  SceneryLevel* level = GC ? GC->level.get() : nullptr;
  // A rock killed earlier in the frame has split already.
  if (!level || !level->hasTerrain() || bDead) return;
  // The terrain is tested in the level's coordinates, while the break below keeps the rock's own
  // position, since the pieces go into the enemy layer.
  const V3 p = level->convertPoint(GC->contextPlayfield, position);
  V3 n;
  if (!level->terrainNormalAt(p, n)) return;
  // A dot product of zero or more means the rock slides along the surface or leaves it, so pieces
  // thrown off a strip do not burst while still inside it.
  if (velocity.x * n.x + velocity.y * n.y + velocity.z * n.z >= 0.0f) return;
  // The limit itself does not break a rock: with normal (0, 1), velocity (30, -40) has length
  // exactly 50, so the rock just dies. At (30, -41) it breaks, with its pieces centred on the
  // normal's angle, pi/2.
  if (IR::length(velocity) > kBreakSpeed) breakChunk(position, velocity, std::atan2(n.y, n.x));
  bDead = true;
}

void IceRock::cullOffscreen() {
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;
  // The visibility test runs at most once a frame here; visibilityFrame marks it as done.
  if (!bNoRender && visibilityFrame != frame) {
    updateVisibility();
    visibilityFrame = frame;
  }
  const GameWorld* GC = currentGameController();
  if (!GC || bVisible) return;
  const GameWorld::Rect& r = GC->visibleRect;
  const V3& p = position;
  // Being outside is not enough: the rock must also not be moving back on that axis. One above the
  // top edge stays once it is falling, while a zero speed counts as leaving.
  if ((p.x > r.right && velocity.x >= 0.0f) || (p.x < r.left && velocity.x <= 0.0f) ||
      (p.y > r.top && velocity.y >= 0.0f) || (p.y < r.bottom && velocity.y <= 0.0f))
    bDead = true;
}

void IceRock::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  // Only x and y travel in the packet, so the reader clears z itself.
  if (!packet.isWriting()) velocity.z = 0.0f;
  // Size and chunk pass through locals so that a bad value from a peer never reaches the members
  // that index the tables.
  int32_t size = rockSize, shape = chunk;
  packet.doVarInt(&size);
  packet.doVarInt(&shape);
  packet.doFloat16(&spin);
  if (packet.isWriting() || packet.hasError()) return;
  if (!IR::validSize(size) || !IR::validChunk(shape)) {
    QEL_LOG(u"Warning: ice rock %d read with size %d and chunk %d; the state is dropped.", objectUID, size, shape);
    packet.failRead(u"an ice rock's size outside 0-2 or chunk outside 0-4");
    return;
  }
  rockSize = size;
  chunk = shape;
}

void IceRock::netPostReplicate() {
  Enemy::netPostReplicate();
  const GameWorld* GC = currentGameController();
  // Points are not read in netSerializeState but worked out again from the size and wave; without
  // a game world the wave counts as 0.
  points = pointsFor(rockSize, GC ? GC->waveInPlanet : 0);
  if (!rockSkins || !IR::validChunk(chunk) || size_t(chunk) >= rockSkins->skins.size()) return;
  Skin* frame = rockSkins->skins[size_t(chunk)];
  if (frame == pSkin) return;
  setSkin(frame);
  updateXform();
}

void IceRock::local_construct(int32_t newRockSize, V3 at, float speed, float angle) {
  // The check comes before any draw and before rockSize is set, so a dropped call leaves the
  // generator and the rock untouched.
  if (!IR::validSize(newRockSize)) {
    QEL_LOG(u"Warning: ice rock %d constructed with size %d; the call is dropped.", objectUID, newRockSize);
    return;
  }
  Enemy::local_construct();
  NetRole* role = IR::role();
  // First of three draws: chunk, rotation, spin. Their order is part of what the sides share, so a
  // draw added or moved on one side alone would give different rocks there.
  chunk = role ? int32_t(role->netRandom.getI(rockSkins ? uint32_t(rockSkins->skins.size()) : 0u)) : 0;
  rockSize = newRockSize;
  velocity = V3(speed * std::cos(angle), speed * std::sin(angle), 0.0f);
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  rotation.z = role ? role->netRandom.getF(IR::kTwoPi) : 0.0f;
  updateXform();
  // Shifts a draw from 0 to pi/2 into a spin between -pi/4 and pi/4 radians a second, so rocks
  // turn either way.
  spin = (role ? role->netRandom.getF(IR::kPi / 2.0f) : 0.0f) - IR::kPi / 4.0f;
  setScaleXY(IR::kScales[rockSize] * kObjectScale);
  local_setHealth(kHealth, -1);
  // The draw is bounded by the number of frames in the texture, not by kChunks, so a family with
  // more than five frames could pick a shape that has no spheres.
  if (!IR::validChunk(chunk)) ErrorManager::fatalMessage(u"Unknown chunk", "IceRock::local_construct", "IceRock", 224);
  for (const SphereSpec& s : spheresOf(chunk)) ObstacleRules::addHitSphere(*this, V3(s.x, s.y, 0.0f), s.radius);
}

IceRock* IceRock::newPiece() { return new IceRock(); }

void IceRock::spawnPiece(V3 at, float speed, float angle) {
  IceRock* piece = newPiece();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(piece);
  // Callers make sure that rockSize is above 0; a small rock would pass -1, which local_construct
  // drops. The construct must precede the post-replicate calls, which take points and skin from
  // the size and chunk it sets.
  piece->construct(rockSize - 1, at, speed, angle);
  piece->sendNetPostReplicate();
  piece->sendNetPostReplicateLate();
  GameWorld* GC = currentGameController();
  if (!GC || !GC->enemyLayer) {
    // With no layer to hold the piece, it is released here instead of being left without an owner.
    piece->release();
    return;
  }
  GC->enemyLayer->sendAddChild(piece);
  ClientScope client;
  // Equal frames mean this rock has already moved in this frame, so the piece catches up by the
  // same delta. Otherwise it stays at its starting place for now.
  if (!client.bActive && GC->bTickingLayers && qelCore && lastStepFrame == qelCore->frameNumber) {
    piece->stepMotion(lastStepDelta);
    // Makes the piece's own tick skip its flight step in this frame, which would otherwise move it
    // twice.
    piece->steppedAheadFrame = lastStepFrame;
  }
}

void IceRock::dropCoin() {
  auto* coin = createByClass<ShedCoin>(GameClass::CollectibleFloatingCoin);
  if (!coin) return;
  GameWorld* GC = currentGameController();
  auto* object = dynamic_cast<QelBase*>(coin);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
  // The coin drifts opposite to the background direction at a quarter of the rock's speed,
  // whatever the rock's heading: a rock at 200 sheds a coin at 50.
  const float a = (GC ? GC->backgroundDirection.value : 0.0f) + IR::kPi;
  coin->spawn(IR::kCoinType, position, V3(std::cos(a), std::sin(a), 0.0f) * (IR::kCoinSpeedFactor * IR::length(velocity)));
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
  if (GC && GC->dropLayer) GC->addToDropLayer(object);
}

void IceRock::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  {
    ClientScope client;
    if (!client.bActive) {
      if (bDropsCoin && rockSize == 2) dropCoin();
      if (rockSize > 0) {
        const float h = std::atan2(velocity.y, velocity.x);
        // Each piece turns off the heading by this angle, so the halves of a large rock part by 45
        // degrees and those of a medium one by 22.5.
        const float spread = rockSize == 2 ? IR::kPi / 8.0f : IR::kPi / 16.0f;
        // A split keeps the whole-number part of the speed, 120.7 giving 120, whereas a terrain
        // break halves it.
        const float speed = std::trunc(IR::length(velocity));
        spawnPiece(position, speed, h - spread);
        spawnPiece(position, speed, h + spread);
      }
    }
  }
  // This asks for the server scope, not the client scope used above, so a side with neither active
  // does both the split and the effects.
  if (IR::onServer()) return;
  const float s = scale.x;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(
        new SparkEffect(IR::kSparks, position, 50.0f * s, 200.0f * s, 0.0f, IR::kTwoPi, 0u, 1.5f * s, 1.0));
  const float p = IR::kKillPitch[std::clamp(rockSize, 0, 2)];
  ObstacleRules::playGroupAt(u"rocks", position, p, p + 0.1f);
}

void IceRock::local_breakChunk(V3 at, V3 atVelocity, float angle) {
  if (rockSize > 0) {
    NetRole* role = IR::role();
    // Gives 2 or 3 pieces. The count is drawn first, then for each piece its angle followed by the
    // draws of its construction, so the loop must run alike on every side.
    const int32_t n = int32_t(role ? role->netRandom.getI(2) : 0u) + 2;
    const float speed = IR::length(atVelocity) * IR::kBreakSpeedFactor;
    const float spread = rockSize == 2 ? IR::kPi / 4.0f : IR::kPi / 8.0f;
    for (int32_t k = 0; k < n; ++k) {
      // Maps a draw from 0 to 2 onto -1 to 1 times the spread: pieces of a large rock leave within
      // 45 degrees of the surface normal, those of a medium one within 22.5.
      const float a = angle + ((role ? role->netRandom.getF(2.0f) : 1.0f) - 1.0f) * spread;
      spawnPiece(at, speed, a);
    }
  }
  // A small rock makes no pieces but still reaches its impact sound below.
  if (IR::onServer()) return;
  if (rockSize == 2) {
    ObstacleRules::playAt(u"impactRockLarge", at, -0.25f, 0.0f);
    if (GameWorld* GC = currentGameController()) GC->local_shakeScreen(0.05f, 1.0f);
  } else if (rockSize == 1) {
    ObstacleRules::playAt(u"impactRockMedium", at, 0.0f, 0.0f);
  } else {
    ObstacleRules::playGroupAt(u"rocks", at, 0.0f, 0.0f);
  }
}

void IceRock::construct(int32_t newRockSize, V3 at, float speed, float angle) {
  RPC_IceRock_construct::call(this, newRockSize, at, speed, angle);
}
void IceRock::breakChunk(V3 at, V3 atVelocity, float angle) { RPC_IceRock_breakChunk::call(this, at, atVelocity, angle); }
