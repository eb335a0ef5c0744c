#pragma once
// The cyan warning line that a thunder strike shows along its path before it
// falls: the picture "warningBeam:0" on a 32 x 2 mesh laid along the whole
// path, its texture repeating along the path and scrolling back by a quarter
// repeat a second; it ends after one second. It keeps its own clock (no state
// machine step).

#include "gfx/Renderable.h"

class MeshSkin;
class PathCurve;

class WarningBeam : public Renderable {
 public:
  // Placed at the path's start, coloured 0xFF00FFFF; the mesh is its own.
  explicit WarningBeam(const PathCurve& path);
  ~WarningBeam() override;

  // time grows by the step; the texture repeats every frame width along the
  // length, offset by -0.25 x time; ends once time is past 1.
  void tick(double time, double delta) override;

  MeshSkin* mesh() const;

  // Seconds shown.
  double time = 0.0;
  // The path's total length.
  float length = 0.0f;
};
