#pragma once
// A picture that moves in a cutscene: position, rotation, an unbounded spin
// added to it and a scale factor, each an animated value the scripts set.
// The script gives it its skin.

#include <cstdint>

#include "base/V3.h"
#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"

class Skin;
class Texture;

// Frame `frame` of a sheet, taken modulo its skin count so that a sheet with
// fewer frames than a script counts is never read past its end; none for a
// missing or empty sheet.
Skin* cutsceneFrame(const Texture* sheet, int64_t frame);
// The loaded sheet of the name, or none.
Texture* cutsceneSheet(const char16_t* name);

class CutsceneSprite : public Renderable {
 public:
  CutsceneSprite();

  // Sets the position at once.
  void setPositionNow(V3 p);
  // Starts a move from the current position to p.
  void moveTo(V3 p, float rate, int32_t easing);
  // The values, then the transform from them, then the children.
  void tick(double time, double step) override;

  V3 baseScale{1.0f, 1.0f, 1.0f};
  InterpolatedVector mover{1, 1.0f};
  InterpolatedValue rotation{1.0f, 1, true};
  InterpolatedValue spin{1.0f, 1};
  InterpolatedValue scaleFactor{1.0f, 1};
};
