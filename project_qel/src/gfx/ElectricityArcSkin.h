#pragma once
// An electric arc: a strip of knots laid along a straight line of a given
// length, centred on the skin's zero point and running from +length/2 (knot 0)
// to -length/2. Each knot has a top and a bottom vertex (2k and 2k + 1); the
// strip takes its texture rectangle and thickness from a source quad, an
// optional sine arch bends it, and every knot circles on a small orbit of its
// own so that the strip crackles. The owner ticks it every frame; the tick
// moves the knots and uploads the vertices.
//
// Modes: 0 random jitter (phases, speeds and orbit sizes drawn from the game
// random generator, never the session's), 1 a regular wave travelling along
// the arc, 2 a still band.
//
// Use: construct, setSkin, shape (again whenever the length changes), then one
// tick a frame. Knots keep their phases across shape calls; resetKnots draws
// new ones. Not registered.

#include <cstdint>

#include "gfx/Quad.h"

class ElectricityArcSkin : public Quad {
 public:
  static constexpr int MAXKNOTS = 32;

  // Fatal for more than MAXKNOTS knots. The vertex buffer holds two vertices
  // a knot; the knots rest until setSkin and shape.
  ElectricityArcSkin(int mode, int numKnots);
  ~ElectricityArcSkin() override;

  // Takes the source's texture, rectangle and height (the knots reset twice on
  // the way, as setting the rectangle resets them again).
  void setSkin(Quad* source);
  // Lays the knots along the length (raised to at least 0): x from +length/2
  // down to -length/2, u repeating the source's texture every source width
  // units, an arch of length / 8 x arch opposite to its sign, and orbits of
  // length / numKnots x amplitude at the middle, none at the ends (mode 0
  // scales each by a draw, mode 2 has none). Needs setSkin first.
  void shape(float length, float amplitude, float arch);
  // Every knot: top and bottom vertex at (-1, -1) white with u -1 and the
  // rectangle's top and bottom v; mode 0 draws a phase and a speed (three
  // draws a knot), mode 1 sets the travelling wave, mode 2 leaves them.
  void resetKnots();
  // Resetting the knots is what a size from the texture means for an arc.
  void setSizeFromTexture() override;
  // Turns every knot on its orbit by its speed, sets both vertices around its
  // place at the tapered thickness, adds uScroll to u and uploads the whole
  // buffer. No state machine step.
  void tick(double time, double delta) override;

  // One knot: its place on the line, its u and its orbit.
  struct Knot {
    float baseY = 0.0f;
    float baseX = 0.0f;
    float u = 0.0f;
    float radius = 0.0f;
    // Radians, and radians a second.
    float phase = 0.0f;
    float speed = 0.0f;
  };

  // 0: the same thickness everywhere; 1: sin(pi t), zero at both ends.
  float taperMix = 0.0f;
  // Factor on the source's height.
  float thicknessScale = 1.0f;
  // Added to every knot's u by the tick.
  float uScroll = 0.0f;
  int32_t arcMode = 0;
  Quad* pSourceSkin = nullptr;
  int32_t numKnots = 0;
  Knot knots[MAXKNOTS];

 private:
  // t of knot k: 0 at the first knot, 1 at the last.
  float knotFraction(int k) const;
};
