#pragma once
// The skin of an ArcEffect: a straight four-vertex strip centred on the skin's
// zero point whose texture (a source skin's picture) repeats along it at its
// natural pixel scale and scrolls along it as it ticks. Owned by its effect.

#include "gfx/Quad.h"

class ArcQuad : public Quad {
 public:
  // The source's texture and rectangle, sized from the texture; source must be
  // a quad.
  ArcQuad(Skin* source, float scroll);
  ~ArcQuad() override;

  // The strip length long and the source's height thick: the texture's top v
  // on the first two vertices and its bottom v on the last two, u = (x - the
  // tile offset) / the texture's width, all white; then uploaded.
  void setLength(float length);
  // Every u moves by scroll x delta; then uploaded. No state machine step.
  void tick(double time, double delta) override;

  // Texture units a second added to every u.
  float scroll = 0.0f;
  // The skin whose picture the strip shows.
  Skin* source = nullptr;
};
