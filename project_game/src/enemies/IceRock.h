#pragma once
// A lump of ice that flies in a ballistic arc: gravity pulls it down, it
// spins, and it is shot at like an enemy. Rocks come in three sizes (2 large,
// 1 medium, 0 small) and five shapes (chunk): the shape picks the frame of
// "iceRocks" and the set of hit spheres. A shot-down rock splits into two
// rocks of the next size down (a large one also releases a floating coin); a
// rock that runs into a terrain strip of the level bursts, and above a speed
// of 50 breaks into two or three smaller pieces thrown off the surface. Off
// the screen, a rock that flies away from the play field is removed.
//
// The server decides kills, breaks and removals; every peer flies the rock
// by its own physics (the navigator is not followed) and builds the pieces
// of a break from the one call, with the same draws of the session's
// generator.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "enemies/Enemy.h"

class Texture;

class IceRock : public Enemy {
  QEL_DECLARE_CLASS(IceRock)

 public:
  static constexpr int32_t kChunks = 5;
  static constexpr int32_t kHealth = 10;
  static constexpr float kGravity = 64.0f;
  // A terrain hit faster than this breaks the rock into pieces.
  static constexpr float kBreakSpeed = 50.0f;
  static constexpr float kDropChance = 0.016666668f;
  // The game's object scale factor: no setting changes it.
  static constexpr float kObjectScale = 1.0f;

  // Drops a coin, large, at rest, with the family "iceRocks"; a power-up and
  // a gift each in sixty deaths.
  IceRock();

  // Gravity, flight and spin on every side; on the server the terrain test
  // and the removal off the play field; then Enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state, velocity x and y (16-bit floats), rockSize and chunk
  // (signed varints), spin (16-bit float). A size outside 0-2 or a chunk
  // outside 0-4 read from a peer puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // Enemy's, then the points by size and the wave's place in its planet, and
  // frame chunk of the family as the skin.
  void netPostReplicate() override;
  // One step of the flight: gravity, place and spin.
  void stepMotion(double delta) override;
  // Enemy's kill; on the server the coin of a large rock and the split into
  // two pieces; off the server sparks and a sound of "rocks".
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the chunk drawn from the session's generator,
  // size, velocity, place, a drawn rotation and spin, the scale, the health
  // and the chunk's spheres. A size outside 0-2 (a peer's call) is dropped
  // with a warning; a drawn chunk outside 0-4 is fatal ("Unknown chunk").
  virtual void local_construct(int32_t newRockSize, V3 at, float speed, float angle);
  // The pieces of a rock that ran into the terrain, on every side alike; off
  // the server the impact sound and, for a large rock, a screen shake.
  void local_breakChunk(V3 at, V3 atVelocity, float angle);
  // A new rock of this rock's own class, not yet registered or constructed.
  virtual IceRock* newPiece();

  // The senders: each runs on every side.
  void construct(int32_t newRockSize, V3 at, float speed, float angle);
  void breakChunk(V3 at, V3 atVelocity, float angle);

  // The points of a rock of the size on the wave of that index in its planet.
  static int32_t pointsFor(int32_t size, int32_t waveInPlanet);
  // The hit spheres of a chunk: offset x, offset y, radius, in the rock's
  // own unscaled coordinates.
  struct SphereSpec {
    float x, y, radius;
  };
  static const std::vector<SphereSpec>& spheresOf(int32_t chunk);

  bool bDropsCoin = true;
  int32_t chunk = 0;
  int32_t rockSize = 2;
  V3 velocity;
  Texture* rockSkins = nullptr;
  float spin = 0.0f;

 private:
  // A piece of the next size down, made, constructed, post-replicated and
  // put into the enemy layer (a call that runs here and on the other side,
  // or, inside a call that runs everywhere, here alone). The clients take
  // the calls before their tick of the frame and fly the piece in it: a
  // piece that the server makes after this rock's step of the frame (in its
  // own tick, or a shot's or ship's later in the frame) makes that step at
  // once, and skips it in its tick when the layer's walk still reaches it.
  void spawnPiece(V3 at, float speed, float angle);
  // On the server: the floating coin of a large rock.
  void dropCoin();
  // On the server: the terrain strip the rock is in, moving into its surface.
  void testTerrain();
  // On the server: the removal of a rock off the screen that leaves the field.
  void cullOffscreen();

  // The engine frame and the step of the last tick (-1 none).
  int32_t lastStepFrame = -1;
  double lastStepDelta = 0.0;
  // The frame whose step the rock made when it was made, or -1.
  int32_t steppedAheadFrame = -1;
};
