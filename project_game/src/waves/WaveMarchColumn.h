#pragma once
// A marching column of the queue waves: an EnemyGroup waiting in an
// EnemyGeneratorN's reserve, standing at a start point until it comes out,
// then holding the path place of its index among the generator's live
// columns (a sixth of the path apart), gliding into each new place in 1 s
// as its two path commands take turns; and its members, each at its place
// on the column's y axis, in the column's frame.
//
//   EnemyGroup* column = WaveMarchColumn::make(*generator, path, start, heading);
//   WaveMarchColumn::place(*column, member, WaveMarchColumn::placeOf(k, n, 60.0f));

#include <cstdint>

#include "base/V3.h"

class AnimatedPath;
class Enemy;
class EnemyGeneratorN;
class EnemyGroup;

class WaveMarchColumn {
 public:
  static EnemyGroup* make(EnemyGeneratorN& generator, AnimatedPath* path, V3 start, float heading);
  // Member k of n, spaced by the step and centred on 0, cut to whole units:
  // h + (k / (n - 1)) (-2h) with h = step (n - 1) / 2.
  static float placeOf(int32_t k, int32_t n, float step);
  // Into the column, unrotated, at (0, y) in its frame.
  static void place(EnemyGroup& column, Enemy* member, float y);
};
