#pragma once
// A skin drawn as a 64-segment triangle fan around the centre of a picture,
// whose outline is the picture's rectangle (as seen from its centre) with a
// five-lobed and a sixteen-lobed ripple that run along it as the time given
// to update grows. The centre takes the object's colour, the rim stays white.
// Coronas, suns, keys and satellites are drawn with it.

#include <cstdint>
#include <memory>

#include "gfx/Quad.h"

class ImageQuad : public Quad {
 public:
  static constexpr int32_t SEGMENTS = 64;

  // segmentCount + 2 vertices: the centre, the rim, the rim's first vertex again.
  ImageQuad();
  ~ImageQuad() override;

  // Takes the skin's texture and texture rectangle and measures, for each
  // direction, the distance from the rectangle's centre to its edge. The rim
  // lies on the centre until the first update.
  void setSkin(Skin* skin);
  // Lays the rippled rim out for time t and uploads the vertices.
  void update(float t);
  // The centre in the object's colour, the fan drawn with the texture.
  void draw(Renderable* r) override;

  int32_t segmentCount = SEGMENTS;
  // For each direction, the centre-to-edge distance in texture coordinates; 0
  // until a skin is set.
  std::unique_ptr<float[]> radius;
};
