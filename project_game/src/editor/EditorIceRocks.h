#pragma once
// The ice-rock thrower of a level document: an enemy placeholder that throws
// a large ice rock out of a point of a path item (its pSpawnBezier) each time
// it spawns. The point depends on the item's seed, drawn from the session's
// generator at its first spawn, and on the spawn sequence, so that within a
// session one sequence always throws from one point; speed and direction are
// drawn anew for every rock.
//
// In the editor it draws an arrow to its path; Ctrl+L over a path item links
// that path.

#include <cstdint>

#include "editor/EditorEnemy.h"
#include "object/TargetLink.h"

struct Event;

class EditorIceRocks : public EditorEnemy {
  QEL_DECLARE_CLASS(EditorIceRocks)

 public:
  static constexpr float kMaxAngle = 1.3744469f;
  static constexpr float kMinSpeed = 100.0f;
  static constexpr float kSpeedRange = 100.0f;
  static constexpr uint32_t kSeedRange = 65535u;

  // The skin "iceRocks:0".
  EditorIceRocks();
  // Clears and unlinks the path's link.
  ~EditorIceRocks() override;

  void render() override;
  // Ctrl+L over an EditorBezierPath (or a class derived from it): it becomes
  // pSpawnBezier, then a change event about the item; handled. Every other
  // event goes to EditorEnemy's.
  bool handleEvent(const Event& event) override;
  // EditorEnemy's, then "pSpawnBezier".
  void addPropertiesTo(PropertyContainer& container) override;

  // The seed at the first spawn, the sequence's point of the path in the
  // play field's coordinates, a drawn angle and speed, and a large IceRock
  // made with its construct call, recorded under the sequence (a negative
  // sequence, which has no entry, throws without one). Without a
  // path, or with a path of no segments, nothing is drawn or made: a warning
  // and none.
  Enemy* spawnInGameEnemyPartial(int32_t& sequence) override;

  // The generator state for a sequence: the seed advanced sequence + 2
  // times (once for a negative sequence).
  static uint32_t stateFor(int32_t seed, int32_t sequence);
  // The fraction of the path's length that a state picks, in [0, 1).
  static float fractionOf(uint32_t state);

  // Run-time only, never stored: the state of the last spawn and the seed
  // (negative until the first spawn draws it).
  int32_t randomState = 0;
  int32_t randomSeed = -1;
  // An EditorBezierPath; a deleted path clears it.
  TargetLink pSpawnBezier;
};
