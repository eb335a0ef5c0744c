#pragma once
// A picture shown through a rippling ImageQuad that it owns: the ripple runs
// at animRate on the absolute time, and the picture turns about z at
// spinRate radians per second.

#include "gfx/Renderable.h"

class ImageQuad;
class Skin;

class PictureItem : public Renderable {
 public:
  PictureItem(Skin* skin, float spinRate, double animRate);
  // The children, the ripple, then the spin.
  void tick(double time, double delta) override;

  ImageQuad* imageQuad() const;

  double animRate = 0.0;
  float spinRate = 0.0f;
};
