#pragma once
// The screen manager's full-screen fade to black: a level (0 clear, 1 black)
// that moves towards a target at 3.0 per second, drawn as concentric black
// rings around the screen centre that close like an iris. Ring k joins once
// the level passes 0.1 k and reaches its full width at level 1, so inner rings
// close first. At the high graphics detail each ring's band shades off to
// clear at its neighbours' centres, so that the rings blend into one soft
// iris.

#include <cstdint>

#include "gfx/Renderable.h"

class VertexBuffer;

class ScreenFade : public Renderable {
 public:
  static constexpr float RATE = 3.0f;
  // Segments of a ring's strips, enough that the outermost ring looks round;
  // each closed strip has 2 x (SEGMENTS + 1) vertices.
  static constexpr int SEGMENTS = 96;
  static constexpr int STRIP_VERTICES = 2 * (SEGMENTS + 1);

  // Level and target 0, at the screen centre, never culled.
  ScreenFade();
  ~ScreenFade() override;

  // The level one step closer to the target, never past it.
  void tick(double time, double delta) override;
  // Nothing at level 0; else the rings the level shows.
  void render() override;

  // The geometry of ring k at a level: its centre radius, nominal width and
  // the radii of its band and soft edges. bShown is false when the level has
  // not passed 0.1 k yet.
  struct Ring {
    bool bShown = false;
    float centre = 0.0f, width = 0.0f;
    float inner = 0.0f, outer = 0.0f, softInner = 0.0f, softOuter = 0.0f;
  };
  static Ring ringAt(int k, float level);
  // How many rings are processed: those whose inner nominal edge lies within
  // the half-diagonal of the game resolution.
  static int ringCount();

  float level = 0.0f;
  float target = 0.0f;

 private:
  // Fills the strip between two radii (colours at the inner and outer edge)
  // and draws it untextured.
  void drawStrip(float innerRadius, UColor innerColour, float outerRadius, UColor outerColour);

  VertexBuffer* pStrip = nullptr;
};
