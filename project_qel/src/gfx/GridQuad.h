#pragma once
// A rectangle of columns x rows cells whose thickness runs linearly from one
// end to the other: a knot grid of (columns + 1) x (rows + 1) knots beside
// the vertex buffer, which holds one triangle strip per row of cells. The
// texture frame is stretched along it, repeated at the texture's scale (the
// quad's bTile and tileOffset), or kept at its aspect as the strip narrows
// (bKeepAspect). Tapering shots use it. Not registered.

#include <cstdint>
#include <memory>

#include "gfx/Quad.h"

class GridQuad : public Quad {
 public:
  // At least one column and one row (fatal otherwise).
  GridQuad(int columns, int rows);
  ~GridQuad() override;

  // The source's texture and pixel rectangle (with the size that gives);
  // knots of row j get v = v0 + (v1 - v0) j / rows and the colour white.
  void setSkin(Quad* source);
  // w long, column 0 the right edge at x = w / 2; a thick at the left edge,
  // b at the right, each column centred on y = 0; then the row strips are
  // uploaded.
  void setThickness(float w, float a, float b);
  // Vertex 0 takes the object's colour; one strip draw per row of cells.
  void draw(Renderable* r) override;

  // Knot (i, j): column i of row j.
  Vertex& knot(int i, int j) { return knots[size_t(j) * size_t(columns + 1) + size_t(i)]; }

  bool bKeepAspect = false;
  // (columns + 1) x (rows + 1) knots, row by row.
  std::unique_ptr<Vertex[]> knots;
  int32_t columns = 0;
  int32_t rows = 0;
};
