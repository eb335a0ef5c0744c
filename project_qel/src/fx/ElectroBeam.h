#pragma once
// The electric band of a thunder strike along its path: the picture
// "electroBeam1:3" on a mesh of 16 columns (3 rows at high detail, 2 at low)
// laid along the whole path, its texture repeating along the path from a
// random offset, each column of a random thickness, waving every frame from
// the frozen rest shape. It fades out as 1 - age^2 and ends after one second.

#include "gfx/Renderable.h"

class MeshSkin;
class PathCurve;

class ElectroBeam : public Renderable {
 public:
  // Placed at the path's start; the mesh is its own. Seventeen draws: the
  // texture offset, then each column's thickness.
  explicit ElectroBeam(const PathCurve& path);
  ~ElectroBeam() override;

  // QelBase's tick; the rest shape with a wave of the tick's time; ends once
  // its age is past 1, else the alpha is 255 - 255 age^2.
  void tick(double time, double delta) override;

  MeshSkin* mesh() const;
};
