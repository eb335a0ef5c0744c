#pragma once
// A panel frame of any size cut from one picture (a Quad of a texture): the
// corners keep their size, the edges stretch along their length and the
// centre in both directions. The frame is centred on the skin's zero point and
// drawn as three triangle strips of 8 vertices (top, middle and bottom row of
// the picture), or as the middle strip alone when the top and bottom borders
// are both 0; tinted by the object's colour.
//
// Vertex 8 k + 2 c is the upper and 8 k + 2 c + 1 the lower vertex of column
// c (0 to 3, left to right) of strip k (0 top, 1 middle, 2 bottom).

#include <cstdint>

#include "gfx/Quad.h"
#include "gfx/Skin.h"

class FrameSkin : public Skin {
 public:
  static constexpr int VERTICES = 24;

  // Borders and innerUV zero; the picture is not owned.
  explicit FrameSkin(Quad* source);
  ~FrameSkin() override;

  // The three strips (or the middle one) with the picture's texture.
  void draw(Renderable* r) override;

  // Stores the borders (screen units), computes innerUV from the picture's
  // pixel rectangle and the HQ2X factor and lays the frame out at the
  // picture's natural size.
  void setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right);
  // Lays the 24 vertices out for a frame of width x height (a height of 0 or
  // less: the picture's) and uploads them.
  void layout(float w, float h);
  // layout at the picture's natural size: its texture rectangle's share of the
  // texture's logical size.
  void setSizeFromTexture();

  Quad* pSourceQuad = nullptr;
  // Texture coordinates of the picture's centre region (u0, v0 its top left).
  TexRect innerUV{0.0f, 0.0f, 0.0f, 0.0f};
  struct Borders {
    int32_t left = 0, top = 0, bottom = 0, right = 0;
  } borders;
};
