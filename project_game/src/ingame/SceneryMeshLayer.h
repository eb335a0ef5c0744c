#pragma once
// What the screen-filling scenery layers share (the water caustics and the
// storm's rain): a picture stretched over a frozen 8 x 8 mesh of its own,
// width x height and centred on the layer's place, always drawn (no
// visibility test). Each frame the layer restores the rest grid, tiles the
// texture and adds its wave.

#include "gfx/Renderable.h"

class MeshSkin;

class SceneryMeshLayer : public Renderable {
 public:
  static constexpr int kKnots = 8;

  // The frame of the named skin mapped over the grid, laid out and frozen.
  SceneryMeshLayer(const char16_t* skinName, float width, float height);
  ~SceneryMeshLayer() override;

  // The rest grid with the texture tiled (repeat lengths across and down,
  // the offsets) and one wave of the phase, amplitude and frequencies with
  // every corner factor 1; then the vertices.
  void waveFromRest(float offsetX, float offsetY, float lengthX, float lengthY, float phase, float amplitude,
                    float frequencyX, float frequencyY);

  MeshSkin* mesh() const;

  float width = 0.0f;
  float height = 0.0f;
};
