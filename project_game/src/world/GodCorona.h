#pragma once
// An artefact shown with two glowing coronas behind it when a chapter gives
// one: the skin of that number in the sheet "artifacts", a quarter of the
// screen mode's height below the middle, over "godcorona1:0" (1.5 times its
// size, orange) and "godcorona2:0" (yellow). It is hidden for two seconds,
// grows in over half a second, stays, shrinks away from 8.5 s and ends at
// 9 s. A local object, never registered nor replicated.

#include "gfx/Renderable.h"
#include "world/PictureItem.h"

class GodCorona : public Renderable {
 public:
  explicit GodCorona(int artifact);
  ~GodCorona() override;

  // QelBase's tick, the scale by age (or the end), then the coronas' ticks.
  void tick(double time, double delta) override;
  // The coronas, then the artefact.
  void render() override;
  // Renderable's update, then both coronas take the world transform as
  // their post-transform, so they grow and shrink with the artefact.
  void updateXform() override;

  PictureItem coronaBack;
  PictureItem coronaFront;
};
