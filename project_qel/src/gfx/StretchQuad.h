#pragma once
// A texture frame drawn as a strip of N vertex pairs (2 after construction)
// that bends along a circular arc of a given angle: the left end stays where
// the straight quad has it and the strip curls around a point above (positive
// angle) or below it, its centre line keeping the frame's width as its
// length. The bend before the current engine frame's first change is kept,
// so that a point can be mapped with last frame's shape too. Obstacles, limbs
// and the energy pull use it. Not registered.
//
// Use: set the texture and the texture rectangle, set segments, then
// rebuildBuffer, setBend, setAlignment; afterwards setBend every frame (it
// leaves the alignment alone).

#include <cstdint>

#include "gfx/Quad.h"

class StretchQuad : public Quad {
 public:
  // segments 2, straight; the quad's four vertices until rebuildBuffer.
  StretchQuad();

  // The bounding corner (-w/2, h/2 + 2 w / pi): the sphere about the zero
  // point that holds the strip however it is bent.
  V3 getCorner() override;
  // A point of the straight frame onto the bent strip, and back.
  V3 skinToModel(V3 p) override;
  V3 modelToSkin(V3 p) override;
  // skinToModel with the previous frame's bend.
  V3 mapPointExtra1(V3 p) override;
  // modelToSkin with the previous frame's bend while the bend changed in this
  // engine frame, else with the current one.
  V3 mapPointExtra2(V3 p) override;
  // Nothing without a texture. The size and the pairs' texture coordinates
  // from the texture rectangle (turned by a quarter with bRotated), then
  // updatePositions.
  void setSizeFromTexture() override;
  // 2 x segments white vertices (segments raised to 2 when fewer, logged),
  // then setSizeFromTexture.
  virtual void rebuildBuffer();
  // Places every pair for the current bend; one upload.
  virtual void updatePositions();

  // Below 0.001 in size the angle is 0. The first call of an engine frame
  // keeps bend and radius as they were; only a changed angle lays the pairs
  // out again.
  void setBend(float angle);
  // origin = skinToModel of the keypad point (0 to 9) of the straight frame,
  // so that point of the bent strip sits at the object's position.
  void setAlignment(int code);

  float bend = 0.0f;
  // width / bend of the last bent layout, kept while straight.
  float radius = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  // v runs along the strip and u across it.
  bool bRotated = false;
  // The engine frame of the first setBend in that frame.
  int32_t bendFrame = -1;
  float prevBend = 0.0f;
  float prevRadius = 0.0f;

 private:
  // The mappings for a bend and its radius.
  V3 bentToModel(V3 p, float withBend, float withRadius) const;
  V3 bentToSkin(V3 p, float withBend, float withRadius) const;
  // The pairs of the vertex buffer (segments once rebuildBuffer has run).
  int pairs() const { return vertexBuffer.vertices / 2; }
};
