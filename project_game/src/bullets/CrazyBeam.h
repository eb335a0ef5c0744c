#pragma once
// The positron stream's beam: a wavy ribbon along a three-point path whose
// middle and end handles swing to new random angles, short beams bending
// more than long ones. Not registered.

#include "nav/BezierPath.h"
#include "object/InterpolatedValue.h"
#include "bullets/BeamVisual.h"

class RibbonQuad;

class CrazyBeam : public BeamVisual {
 public:
  static constexpr float kSwingMidRate = 5.1f;
  static constexpr float kSwingEndRate = 3.1f;
  static constexpr float kScrollRate = 4.0f;

  // The ribbon of 32 segments at detail 1 or more, else 16, from
  // "crazyBeam:0", tiled, with a bulge of 0.5; the swings at rest at 0.
  CrazyBeam();
  ~CrazyBeam() override;

  // Hidden, nothing; else the swings step and each that has arrived takes a
  // new target (one draw each, the middle's first); where the game is shown
  // the ribbon's texture scrolls.
  void tick(double time, double delta) override;
  // The path anew: (0, 0) with the handle along x, the middle with the
  // middle swing's angle, the end within 45 degrees of x; the ribbon along
  // all of it. Width and alternate are not used.
  void setBeam(float length, float width, bool alternate) override;

  RibbonQuad* ribbon() const;

  BezierPath path;
  InterpolatedValue swingMid;
  InterpolatedValue swingEnd;
};
