#pragma once
// A self-expiring shock ring: a renderable that owns a mesh skin laid out as
// a ring whose outer edge grows to maxRadius over its life, whose inner edge
// follows once innerLag of the life has passed, while it fades out by
// 1 - c^2; it marks itself dead at the end. bReverse runs the life backwards
// (the ring contracts and fades in), bEaseOut eases both radii out.

#include "base/V3.h"
#include "gfx/Renderable.h"

class Quad;

class MeshRenderable : public Renderable {
 public:
  // The source frame repeated count times around the ring; 64 x 6 knots,
  // or 32 x 2 at detail 0. rate is the life's progress per second.
  MeshRenderable(Quad* source, int count, V3 position, UColor colour, float maxRadius, double innerLag, double rate);
  ~MeshRenderable() override;

  void tick(double time, double step) override;

  bool bReverse = false;
  bool bEaseOut = false;
  float maxRadius = 0.0f;
  double innerLag = 0.0;
  double rate = 0.0;
};
