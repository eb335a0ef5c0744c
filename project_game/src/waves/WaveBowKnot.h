#pragma once
// The wave titled "Bow Ties are Cool": six still paths fan across the field
// from the left edge to the right, each bending through the middle; three
// convoys of twelve groups ride them one convoy after the other, a group of
// three every 0.25 s on alternate paths, each ride 12 s long and slowest
// half-way. Riders not shot leave at the far end, unkilled. Variant 0
// (wave 15) mixes morblings and Morblets, the later one (wave 91, zoom 1.25)
// zapper Morblets and Morblets. The paths, convoys and rides serve the
// two-sided wave as well.

#include <cstdint>

#include "world/Wave.h"

class AnimatedPath;
class Enemy;
class EnemyGenerator;
class EnemyGeneratorN;

class WaveBowKnot : public Wave {
  QEL_DECLARE_CLASS(WaveBowKnot)

 public:
  static constexpr int32_t PATHS = 6;
  static constexpr int32_t CONVOYS = 3;
  static constexpr int32_t GROUPS = 12;

  WaveBowKnot();
  // The build, alike on every peer; it draws only in the Morblets' construct.
  void local_createWave() override;
  // Wave4CyclicGroups's set-up: the zoom by variant.
  void local_setup() override;

  // One vertex of a still path at share t of its fan: x and the handle are
  // fixed, y runs from yFirst at t = 0 to yLast at t = 1, in float.
  struct Vertex {
    float x, yFirst, yLast;
    float handleX, handleY;
  };
  // A still path in the path container through the vertices at share t.
  static AnimatedPath* stillPath(const Vertex* vertices, int32_t count, float t);
  // The sequencer in the enemy container: one convoy at a time.
  static EnemyGeneratorN* sequencer();
  // A convoy in the sequencer's reserve: a group at once, then one every
  // interval seconds.
  static EnemyGenerator* convoy(EnemyGeneratorN& sequencer, double interval);
  // The rider's sway, its ride along the path from start to stop (the
  // share of the path a second, eased fastest at both ends) and its removal
  // at the end, unkilled.
  static void ride(Enemy& rider, AnimatedPath* path, float start, float stop, float speed);
};
